/*
 * Plays background music on one source and short clips on four effect sources, each with its own
 * clip list. awake() publishes the player, loads the saved switches and turns them into mute
 * flags, which later play calls consult. The four clip methods share playOn(), and the static
 * IfAny forms forward to the current player. A separate toggle component silences everything
 * through the listener volume, independently of those flags.
 */
#include "screen_services/RPlayer.h"

#include "platform/log.h"
#include "screen_services/SETTINGUTILS.h"

pf::Current<RPlayer> RPlayer::obj;

void RPlayer::awake() {
    pf::setCurrent(obj, *this);
    // Loading comes first because the switches are false until read, and PlayBgM() below checks
    // the flag derived from them.
    SETTINGUTILS::GetSaved_MusicStatus();
    ismutemusic = !SETTINGUTILS::music;
    SETTINGUTILS::GetSaved_SoundStatus();
    ismutesound = !SETTINGUTILS::sound;
    if (PlayMusicDefault) PlayBgM(PlayMusicLoop);
}

void RPlayer::PlayBgM(bool sloop) {
    pf::log::debug(std::string("RPlayer music muted: ") + (ismutemusic ? "True" : "False"));
    if (ismutemusic || !MUSICSOURCE) return;
    if (MUSICSOURCE->isPaused()) MUSICSOURCE->stop();  // from the beginning, not resumed
    MUSICSOURCE->clip = bg_music_clip;
    MUSICSOURCE->loop = sloop;
    MUSICSOURCE->play();
}

void RPlayer::StopBgM() {
    if (!ismutemusic && MUSICSOURCE) MUSICSOURCE->stop();
}

void RPlayer::EnableSounds() {
    ismutesound = false;
    for (auto* s : {&SOUNDSOURCE, &SOURCE3, &SOURCE4, &SOURCE5})
        if (*s) (*s)->setEnabled(true);
}

void RPlayer::DisableSounds() {
    ismutesound = true;
    for (auto* s : {&SOUNDSOURCE, &SOURCE3, &SOURCE4, &SOURCE5})
        if (*s) (*s)->setEnabled(false);
}

void RPlayer::EnableMusic() {
    if (MUSICSOURCE) MUSICSOURCE->setEnabled(true);
    // Must be cleared before PlayBgM(), which returns at once while music is muted.
    ismutemusic = false;
    PlayBgM(true);
    pf::log::debug("RPlayer music enabled");
}

void RPlayer::DisableMusic() {
    ismutemusic = true;
    if (MUSICSOURCE) MUSICSOURCE->setEnabled(false);
}

void RPlayer::playOn(const pf::Ref<pf::AudioSource>& source, const std::vector<std::string>& clips,
                     int clipindex, unsigned long delayy, bool neverOverItself) {
    // With three clips the valid indexes are 0 to 2, and an empty list refuses all. Checking
    // before the mute test means a bad index is logged even when sounds are off.
    if (clipindex < 0 || clipindex >= static_cast<int>(clips.size())) {
        pf::log::warning("NOT ENOUGH CLIPS IN ARRAY..");
        return;
    }
    if (ismutesound || !source) return;
    // Only channel 4 passes true here; the others replace a clip that is still playing.
    if (neverOverItself && source->isPlaying()) return;
    source->clip = clips[static_cast<size_t>(clipindex)];
    source->play(delayy);
}

void RPlayer::PlayClip(int clipindex, unsigned long delayy) {
    playOn(SOUNDSOURCE, soundclips, clipindex, delayy, false);
}
void RPlayer::PlaySource3Clip(int clipindex, unsigned long delayy) {
    playOn(SOURCE3, source3clips, clipindex, delayy, false);
}
void RPlayer::PlaySource4Clip(int clipindex, unsigned long delayy) {
    playOn(SOURCE4, source4clips, clipindex, delayy, true);
}
void RPlayer::PlaySource5Clip(int clipindex, unsigned long delayy) {
    pf::log::debug("--call playsource5clip");
    playOn(SOURCE5, source5clips, clipindex, delayy, false);
}

void RPlayer::PlayClipIfAny(int clipindex, unsigned long delayy) {
    if (obj) obj->PlayClip(clipindex, delayy);
}
void RPlayer::PlaySource3ClipIfAny(int clipindex, unsigned long delayy) {
    if (obj) obj->PlaySource3Clip(clipindex, delayy);
}
void RPlayer::PlaySource4ClipIfAny(int clipindex, unsigned long delayy) {
    if (obj) obj->PlaySource4Clip(clipindex, delayy);
}
void RPlayer::PlaySource5ClipIfAny(int clipindex, unsigned long delayy) {
    if (obj) obj->PlaySource5Clip(clipindex, delayy);
}

void mute::onPointerDown() {
    mute1 = !mute1;
    pf::audio::setListenerVolume(mute1 ? 0.0f : 1.0f);
}

// Reapplies the state on every update, so the icons and volume follow the shared mute1 even when
// another instance toggled it.
void mute::update() {
    if (Mute) Mute->setActive(mute1);
    if (UnMute) UnMute->setActive(!mute1);
    pf::audio::setListenerVolume(mute1 ? 0.0f : 1.0f);
}

void mute::resetStatics() { mute1 = false; }

void RPlayer::resetStatics() { obj = {}; }
