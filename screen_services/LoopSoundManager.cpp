/*
 * Drives a single looping audio source, found or added on the object in awake(), which the other
 * methods use only while it is alive. isPauseCalled links them: Pause() sets it, and Resume(),
 * Stop() or a Playclip() that picks up the paused clip clears it. Instance() finds or creates the
 * player on demand and caches it.
 */
#include "screen_services/LoopSoundManager.h"

pf::Ref<LoopSoundManager> LoopSoundManager::Instance() {
    if (_instance.alive()) return _instance;
    if (auto found = pf::findObjectOfType<LoopSoundManager>(); found.alive()) {
        _instance = found;
        return found;
    }
    _instance = pf::GameObject::create("LoopSoundManager")->addComponent<LoopSoundManager>();
    return _instance;
}

void LoopSoundManager::awake() {
    source_ = getComponent<pf::AudioSource>();
    if (source_.isNull()) source_ = gameObject().addComponent<pf::AudioSource>();
    source_->loop = true;
}

void LoopSoundManager::Pause() {
    // The flag is raised only when something was playing, so pausing silence does not make the
    // next Playclip() resume.
    if (!source_.alive() || !source_->isPlaying()) return;
    isPauseCalled = true;
    source_->pause();
}

void LoopSoundManager::Resume() {
    isPauseCalled = false;
    if (source_.alive() && !source_->isPlaying()) source_->play();
}

void LoopSoundManager::Playclip(const std::string& clip) {
    if (!source_.alive()) return;
    if (isPauseCalled && !source_->clip.empty()) {
        isPauseCalled = false;
        source_->play();
        return;
    }
    if (source_->isPlaying()) source_->stop();
    // Playback has already been stopped here, so an empty name means silence.
    if (clip.empty()) return;
    source_->clip = clip;
    source_->play();
}

void LoopSoundManager::Stop() {
    isPauseCalled = false;
    if (source_.alive() && source_->isPlaying()) source_->stop();
}

void LoopSoundManager::SetVolume(float percent) {
    if (source_.alive()) source_->setVolume(percent / 100.0f);
}

bool LoopSoundManager::IsMute() const { return source_.alive() && source_->mute(); }

void LoopSoundManager::SetIsMute(bool value) {
    if (source_.alive()) source_->setMute(value);
}

void LoopSoundManager::resetStatics() { _instance.reset(); }
