#pragma once
// Sound: clips synthesized from named recipes (there are no sound files), sources
// that each own one mixer channel (platform/backend/sdl/mixer.h), the listener (master) volume, and an event
// log that works with or without a sound device. Playback state (is-playing,
// pause, delays) is kept on the game's unscaled clock, so a run behaves the same
// with and without sound. Unknown names play a short blip (one log line per name).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core.h"

namespace pf {

class AudioSource : public Component {
  public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;

    // Plays the clip from the start after a delay in samples at 44,100 per second;
    // a paused clip (the same one) resumes instead. Cuts off what the source plays.
    void play(unsigned long delaySamples = 0);
    void playDelayed(float seconds);
    // Plays a clip once over whatever the source already plays.
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();
    // True while the clip (or a one-shot) still sounds, counting a pending delay; false when paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    float clipLength() const;  // seconds, 0 without a clip
    float volume() const { return volume_; }
    void setVolume(float v);
    bool mute() const { return mute_; }
    void setMute(bool m);

    void onEnable() override;  // plays when playOnAwake is set
    void update() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void applyVolume();
    void releaseChannels();
    void startNow();
    double position() const;  // seconds into the clip
    int channel_ = -1;
    bool scheduled_ = false;  // play requested, waiting for its delay
    bool started_ = false;    // audible part began
    bool paused_ = false;
    double startAt_ = 0;  // unscaled time at which the clip starts sounding
    double pausedPos_ = 0;
    std::string playingClip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool waiting_ = false;  // started while its clip was still being made
    struct Shot {
        int channel;
        double endAt;
        float scale;
        std::string waitingFor;  // the clip, while it is still being made
    };
    std::vector<Shot> shots_;
};

namespace synth {
struct Buffer;
}

namespace audio {

constexpr int kSampleRate = 44100;

// A clip's length and how to make its samples (platform/synth.h): `fill` adds to a
// silent buffer of that length. The clip is scaled so that its loudest sample sits at
// `peakDb` (dB under full scale), which sets each sound's place in the mix; NaN keeps
// the level the recipe made. A loop's tails wrap to its start.
struct ClipRecipe {
    float seconds = 0;
    std::function<void(synth::Buffer&)> fill;
    bool loop = false;
    float peakDb = -6;
};
// Adds or replaces a named clip recipe; the clip is made on first request.
void addClipRecipe(const std::string& name, ClipRecipe make);

// Opens the sound device and synthesizes every clip. Without a device the game
// runs silently (one log line) and this returns false.
bool openDevice();
void closeDevice();
bool deviceOpen();
// While held, clips asked for are made only once it is let go (they sound from their start
// then): the window holds them until its first frame is shown, so that frame shares no CPU
// with a music bed.
void holdMaking(bool held);
// The same mixing with no device (recordings): clips are made at once when first
// played, and the caller pulls the output at game time. closeDevice ends it.
bool openOffline();
// The next `frames` stereo frames of the mix, 16-bit interleaved.
void mixOffline(std::int16_t* out, int frames);
// Stops every sound where it is while the game is away (the window minimised), and
// lets them go on; a device opened meanwhile starts stopped.
void pauseOutput(bool paused);
bool outputPaused();

std::vector<std::string> clipNames();
bool hasClip(std::string_view name);
bool clipLoops(std::string_view name);
float clipLength(std::string_view name);  // seconds, known without making the clip
// The synthesized samples (stereo, interleaved), made on first request and kept.
const std::vector<float>& clipSamples(std::string_view name);
// The samples made afresh and not kept, for a caller that keeps its own form of them.
std::vector<float> makeClipSamples(std::string_view name);

void setListenerVolume(float v);  // 0..1, applies to every source
float listenerVolume();

struct Event {
    long frame = 0;
    std::string source;  // object name of the source
    std::string clip;
    std::string action;  // "play", "playOnce", "stop", "pause", "resume", "refused"
};
const std::deque<Event>& events();
void clearEvents();
// Number of logged events with this action (and clip, when given).
int countEvents(std::string_view action, std::string_view clip = {});

}  // namespace audio
}  // namespace pf
