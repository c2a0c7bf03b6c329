#pragma once
// Scene sound script: a looping clip that can be paused and picked up again
// where it stopped. It lives with its scene.
#include <string>

#include "platform/audio.h"
#include "platform/core.h"

class LoopSoundManager : public pf::Component {
  public:
    static inline pf::Current<LoopSoundManager> _instance;
    bool isPauseCalled = false;

    // The cached player; else the first in the scene; else a new "LoopSoundManager" object.
    static pf::Ref<LoopSoundManager> Instance();

    void awake() override;

    void Pause();
    void Resume();
    // After a pause it resumes the paused clip and ignores the one given;
    // otherwise it starts the given clip from its beginning.
    void Playclip(const std::string& clip);
    void Stop();
    void SetVolume(float percent);
    bool IsMute() const;
    void SetIsMute(bool value);
    pf::Ref<pf::AudioSource> source() const { return source_; }

    static void resetStatics();

  private:
    pf::Ref<pf::AudioSource> source_;
};
