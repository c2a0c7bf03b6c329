#pragma once
// The channel mixer under the audio sources: each channel plays one run of 16-bit
// stereo samples once or looping, at its own volume under a master volume (both on
// a 0-128 scale). The sum is made as SDL_mixer 2.6 made it (silence, then every
// sounding channel added with SDL_MixAudioFormat at channel x master / 128), so the
// game sounds as it did over that library without bringing in its decoders.
// The samples belong to the caller and must outlive their play (halt first).
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace pf::audio {

class Mixer {
  public:
    static constexpr int kMaxVolume = 128;
    static constexpr int kBufferFrames = 1024;  // the device's buffer: about 23 ms at 44.1 kHz

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the default sound device at this rate (16-bit stereo) and starts mixing
    // into it; false with *error set when there is none.
    bool openDevice(int rate, std::string* error);
    // Halts and drops every channel, then closes the device.
    void closeDevice();
    bool deviceOpen() const { return device_ != 0; }
    // Stops (true) or restarts the device's output; every channel keeps its place.
    void pauseDevice(bool paused);

    // Channels past n are halted and dropped; new ones start silent at full volume.
    void setChannelCount(int n);
    int channelCount() const;
    // Plays `count` samples (interleaved stereo) from the start, cutting off what the
    // channel played and lifting a pause. Too short a run for one frame plays nothing.
    void play(int channel, const std::int16_t* samples, std::size_t count, bool loop);
    void halt(int channel);  // -1: every channel
    // A sounding channel keeps its position while paused; others ignore both.
    void pause(int channel);
    void resume(int channel);
    void setVolume(int channel, int volume);  // 0-128
    void setMasterVolume(int volume);         // 0-128
    bool playing(int channel) const;          // sounding or paused mid-run
    bool paused(int channel) const;

    // Fills `bytes` of output in the device's format. The device's thread calls it;
    // tests call it on their own buffers. Allocates nothing.
    void mix(std::uint8_t* out, int bytes);

  private:
    struct Channel {
        const std::uint8_t* start = nullptr;
        int length = 0;  // bytes
        const std::uint8_t* at = nullptr;
        int left = 0;  // bytes still to play before the end (or the wrap)
        bool loop = false;
        bool paused = false;
        int volume = kMaxVolume;
        bool sounding() const { return left > 0 || loop; }
    };
    static void callback(void* self, std::uint8_t* out, int bytes);
    Channel* channel(int i);
    const Channel* channel(int i) const;

    mutable std::mutex m_;  // the device's thread mixes under it
    std::vector<Channel> channels_;
    int master_ = kMaxVolume;
    std::uint32_t device_ = 0;
    std::uint16_t format_;  // the device's sample format (native 16-bit without one)
    std::uint8_t silence_ = 0;
};

}  // namespace pf::audio
