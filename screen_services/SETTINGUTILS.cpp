#include "screen_services/SETTINGUTILS.h"

#include "platform/prefs.h"

namespace {
bool loadSwitch(const std::string& key) {
    if (!pf::prefs::hasKey(key)) {
        pf::prefs::setInt(key, 1);
        return true;
    }
    return pf::prefs::getInt(key, 0) == 1;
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
