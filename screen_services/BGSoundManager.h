#pragma once
// Scene sound script: one looping background clip on the object's own source,
// kept across scene loads.
#include <string>

#include "platform/audio.h"
#include "platform/core.h"

class BGSoundManager : public pf::Component {
  public:
    static inline pf::Current<BGSoundManager> _instance;

    // The kept player; else the first in the scene; else a new "BGSoundManager" object.
    static pf::Ref<BGSoundManager> Instance();

    void awake() override;

    // Stops what plays and loops this clip.
    void PlayAudioClip(const std::string& audioClip);
    void StopPlaying();
    void SetVolume(float percent);
    bool IsMute() const;
    void SetIsMute(bool value);

    static void resetStatics();

  private:
    pf::Ref<pf::AudioSource> source_;
};
