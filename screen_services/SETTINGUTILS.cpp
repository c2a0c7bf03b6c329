#include "screen_services/SETTINGUTILS.h"

#include "platform/log.h"
#include "platform/prefs.h"

namespace {
// A switch holding no integer (text, NULL) is as good as missing: on, and written so.
bool loadSwitch(const std::string& key) {
    const auto v = pf::prefs::findInt(key);
    if (!v) {
        if (pf::prefs::hasKey(key))
            pf::log::warning("prefs: \"" + key + "\" holds no integer; reading and writing back 1 (on)");
        pf::prefs::setInt(key, 1);
        return true;
    }
    return *v == 1;
}
}  // namespace

void SETTINGUTILS::GetSaved_MusicStatus() { music = loadSwitch(musicKEY); }
void SETTINGUTILS::GetSaved_SoundStatus() { sound = loadSwitch(soundKEY); }
void SETTINGUTILS::saveMusicKey() { pf::prefs::setInt(musicKEY, music ? 1 : 0); }
void SETTINGUTILS::saveSoundKey() { pf::prefs::setInt(soundKEY, sound ? 1 : 0); }

void SETTINGUTILS::resetStatics() {
    music = false;
    sound = false;
}
