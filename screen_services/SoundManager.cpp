/*
 * Plays one-shot clips on a pool of sources that grows when no live one is free. PlayAudioClip()
 * takes a source from freeSource() and runs PlaySound::PlayClip() on it as a routine, which marks
 * the source busy for the clip's length. Volume and mute changes travel as static events that
 * pooled sources subscribe to while enabled. One manager is kept across loads, and a second one
 * destroys itself.
 */
#include "screen_services/SoundManager.h"

#include "platform/log.h"

void PlaySound::awake() {
    if (source.isNull()) source = getComponent<pf::AudioSource>();
}

void PlaySound::onEnable() {
    // The handlers hold a checked reference instead of this: raise() walks a copy of the list, so
    // a handler can still be called after its owner unsubscribed during the same raise.
    const pf::Ref<PlaySound> me = selfAs<PlaySound>();
    SoundManager::SetVolumeEvent.subscribe(this, [me](float v) {
        if (me.alive() && me->source.alive()) me->source->setVolume(v);
    });
    SoundManager::MuteEvent.subscribe(this, [me](bool m) {
        if (me.alive() && me->source.alive()) me->source->setMute(m);
    });
}

void PlaySound::onDisable() {
    SoundManager::SetVolumeEvent.unsubscribe(this);
    SoundManager::MuteEvent.unsubscribe(this);
}

void PlaySound::onDestroy() { onDisable(); }

// The arguments are copies because the coroutine outlives the call that starts it, and self is
// checked again after the wait because it may have been destroyed meanwhile.
pf::Routine PlaySound::PlayClip(pf::Ref<PlaySound> self, std::string audioClip) {
    if (!self.alive() || !self->source.alive()) co_return;
    self->isPlayingClip = true;
    self->source->playOneShot(audioClip);
    co_await pf::seconds(pf::audio::clipLength(audioClip));
    if (self.alive()) self->isPlayingClip = false;
}

pf::Ref<SoundManager> SoundManager::Instance() {
    if (_instance.alive()) return _instance;
    if (auto found = pf::findObjectOfType<SoundManager>(); found.alive()) return found;
    auto g = pf::GameObject::create("SoundManager");
    auto m = g->addComponent<SoundManager>();
    // Made outside a build batch the component is awake already; inside one it
    // sets itself up when the batch closes.
    return m;
}

void SoundManager::awake() {
    // A reload of a scene that holds a manager must not make a second kept one.
    if (_instance.alive() && _instance.get() != this) {
        pf::destroy(gameObject());
        return;
    }
    pf::setCurrent(_instance, *this);
    pf::dontDestroyOnLoad(gameObject());
}

pf::Ref<PlaySound> SoundManager::freeSource() {
    for (auto& s : AudioSources)
        if (s.alive() && !s->isPlayingClip) return s;
    pf::log::info("Creating new AudioSource");
    pf::Ref<pf::GameObject> g;
    if (!CustomAudioSourcePrefab.empty()) g = pf::instantiate(CustomAudioSourcePrefab);
    if (g.isNull()) g = pf::GameObject::create("AudioSource");
    g->transform().setParent(&transform(), false);
    auto src = g->getComponent<pf::AudioSource>();
    if (src.isNull()) src = g->addComponent<pf::AudioSource>();
    auto ps = g->addComponent<PlaySound>();
    ps->source = src;
    // Mute is copied from the pool's front source, so a source added while that one is muted
    // starts muted; with an empty pool IsMute() returns false.
    src->setMute(IsMute());
    src->setVolume(0.6f);
    AudioSources.push_back(ps);
    // The size is read after the push, so the first source is named AudioSource1.
    g->setName("AudioSource" + std::to_string(AudioSources.size()));
    return ps;
}

void SoundManager::PlayAudioClip(const std::string& audioClip) {
    if (audioClip.empty()) {
        pf::log::info("SoundClip not given CHECK");
        return;
    }
    auto s = freeSource();
    startRoutine(PlaySound::PlayClip(s, audioClip));
}

void SoundManager::PlayAudioClip(int clipNo) {
    if (clipNo < 0 || clipNo >= static_cast<int>(Clips.size())) {
        pf::log::error("SoundManager: no clip number " + std::to_string(clipNo));
        return;
    }
    PlayAudioClip(Clips[static_cast<size_t>(clipNo)]);
}

void SoundManager::PlayAudioClip(const std::string& customAudioSourcePrefab, const std::string& audioClip) {
    // The template stays set for later calls too, and matters only when a new source has to be
    // made.
    CustomAudioSourcePrefab = customAudioSourcePrefab;
    PlayAudioClip(audioClip);
}

void SoundManager::PlayAudioClip(const std::string& customAudioSourcePrefab, int clipNo) {
    CustomAudioSourcePrefab = customAudioSourcePrefab;
    PlayAudioClip(clipNo);
}

// 25 percent is raised as 0.25 to the sources subscribed at that moment.
void SoundManager::SetVolume(float percent) { SetVolumeEvent.raise(percent / 100.0f); }

bool SoundManager::IsMute() const {
    if (AudioSources.empty() || !AudioSources.front().alive() || !AudioSources.front()->source.alive())
        return false;
    return AudioSources.front()->source->mute();
}

void SoundManager::SetIsMute(bool value) { MuteEvent.raise(value); }

void SoundManager::resetStatics() {
    _instance.reset();
    SetVolumeEvent.clear();
    MuteEvent.clear();
}
