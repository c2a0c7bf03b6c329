/*
 * Plays the clip only if music is on, a clip is named and an audio source exists; the scene change
 * is scheduled in every case.
 */
#include "front_end/QuorelLogoAnim.h"

#include "platform/audio.h"
#include "screen_services/SETTINGUTILS.h"

void QuorelLogoAnim::start() {
    SETTINGUTILS::GetSaved_MusicStatus();
    if (SETTINGUTILS::music && !Logo_sd.empty())
        if (auto source = getComponent<pf::AudioSource>()) {
            source->clip = Logo_sd;
            source->play();
        }
    invoke("showGameConfig", 1);
}

void QuorelLogoAnim::showGameConfig() { pf::loadScene("showLoadingScene"); }
