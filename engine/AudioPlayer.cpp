#include "engine/AudioPlayer.h"

#include "engine/BoardEvents.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"

AudioPlayer::AudioPlayer() {
    for (auto* e : entries()) e->canPlay = true;
    const char* names[] = {"gameOverSoundFx",  "gameCompleteSoundFx", "switchSoundFx",       "switchDropSoundFx",
                           "DropSoundFx",      "matchSoundFx",        "specialMatchSoundFx", "badMoveSoundFx",
                           "arrowSoundFx",     "bombSoundFx",         "matchFiveSoundFx",    "matchSixSoundFx",
                           "rockPanelHitFx",   "shadedPanelHitFx",    "icePanelHitFx",       "lockedPanelHitFx",
                           "convertingSpecialFx", "treasureCollectedFx", "treasureLostFx",   "comboLowFx",
                           "comboMidFx",       "comboHighFx"};
    auto es = entries();
    for (size_t i = 0; i < es.size(); ++i) es[i]->name = names[i];
}

std::vector<customAudio*> AudioPlayer::entries() {
    return {&gameOverSoundFx,  &gameCompleteSoundFx, &switchSoundFx,       &switchDropSoundFx, &DropSoundFx,
            &matchSoundFx,     &specialMatchSoundFx, &badMoveSoundFx,      &arrowSoundFx,      &bombSoundFx,
            &matchFiveSoundFx, &matchSixSoundFx,     &rockPanelHitFx,      &shadedPanelHitFx,  &icePanelHitFx,
            &lockedPanelHitFx, &convertingSpecialFx, &treasureCollectedFx, &treasureLostFx,    &comboLowFx,
            &comboMidFx,       &comboHighFx};
}

customAudio* AudioPlayer::entry(std::string_view name) {
    for (auto* e : entries())
        if (e->name == name) return e;
    return nullptr;
}

void AudioPlayer::play(std::string_view name) {
    if (customAudio* e = entry(name)) e->play();
}

void AudioPlayer::coolDown(customAudio& e, float time) {
    e.canPlay = false;
    // The entry belongs to this component, so the delayed step dies with it.
    pf::invokeFunction(this, [&e] { e.canPlay = true; }, time);
}

void customAudio::play() {
    if (audioClip.empty() || !canPlay) return;
    AudioPlayer* p = KRVUtils::gm.isNull() ? nullptr : KRVUtils::gm->audioScript.get();
    if (!p || !p->enableSoundFX) return;
    // The clip goes to the board's effect source once the audio layer is in place.
    boardevents::emit(boardevents::Kind::Sound, -1, -1, 0, 0, name);
    p->coolDown(*this, 0.1f);
}
