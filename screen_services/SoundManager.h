#pragma once
// Scene sound scripts: a one-shot effect player with a pool of sources that
// grows as clips overlap. Any scene may hold one (or get one made on first
// use); it is kept across scene loads.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/core.h"

// A list of handlers keyed by their owner, raised with one value.
template <class T>
class SoundEvent {
  public:
    void subscribe(const void* owner, std::function<void(T)> fn) {
        unsubscribe(owner);
        handlers_.emplace_back(owner, std::move(fn));
    }
    void unsubscribe(const void* owner) {
        std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
    }
    void raise(T v) const {
        const auto copy = handlers_;  // a handler may unsubscribe while it runs
        for (const auto& h : copy) h.second(v);
    }
    int subscribers() const { return static_cast<int>(handlers_.size()); }
    void clear() { handlers_.clear(); }

  private:
    std::vector<std::pair<const void*, std::function<void(T)>>> handlers_;
};

// One pooled source: busy from the start of its clip until the clip's length has passed.
class PlaySound : public pf::Component {
  public:
    pf::Ref<pf::AudioSource> source;
    bool isPlayingClip = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // The busy period of one clip, run by the sound manager.
    static pf::Routine PlayClip(pf::Ref<PlaySound> self, std::string audioClip);
};

class SoundManager : public pf::Component {
  public:
    static inline pf::Current<SoundManager> _instance;
    // Every pooled source takes these while it is enabled.
    static inline SoundEvent<float> SetVolumeEvent;
    static inline SoundEvent<bool> MuteEvent;

    // Template of new pooled sources; empty: a plain object with a source.
    std::string CustomAudioSourcePrefab;
    std::vector<std::string> Clips;
    std::vector<pf::Ref<PlaySound>> AudioSources;

    // The kept manager; else the first in the scene; else a new "SoundManager" object.
    static pf::Ref<SoundManager> Instance();

    void awake() override;

    // Plays a clip once on the first free pooled source (a new one when all are busy).
    void PlayAudioClip(const std::string& audioClip);
    void PlayAudioClip(int clipNo);
    void PlayAudioClip(const std::string& customAudioSourcePrefab, const std::string& audioClip);
    void PlayAudioClip(const std::string& customAudioSourcePrefab, int clipNo);
    // Percent 0..100 for every pooled source.
    void SetVolume(float percent);
    bool IsMute() const;
    void SetIsMute(bool value);

    static void resetStatics();

  private:
    pf::Ref<PlaySound> freeSource();
};
