/*
 * Plays the board's one-shot effects and the level music, and connects the on-screen buttons that
 * switch them. An effect requested by name is looked up in AudioPlayer; its customAudio then
 * reaches the player through KRVUtils::gm, sounds the clip on the shared source, emits a Sound
 * event and starts its own cool-down. The sources are resolved in awake before loadBGM uses them.
 * A button click goes from FXTracker to FXToggle::slaveClick, which swaps the visible button of
 * the pair and changes the AudioPlayer's state.
 */
#include "engine/AudioPlayer.h"

#include <functional>

#include "engine/BoardEvents.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "platform/log.h"
#include "platform/rng.h"

AudioPlayer::AudioPlayer() {
    // Names pair with entries() by index: index 4, "DropSoundFx", lands on &DropSoundFx. The loop
    // is bounded by entries(), so an entry added there needs a name here at the same place, or the
    // read runs past this array.
    const char* names[] = {
        "gameOverSoundFx",     "gameCompleteSoundFx", "switchSoundFx",       "switchDropSoundFx",
        "DropSoundFx",         "matchSoundFx",        "specialMatchSoundFx", "badMoveSoundFx",
        "arrowSoundFx",        "bombSoundFx",         "matchFiveSoundFx",    "matchSixSoundFx",
        "rockPanelHitFx",      "shadedPanelHitFx",    "icePanelHitFx",       "lockedPanelHitFx",
        "convertingSpecialFx", "treasureCollectedFx", "treasureLostFx",      "comboLowFx",
        "comboMidFx",          "comboHighFx"};
    auto es = entries();
    for (size_t i = 0; i < es.size(); ++i) {
        es[i]->name = names[i];
        es[i]->canPlay = true;
    }
}

// The pointers lead into this component's own fields and are valid only while it lives. The
// constructor and useDefaultClips both rely on this order.
std::vector<customAudio*> AudioPlayer::entries() {
    return {&gameOverSoundFx,  &gameCompleteSoundFx, &switchSoundFx,       &switchDropSoundFx, &DropSoundFx,
            &matchSoundFx,     &specialMatchSoundFx, &badMoveSoundFx,      &arrowSoundFx,      &bombSoundFx,
            &matchFiveSoundFx, &matchSixSoundFx,     &rockPanelHitFx,      &shadedPanelHitFx,  &icePanelHitFx,
            &lockedPanelHitFx, &convertingSpecialFx, &treasureCollectedFx, &treasureLostFx,    &comboLowFx,
            &comboMidFx,       &comboHighFx};
}

void AudioPlayer::useDefaultClips() {
    // Same index pairing as in the constructor: index 9, "bomb", goes to bombSoundFx. A new entry
    // needs a clip here too.
    const char* clips[] = {"lose",    "win",       "click",  "swap",  "land",      "match_1",
                           "sparkle", "swap_back", "line",   "bomb",  "colorbomb", "wave",
                           "rock",    "glass",     "frost",  "lock",  "booster",   "treasure",
                           "error",   "combo",     "star_2", "star_3"};
    auto es = entries();
    for (size_t i = 0; i < es.size(); ++i) es[i]->audioClip = clips[i];
    bgm = {"music_level"};
}

void AudioPlayer::awake() {
    pf::log::debug("board sound player starts");
    if (player.isNull())
        if (auto g = pf::find("AudioSource"); g.alive()) player = g->getComponent<pf::AudioSource>();
    // Without a music source of its own the music shares the effect source, so pausing the music
    // then acts on that shared source.
    if (bgmPlayer.isNull() && player.alive()) bgmPlayer = player;
    if (player.isNull())
        pf::log::error("audio source reference is null. Fix the AudioPlayer script reference !");
    if (bgmPlayer.isNull())
        pf::log::error("bgm audio source reference is null. Fix the AudioPlayer script reference !");
    // Comes last because loadBGM gives up when bgmPlayer is not alive.
    loadBGM();
}

void AudioPlayer::onDestroy() {
    player.reset();
    bgmPlayer.reset();
    lvlEndPlayer.reset();
}

customAudio* AudioPlayer::entry(std::string_view name) {
    for (auto* e : entries())
        if (e->name == name) return e;
    // Null tells play(name) to do nothing; other callers have to test for it.
    return nullptr;
}

void AudioPlayer::play(std::string_view name) {
    if (customAudio* e = entry(name)) e->play();
}

void AudioPlayer::loadBGM() {
    pf::log::debug("level music: " + std::to_string(bgm.size()) + " tracks");
    if (!bgmPlayer.alive() || bgm.empty()) return;
    bgmPlayer->clip = bgm[static_cast<size_t>(pf::rng::range(0, static_cast<int>(bgm.size())))];
    // The clip is chosen even when music is off, so that toggleBGM has a track to start later.
    if (enableMusic && !bgmPlayer->clip.empty()) bgmPlayer->play();
}

void AudioPlayer::toggleBGM() {
    if (!bgmPlayer.alive()) return;
    // The source's real state decides between pause and play, not enableMusic.
    if (!bgmPlayer->clip.empty() && bgmPlayer->isPlaying()) {
        pf::log::debug("level music pauses");
        pf::log::debug(std::string("level end source ") + (lvlEndPlayer.alive() ? "set" : "not set"));
        bgmPlayer->pause();
        return;
    }
    bgmPlayer->play();
    enableMusic = true;
    pf::log::debug("level music plays");
}

void AudioPlayer::coolDown(customAudio& e, float time) {
    // The flag drops at once and rises again after the delay, so the entry must stay at the same
    // address until then.
    e.canPlay = false;
    // The entry belongs to this component, so the delayed step dies with it.
    pf::invokeFunction(
        this, [&e] { e.canPlay = true; }, time);
}

void customAudio::play() {
    // A request during the cool-down is dropped, not queued: of requests at 0, 0.05 and 0.12 s,
    // the second stays silent.
    if (audioClip.empty() || !canPlay) return;
    // An entry holds no pointer to its owner, so it goes through the game manager; without one
    // nothing sounds.
    AudioPlayer* p = KRVUtils::gm.isNull() ? nullptr : KRVUtils::gm->audioScript.get();
    if (!p || !p->enableSoundFX) return;
    if (p->player.alive()) p->player->playOneShot(audioClip);
    // Event and cool-down follow even when no audio source is alive, so a sink still sees the
    // sound.
    boardevents::emit(boardevents::Kind::Sound, -1, -1, 0, 0, name);
    p->coolDown(*this, 0.1f);
}

// ---- The in-level switches ----------------------------------------------------------

namespace {

// Scene objects by name, inactive ones included (one of each button pair is hidden).
pf::Ref<pf::GameObject> findAny(std::string_view name) {
    // Depth first, the object before its children; with duplicate names the first one met wins.
    // The std::function type lets the lambda call itself.
    std::function<pf::Ref<pf::GameObject>(pf::GameObject&)> visit =
        [&](pf::GameObject& g) -> pf::Ref<pf::GameObject> {
        if (g.name() == name) return g.self();
        for (int i = 0; i < g.childCount(); ++i)
            if (auto r = visit(*g.child(i)); !r.isNull()) return r;
        return {};
    };
    for (auto& r : pf::rootObjects())
        if (auto f = visit(*r); !f.isNull()) return f;
    return {};
}

}  // namespace

void FXToggle::initMe() {
    if (auto g = findAny("GameManagerPanel"); !g.isNull()) ap = g->getComponent<AudioPlayer>();
    FxOn = findAny("FX Button on");
    FxOff = findAny("FX Button off");
    MusicOn = findAny("Music Button on");
    MusicOff = findAny("Music Button off");
    if (ap.isNull()) {
        pf::log::info("Cannot find game manager script! revise the FXtoggle script!");
        isScriptBroken = true;
    }
    if (FxOn.isNull() || FxOff.isNull() || MusicOn.isNull() || MusicOff.isNull()) {
        pf::log::info("You changed the \"Sound Button\" game object! revise the FXtoggle script!");
        isScriptBroken = true;
    }
    // setDefaultOptions dereferences the player and all four buttons unchecked, so it runs only
    // when every lookup succeeded.
    if (!isScriptBroken) setDefaultOptions();
}

void FXToggle::onDestroy() {
    FxOn.reset();
    FxOff.reset();
    MusicOn.reset();
    MusicOff.reset();
    ap.reset();
}

void FXToggle::setDefaultOptions() {
    FxOn->setActive(ap->enableSoundFX);
    FxOff->setActive(!ap->enableSoundFX);
    // With no tracks there is nothing to switch, so both music buttons are hidden.
    if (ap->bgm.empty()) {
        MusicOn->setActive(false);
        MusicOff->setActive(false);
        return;
    }
    MusicOn->setActive(ap->enableMusic);
    MusicOff->setActive(!ap->enableMusic);
}

// The type names the button that was clicked, which shows the current state: FX_ON therefore turns
// effects off. Both music cases call toggleBGM, which chooses pause or play by itself.
void FXToggle::slaveClick(soundButtonType t) {
    if (isScriptBroken || !ap.alive()) return;
    switch (t) {
        case soundButtonType::FX_ON:
            FxOn->setActive(false);
            FxOff->setActive(true);
            ap->enableSoundFX = false;
            break;
        case soundButtonType::FX_OFF:
            FxOn->setActive(true);
            FxOff->setActive(false);
            ap->enableSoundFX = true;
            break;
        case soundButtonType::MUSIC_ON:
            MusicOn->setActive(false);
            MusicOff->setActive(true);
            ap->toggleBGM();
            break;
        case soundButtonType::MUSIC_OFF:
            MusicOn->setActive(true);
            MusicOff->setActive(false);
            ap->toggleBGM();
            break;
    }
}

void FXTracker::start() {
    if (auto g = findAny("Sound Buttons"); !g.isNull()) myMaster = g->getComponent<FXToggle>();
    if (myMaster.isNull()) {
        pf::log::info("You changed the \"Sound Button\" game object! revise the FXTracker script!");
        isScriptBroken = true;
    }
}

void FXTracker::onPointerClick() {
    // The toggle is tested again because it can be destroyed after start found it.
    if (!isScriptBroken && myMaster.alive()) myMaster->slaveClick(IamA);
}
