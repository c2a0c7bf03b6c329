#pragma once
// The screens' sound player: button clicks, page jingles, star chimes, the
// mascot's sounds and the menu and map music, on one music channel and four
// effect channels, following the saved sound and music switches.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/core.h"

class RPlayer : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    // The player of the current scene; a scene may have none, so test it first.
    static pf::Current<RPlayer> obj;

    pf::Ref<pf::AudioSource> MUSICSOURCE;
    pf::Ref<pf::AudioSource> SOUNDSOURCE;  // effect channel 1
    pf::Ref<pf::AudioSource> SOURCE3;
    pf::Ref<pf::AudioSource> SOURCE4;  // never interrupts itself
    pf::Ref<pf::AudioSource> SOURCE5;
    std::string bg_music_clip;
    std::vector<std::string> soundclips;
    std::vector<std::string> source3clips;
    std::vector<std::string> source4clips;
    std::vector<std::string> source5clips;
    bool ismutemusic = false;
    bool ismutesound = false;
    bool PlayMusicDefault = true;
    bool PlayMusicLoop = true;

    // Every caller passes this start delay, in samples (about 23 ms).
    static constexpr unsigned long kDelay = 1000;

    void awake() override;

    void PlayBgM(bool sloop);
    void StopBgM();
    void EnableSounds();
    void DisableSounds();
    void EnableMusic();
    void DisableMusic();
    void PlayClip(int clipindex, unsigned long delayy);
    void PlaySource3Clip(int clipindex, unsigned long delayy);
    void PlaySource4Clip(int clipindex, unsigned long delayy);
    void PlaySource5Clip(int clipindex, unsigned long delayy);

    // The same calls on the current player, doing nothing when the scene has none.
    static void PlayClipIfAny(int clipindex, unsigned long delayy = kDelay);
    static void PlaySource3ClipIfAny(int clipindex, unsigned long delayy = kDelay);
    static void PlaySource4ClipIfAny(int clipindex, unsigned long delayy = kDelay);
    static void PlaySource5ClipIfAny(int clipindex, unsigned long delayy = kDelay);
    // The button click: clip 0 of channel 5.
    static void PlayClickIfAny() { PlaySource5ClipIfAny(0); }

    PF_METHODS(RPlayer, pf::Component, PF_M(RPlayer, StopBgM), PF_M(RPlayer, EnableSounds),
               PF_M(RPlayer, DisableSounds), PF_M(RPlayer, EnableMusic), PF_M(RPlayer, DisableMusic),
               PF_M(RPlayer, PlayBgM))

  private:
    void playOn(const pf::Ref<pf::AudioSource>& source, const std::vector<std::string>& clips, int clipindex,
                unsigned long delayy, bool neverOverItself);
};

// Silences or restores everything through the listener volume; its two icons
// show which state is on.
class mute : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    static inline bool mute1;
    pf::Ref<pf::GameObject> Mute;    // shown while muted
    pf::Ref<pf::GameObject> UnMute;  // shown while audible

    void onPointerDown() override;
    void update() override;
};
