#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/backend/sdl/mixer.h"
#include "platform/core.h"
#include "platform/synth.h"

// Allocations made on a thread while it counts them: mix() must make none.
namespace {
thread_local bool countingAllocations = false;
std::atomic<int> allocations{0};
}  // namespace
// Plain malloc and free underneath, as the library's own are.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (countingAllocations) ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Every form that a delete below may free is made here too (the library's temporary buffers use the
// nothrow form), so no block is freed by another allocator than the one that made it.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (countingAllocations) ++allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using pf::audio::Mixer;
using Sound = std::vector<float>;

// A slow mixer rate, so fades are a few dozen frames long: 25 frames out, 50 in.
constexpr int kRate = 1000;
constexpr int kFadeOut = 25, kFadeIn = 50;
constexpr int kLag = Mixer::kLookahead - 1;  // frames the output lags the channels by
constexpr float kQuantum = 1.5f / 32767.f;   // one 16-bit step and its rounding

// Frames whose value tells their place: left rises 0.1 -> 0.5, right is its negative.
Sound ramp(int frames) {
    Sound s;
    for (int i = 0; i < frames; ++i) {
        float v = 0.1f + 0.4f * static_cast<float>(i) / static_cast<float>(frames);
        s.push_back(v);
        s.push_back(-v);
    }
    return s;
}
Sound level(int frames, float v) { return Sound(static_cast<size_t>(frames) * 2, v); }
int placeIn(const Sound& ramp, float v) {
    return static_cast<int>(std::lround((v - 0.1f) / 0.4f * static_cast<float>(ramp.size() / 2)));
}

// The next n frames of the left channel.
std::vector<float> heard(Mixer& m, int frames) {
    std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2, 123);
    m.mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[static_cast<size_t>(i) * 2] / 32767.f);
    return left;
}
float largestStep(const std::vector<float>& v) {
    float m = 0;
    for (size_t i = 1; i < v.size(); ++i) m = std::max(m, std::fabs(v[i] - v[i - 1]));
    return m;
}

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override { m_.setChannelCount(4); }
    Mixer m_{kRate};
};

TEST_F(MixerTest, AOneShotPlaysWholeOnceAfterTheLookAheadThenTheChannelIsFree) {
    const Sound s = ramp(300);
    m_.play(1, s.data(), s.size(), false);
    EXPECT_TRUE(m_.playing(1));
    const auto out = heard(m_, kLag + 300 + 100);
    for (int i = 0; i < kLag; ++i) ASSERT_EQ(out[static_cast<size_t>(i)], 0) << i;
    for (int i = 0; i < 300; ++i)  // untouched: no fade on a one-shot, no limiting below the knee
        ASSERT_NEAR(out[static_cast<size_t>(kLag + i)], s[static_cast<size_t>(i) * 2], kQuantum) << i;
    for (int i = kLag + 300; i < static_cast<int>(out.size()); ++i) ASSERT_EQ(out[static_cast<size_t>(i)], 0);
    EXPECT_FALSE(m_.playing(1));
    EXPECT_FALSE(m_.playing(0));
    // Too short a run for one frame plays nothing; a dropped channel ignores everything.
    m_.play(2, s.data(), 1, false);
    EXPECT_FALSE(m_.playing(2));
    m_.setChannelCount(2);
    m_.play(2, s.data(), s.size(), false);
    EXPECT_FALSE(m_.playing(2));
    EXPECT_EQ(s, ramp(300)) << "the mixer wrote into the samples it plays";
}

TEST_F(MixerTest, ALoopFadesInAndWrapsWithoutASeam) {
    const Sound s = ramp(120);
    m_.play(0, s.data(), s.size(), true);
    const auto out = heard(m_, kLag + 600);
    // The fade-in: rising from silence, no step larger than the ramp's own plus the fade's.
    EXPECT_LT(largestStep({out.begin(), out.begin() + kLag + kFadeIn}), 0.5f / kFadeIn + 0.01f);
    for (int i = kFadeIn; i < 600; ++i)
        ASSERT_NEAR(out[static_cast<size_t>(kLag + i)], s[static_cast<size_t>(i % 120) * 2], kQuantum) << i;
    EXPECT_TRUE(m_.playing(0));
}

TEST_F(MixerTest, PauseFadesOutAndHoldsThePlaceAndResumeFadesInFromThere) {
    const Sound s = ramp(2000);
    m_.play(0, s.data(), s.size(), false);
    heard(m_, 300);
    m_.pause(0);
    EXPECT_TRUE(m_.paused(0));
    EXPECT_TRUE(m_.playing(0));
    const auto pausing = heard(m_, 500);
    EXPECT_LT(largestStep(pausing), 0.5f / kFadeOut + 0.01f);
    for (size_t i = kLag + kFadeOut + 1; i < pausing.size(); ++i) ASSERT_EQ(pausing[i], 0) << i;
    m_.resume(0);
    EXPECT_FALSE(m_.paused(0));
    const auto resuming = heard(m_, kLag + kFadeIn + 100);
    EXPECT_LT(largestStep(resuming), 0.5f / kFadeIn + 0.01f);
    // Past the fade-in it goes on from where the fade-out left it.
    const int at = placeIn(s, resuming[kLag + kFadeIn + 1]);
    EXPECT_NEAR(at, 300 + kFadeOut + kFadeIn + 1, 2);
    // Pause and resume are for sounding channels only; play starts over and lifts a pause.
    m_.pause(3);
    EXPECT_FALSE(m_.paused(3));
    m_.pause(0);
    m_.play(0, s.data(), s.size(), false);
    EXPECT_FALSE(m_.paused(0));
}

// The window minimised: the whole output fades out and every channel holds its place.
TEST_F(MixerTest, AwayFadesEverythingOutAndHoldsItThenFadesBackIn) {
    const Sound s = ramp(3000);
    m_.play(0, s.data(), s.size(), false);
    heard(m_, 400);
    m_.pauseDevice(true);
    auto out = heard(m_, 600);
    EXPECT_LT(largestStep(out), 0.5f / kFadeOut + 0.01f);
    EXPECT_EQ(out.back(), 0);
    heard(m_, 1000);  // time away does not move the sound on
    m_.pauseDevice(false);
    out = heard(m_, kLag + kFadeIn + 100);
    EXPECT_LT(largestStep(out), 0.5f / kFadeIn + 0.01f);
    // It goes on from about where it faded out (a mixing block at most further).
    EXPECT_NEAR(placeIn(s, out.back()), 400 + 256 + kLag + kFadeIn + 100, 300);
    EXPECT_TRUE(m_.playing(0));
}

TEST_F(MixerTest, HaltAndPlayingAgainFadeTheOldSoundOutWithoutAJump) {
    const Sound loud = level(1000, 0.4f), quiet = level(1000, 0.2f);
    m_.play(0, loud.data(), loud.size(), true);
    heard(m_, 300);
    // Played again: the old loop fades out on a voice of its own while the new sound starts.
    m_.play(0, quiet.data(), quiet.size(), false);
    auto out = heard(m_, 300);
    EXPECT_LT(largestStep(out), 0.2f + 0.4f / kFadeOut + 0.01f);  // the new one-shot's own start
    EXPECT_NEAR(out.back(), 0.2f, kQuantum);
    m_.halt(0);
    EXPECT_FALSE(m_.playing(0));
    out = heard(m_, 300);
    EXPECT_LT(largestStep(out), 0.2f / kFadeOut + 0.01f);
    EXPECT_EQ(out.back(), 0);
    // Halt for every channel.
    m_.play(1, loud.data(), loud.size(), true);
    m_.play(2, quiet.data(), quiet.size(), true);
    heard(m_, 300);
    m_.halt(-1);
    out = heard(m_, 300);
    EXPECT_LT(largestStep(out), 0.6f / kFadeOut + 0.01f);
    EXPECT_EQ(out.back(), 0);
    EXPECT_FALSE(m_.playing(1) || m_.playing(2));
}

TEST_F(MixerTest, VolumesScaleAsChannelTimesMasterAndChangeWithoutAJump) {
    const Sound s = level(5000, 0.4f);
    m_.setVolume(0, 0.5f);
    m_.setMasterVolume(0.5f);
    m_.play(0, s.data(), s.size(), true);
    auto out = heard(m_, 600);
    EXPECT_NEAR(out.back(), 0.1f, kQuantum);
    m_.setVolume(0, 1);
    m_.setMasterVolume(1);  // the listener's mute switch: at once, over one mixing block
    out = heard(m_, 600);
    EXPECT_LT(largestStep(out), 0.01f);
    EXPECT_NEAR(out.back(), 0.4f, kQuantum);
    m_.setVolume(0, 7);  // clamped
    EXPECT_NEAR(heard(m_, 300).back(), 0.4f, kQuantum);
}

TEST_F(MixerTest, AFullBoardNeverReachesFullScaleAndQuietSoundPassesUntouched) {
    Mixer m(44100);
    m.setChannelCount(40);
    // Forty different loud tones at once, far over full scale in sum.
    std::vector<Sound> tones;
    for (int c = 0; c < 40; ++c) {
        Sound t;
        for (int i = 0; i < 44100; ++i) {
            float v = 0.9f * std::sin(6.2831853f * (200.f + 37.f * static_cast<float>(c)) * i / 44100.f);
            t.push_back(v);
            t.push_back(v);
        }
        tones.push_back(std::move(t));
    }
    for (int c = 0; c < 40; ++c) m.play(c, tones[static_cast<size_t>(c)].data(), tones[0].size(), false);
    std::vector<std::int16_t> out(44100 * 2);
    m.mix(out.data(), 44100);
    int top = 0;
    for (std::int16_t v : out) top = std::max(top, std::abs(int{v}));
    EXPECT_LT(top, static_cast<int>(Mixer::kCeiling * 32767));
    EXPECT_GT(top, static_cast<int>(0.8f * 32767));  // limited, not silenced

    // Alone and under the knee, a tone comes out as it went in.
    Mixer q(44100);
    q.setChannelCount(1);
    Sound soft = tones[3];
    for (float& v : soft) v *= 0.5f;
    q.play(0, soft.data(), soft.size(), false);
    std::vector<std::int16_t> o(44100 * 2);
    q.mix(o.data(), 44100);
    for (int i = 0; i + kLag < 44100; ++i)
        ASSERT_NEAR(o[static_cast<size_t>(i + kLag) * 2] / 32767.f, soft[static_cast<size_t>(i) * 2],
                    kQuantum);
}

TEST_F(MixerTest, NoMoreThanAFewOneShotsOfOneSoundRingAtOnce) {
    Mixer m(kRate);
    m.setChannelCount(8);
    const Sound s = level(2000, 0.1f), other = level(2000, 0.05f);
    for (int c = 0; c < 5; ++c) m.play(c, s.data(), s.size(), false);
    m.play(5, other.data(), other.size(), false);  // another sound is not counted with it
    const auto out = heard(m, 400);
    EXPECT_NEAR(out.back(), Mixer::kMaxSameSound * 0.1f + 0.05f, kQuantum);
    EXPECT_LT(largestStep(out), 0.55f);
    EXPECT_FALSE(m.playing(0));  // the oldest gave way
    EXPECT_TRUE(m.playing(4));
}

// The game's thread plays, pauses and halts while the device's thread mixes: they
// share no lock, and mixing allocates nothing.
TEST(MixerThreads, TheDeviceThreadMixesWithoutLocksOrAllocations) {
    Mixer m(44100);
    m.setChannelCount(64);
    const Sound s = ramp(4410);
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    std::thread device([&] {
        std::vector<std::int16_t> out(Mixer::kBufferFrames * 2);
        countingAllocations = true;
        while (!done) {
            m.mix(out.data(), Mixer::kBufferFrames);
            ++blocks;
        }
        countingAllocations = false;
    });
    for (int i = 0; i < 20000 || blocks < 20; ++i) {
        int ch = i % 64;
        switch (i % 5) {
            case 0:
                m.play(ch, s.data(), s.size(), i % 3 == 0);
                break;
            case 1:
                m.pause(ch);
                break;
            case 2:
                m.resume(ch);
                break;
            case 3:
                m.setVolume(ch, static_cast<float>(i % 7) / 7);
                break;
            case 4:
                m.halt(ch);
                break;
        }
        if (i % 500 == 0) std::this_thread::yield();
    }
    done = true;
    device.join();
    EXPECT_EQ(allocations.load(), 0);
}

// The whole path through a real sound device: SDL's disk driver writes what it is given.
TEST(MixerDevice, AnAudioSourcePlaysItsClipThroughTheDevice) {
    auto file =
        std::filesystem::temp_directory_path() / ("tilebloom_mix_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    pf::resetWorld();
    pf::audio::addClipRecipe(
        "device test", {0.1f, [](pf::synth::Buffer& b) { pf::synth::tone(b, 0, 0.1f, 500, 500, 0.3f); }});
    pf::audio::setListenerVolume(1);
    bool opened = pf::audio::openDevice();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_TRUE(opened);
    std::vector<std::int16_t> expect;
    for (float f : pf::audio::makeClipSamples("device test"))
        expect.push_back(static_cast<std::int16_t>(std::lround(std::clamp(f, -1.f, 1.f) * 32767.f)));
    auto src = pf::GameObject::create("SOUNDSOURCE")->addComponent<pf::AudioSource>();
    src->clip = "device test";
    src->setVolume(1);
    src->play();
    auto heardWhole = [&] {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> got(bytes.size() / 2);
        std::copy_n(bytes.data(), got.size() * 2, reinterpret_cast<char*>(got.data()));
        return std::search(got.begin(), got.end(), expect.begin(), expect.end()) != got.end();
    };
    bool found = false;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !found && std::chrono::steady_clock::now() < until;) {
        src->update();  // starts the clip once it is made
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        found = heardWhole();
    }
    pf::audio::closeDevice();
    pf::resetWorld();
    std::filesystem::remove(file);
    EXPECT_TRUE(found) << "the clip never reached the device whole";
}

}  // namespace
