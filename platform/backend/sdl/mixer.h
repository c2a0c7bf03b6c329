#pragma once
// The channel mixer under the audio sources. Each channel plays one run of float
// stereo samples once or looping, at its own volume under a master volume. The sum
// is made in float and goes through a soft limiter on the master bus before it
// becomes 16 bits, so a busy board never clips. Stops, pauses and resumes fade
// (kFadeOutSeconds, kFadeInSeconds), and a channel played again lets its old sound fade out on a
// voice of its own, so nothing clicks; no more than kMaxSameSound one-shots of one
// sound ring at once (the oldest fades out).
//
// Threads: the game's one thread calls everything but mix(), which the device's
// thread calls. They share no lock: the game thread publishes each channel's wanted state
// in a small lock-free mailbox that mix() reads, and mix() neither locks nor
// allocates. The samples belong to the caller and must outlive their play and its
// fade (close the device before dropping them).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace pf::audio {

class Mixer {
  public:
    static constexpr int kBufferFrames = 1024;  // the device's buffer: about 23 ms at 44.1 kHz
    static constexpr int kMaxChannels = 512;
    static constexpr int kMaxVoices = 96;  // sounding at once, fading ones included
    static constexpr int kMaxSameSound = 3;
    // A stop or pause fades out quickly; a loop's start and a resume fade in more
    // gently, so a bed never begins on a jump.
    static constexpr float kFadeOutSeconds = 0.025f;
    static constexpr float kFadeInSeconds = 0.05f;
    // The limiter looks this many frames ahead: the output lags the channels by as much.
    static constexpr int kLookahead = 64;
    static constexpr float kCeiling = 0.891f;  // -1 dBFS: the limiter's output never reaches it

    explicit Mixer(int rate = 44100);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the default sound device (16-bit stereo) and starts mixing into it;
    // false with *error set when there is none.
    bool openDevice(std::string* error);
    // Closes the device, then drops every channel and voice.
    void closeDevice();
    bool deviceOpen() const { return device_ != 0; }
    // Fades the whole output out (true) and holds every channel in its place, or
    // fades it back in; the device itself keeps running.
    void pauseDevice(bool paused);

    // Channels past n (at most kMaxChannels) are halted and ignore everything.
    void setChannelCount(int n);
    int channelCount() const { return count_; }
    // Plays `count` samples (interleaved stereo) from the start; what the channel
    // played fades out, and a pause is lifted. Too short a run for one frame plays nothing.
    void play(int channel, const float* samples, std::size_t count, bool loop);
    void halt(int channel);  // -1: every channel
    // A sounding channel keeps its position while paused; others ignore both.
    void pause(int channel);
    void resume(int channel);
    void setVolume(int channel, float volume);  // 0..1
    void setMasterVolume(float volume);         // 0..1
    bool playing(int channel) const;            // sounding or paused mid-run
    bool paused(int channel) const;

    // Fills `frames` stereo frames of 16-bit output. The device's thread calls it;
    // an offline run and tests call it on their own buffers.
    void mix(std::int16_t* out, int frames);

  private:
    static constexpr int kBlock = 256;  // frames mixed in one pass

    // What the game wants of a channel. Written by the game thread only; mix() reads
    // it whole or not at all (a sequence count around every change).
    struct Mailbox {
        std::atomic<std::uint32_t> seq{0};
        std::atomic<const float*> samples{nullptr};
        std::atomic<std::uint32_t> frames{0};
        std::atomic<std::uint32_t> serial{0};  // one more with every play
        std::atomic<std::uint32_t> flags{0};   // kLoop, kPaused, kStopped
        std::atomic<float> volume{1};
        std::atomic<std::uint32_t> ended{0};  // written by mix(): the serial whose run ran out
    };
    // The game thread's own copy of each mailbox.
    struct Wanted {
        const float* samples = nullptr;
        std::uint32_t frames = 0;
        std::uint32_t serial = 0;
        std::uint32_t flags = 0;
        float volume = 1;
    };
    // mix()'s own: a channel as last read, and the voice that sounds it.
    struct Heard {
        Wanted seen;
        std::uint32_t seq = 0;
        int voice = -1;
    };
    struct Voice {
        const float* data = nullptr;
        std::uint32_t frames = 0, pos = 0;
        bool loop = false;
        int channel = -1;  // -1: let go, fading out to its end
        std::uint32_t serial = 0;
        std::uint64_t born = 0;
        float fade = 0, fadeTo = 0;  // 0..1, moved by one fade step a frame
        float gain = 0;              // channel volume x master, eased over a block
        bool active() const { return data != nullptr; }
    };
    static constexpr std::uint32_t kLoop = 1, kPaused = 2, kStopped = 4;

    static void callback(void* self, std::uint8_t* out, int bytes);
    void publish(int channel);
    bool read(int channel, Wanted& out) const;
    void update(int channel);
    int startVoice(int channel, const Wanted& w);
    void letGo(int voice);
    void mixBlock(float* bus, int frames);
    void limit(float* bus, int frames);
    void reset();

    const int rate_;
    const float fadeOut_, fadeIn_;  // fade change a frame
    int count_ = 0;                 // game thread
    std::atomic<int> audible_{0};
    std::atomic<float> master_{1};
    std::array<Mailbox, kMaxChannels> mail_;
    std::array<Wanted, kMaxChannels> wanted_;

    // mix()'s state.
    std::array<Heard, kMaxChannels> heard_;
    std::array<Voice, kMaxVoices> voices_;
    std::uint64_t clock_ = 0;
    std::array<float, kBlock * 2> bus_{};
    // The limiter: a delay line of kLookahead frames, the gains each wants, their
    // running average, and the eased gain.
    std::array<float, kLookahead * 2> delay_{};
    std::array<float, kLookahead> want_{};
    std::array<float, kLookahead> held_{};
    int pressed_ = 0;  // wanted gains under 1 in the line
    double heldSum_ = kLookahead;
    int tap_ = 0;
    float gain_ = 1;
    std::atomic<bool> away_{false};
    float awayGain_ = 1;

    std::uint32_t device_ = 0;
};

}  // namespace pf::audio
