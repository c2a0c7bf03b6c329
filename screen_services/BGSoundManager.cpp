/*
 * Keeps one background music player alive across scenes and passes play, stop, volume and mute
 * calls to its audio source. The first player to wake becomes the kept one, and later copies
 * remove themselves. Calls made while there is no live source do nothing.
 */
#include "screen_services/BGSoundManager.h"

pf::Ref<BGSoundManager> BGSoundManager::Instance() {
    if (_instance.alive()) return _instance;
    // A player found this way is returned but not recorded; recording happens in awake.
    if (auto found = pf::findObjectOfType<BGSoundManager>(); found.alive()) return found;
    return pf::GameObject::create("BGSoundManager")->addComponent<BGSoundManager>();
}

void BGSoundManager::awake() {
    // A reload of a scene that holds a player must not make a second kept one.
    if (_instance.alive() && _instance.get() != this) {
        // The whole object goes, along with anything else attached to it.
        pf::destroy(gameObject());
        return;
    }
    pf::setCurrent(_instance, *this);
    source_ = getComponent<pf::AudioSource>();
    if (source_.isNull()) source_ = gameObject().addComponent<pf::AudioSource>();
    pf::dontDestroyOnLoad(gameObject());
}

void BGSoundManager::PlayAudioClip(const std::string& audioClip) {
    if (!source_.alive()) return;
    source_->stop();
    source_->clip = audioClip;
    source_->loop = true;
    source_->play();
}

void BGSoundManager::StopPlaying() {
    if (source_.alive() && source_->isPlaying()) source_->stop();
}

void BGSoundManager::SetVolume(float percent) {
    // Percent to fraction: 50 becomes 0.5. The range is not limited here.
    if (source_.alive()) source_->setVolume(percent / 100.0f);
}

bool BGSoundManager::IsMute() const { return source_.alive() && source_->mute(); }

void BGSoundManager::SetIsMute(bool value) {
    if (source_.alive()) source_->setMute(value);
}

void BGSoundManager::resetStatics() { _instance.reset(); }
