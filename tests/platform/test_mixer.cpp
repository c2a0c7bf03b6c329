#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/core.h"
#include "platform/mixer.h"
#include "platform/synth.h"

namespace {

using pf::audio::Mixer;
using Samples = std::vector<std::int16_t>;

// Six stereo frames, every sample different, so a wrong offset shows.
Samples sound() {
    Samples s;
    for (int i = 0; i < 6; ++i) {
        s.push_back(static_cast<std::int16_t>(1000 * (i + 1)));
        s.push_back(static_cast<std::int16_t>(-1000 * (i + 1) - 7));
    }
    return s;
}

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override { mixer_.setChannelCount(4); }
    // The next n frames of output.
    Samples mix(int frames) {
        Samples out(static_cast<size_t>(frames) * 2, 123);
        mixer_.mix(reinterpret_cast<std::uint8_t*>(out.data()), frames * 4);
        return out;
    }
    // What SDL adds onto `onto` for these frames of the sound at this volume.
    static Samples reference(const Samples& src, Samples onto, int volume) {
        SDL_MixAudioFormat(reinterpret_cast<std::uint8_t*>(onto.data()),
                           reinterpret_cast<const std::uint8_t*>(src.data()), AUDIO_S16SYS,
                           static_cast<Uint32>(src.size() * 2), volume);
        return onto;
    }
    // The sound's frames by index, -1 for silence.
    Samples frames(std::initializer_list<int> idx) const {
        Samples out;
        for (int i : idx) {
            out.push_back(i < 0 ? std::int16_t{0} : sound_[static_cast<size_t>(i) * 2]);
            out.push_back(i < 0 ? std::int16_t{0} : sound_[static_cast<size_t>(i) * 2 + 1]);
        }
        return out;
    }
    Mixer mixer_;
    const Samples sound_ = sound();
};

// One channel at full volume: what a sequence of mixes, pauses and halts plays.
TEST_F(MixerTest, PlaysOnceOrLoopingAndKeepsItsPlaceThroughPausesAndHalts) {
    enum Op { Mix2, Mix4, Mix8, Pause, Resume, Halt, PlayOnce };
    struct Case {
        const char* name;
        bool loop;
        std::vector<Op> ops;
        std::initializer_list<int> heard;
        bool playingAfter;
    };
    const Case cases[] = {
        {"a one-shot ends in silence", false, {Mix8}, {0, 1, 2, 3, 4, 5, -1, -1}, false},
        {"a one-shot runs across buffers", false, {Mix4, Mix4}, {0, 1, 2, 3, 4, 5, -1, -1}, false},
        {"a loop wraps inside a buffer",
         true,
         {Mix8, Mix8},
         {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3},
         true},
        {"a loop wraps at a buffer's edge", true, {Mix2, Mix4, Mix4}, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3}, true},
        {"a pause keeps the position",
         false,
         {Mix2, Pause, Mix4, Resume, Mix4},
         {0, 1, -1, -1, -1, -1, 2, 3, 4, 5},
         false},
        {"a halted loop is silent",
         true,
         {Mix4, Halt, Mix4, Resume, Mix2},
         {0, 1, 2, 3, -1, -1, -1, -1, -1, -1},
         false},
        {"playing again starts over and lifts a pause",
         false,
         {Mix2, Pause, PlayOnce, Mix4},
         {0, 1, 0, 1, 2, 3},
         true},
        {"a paused loop keeps its place across the wrap",
         true,
         {Mix4, Pause, Mix2, Resume, Mix4},
         {0, 1, 2, 3, -1, -1, 4, 5, 0, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m;
        m.setChannelCount(2);
        m.play(1, sound_.data(), sound_.size(), c.loop);
        Samples heard;
        auto mixFrames = [&](int n) {
            Samples out(static_cast<size_t>(n) * 2, 123);
            m.mix(reinterpret_cast<std::uint8_t*>(out.data()), n * 4);
            heard.insert(heard.end(), out.begin(), out.end());
        };
        for (Op op : c.ops) switch (op) {
                case Mix2:
                    mixFrames(2);
                    break;
                case Mix4:
                    mixFrames(4);
                    break;
                case Mix8:
                    mixFrames(8);
                    break;
                case Pause:
                    m.pause(1);
                    break;
                case Resume:
                    m.resume(1);
                    break;
                case Halt:
                    m.halt(1);
                    break;
                case PlayOnce:
                    m.play(1, sound_.data(), sound_.size(), false);
                    break;
            }
        EXPECT_EQ(heard, frames(c.heard));
        EXPECT_EQ(m.playing(1), c.playingAfter);
        EXPECT_FALSE(m.playing(0));
    }
    EXPECT_EQ(sound_, sound()) << "the mixer wrote into the samples it plays";
}

TEST_F(MixerTest, VolumesScaleAsChannelTimesMasterOver128) {
    struct Case {
        int channel, master, applied;
    };
    const Case cases[] = {{128, 128, 128}, {64, 128, 64}, {128, 32, 32}, {100, 77, 60},
                          {1, 127, 0},     {0, 128, 0},   {128, 0, 0},   {300, 128, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << ", master " << c.master);
        Mixer m;
        m.setChannelCount(1);
        m.setVolume(0, c.channel);
        m.setMasterVolume(c.master);
        m.play(0, sound_.data(), sound_.size(), false);
        Samples out(sound_.size(), 5);
        m.mix(reinterpret_cast<std::uint8_t*>(out.data()), static_cast<int>(out.size() * 2));
        EXPECT_EQ(out, reference(sound_, Samples(sound_.size(), 0), c.applied));
    }
}

TEST_F(MixerTest, ChannelsAddUpAndAnEndedOneShotLeavesTheOthersPlaying) {
    Samples loud(sound_.size(), 30000);
    mixer_.setVolume(0, 96);
    mixer_.play(0, loud.data(), loud.size(), true);
    mixer_.play(2, sound_.data(), sound_.size() / 2, false);  // three frames
    mixer_.play(3, sound_.data(), 1, false);                  // less than a frame: nothing
    Samples first =
        reference(Samples(sound_.begin(), sound_.begin() + 6), reference(loud, Samples(12, 0), 96), 128);
    EXPECT_EQ(mix(6), first);  // summed in channel order, clipped where they overflow
    EXPECT_FALSE(mixer_.playing(2));
    EXPECT_FALSE(mixer_.playing(3));
    EXPECT_EQ(mix(6), reference(loud, Samples(12, 0), 96));  // the loop goes on alone
    mixer_.halt(-1);
    EXPECT_EQ(mix(3), Samples(6, 0));
    mixer_.setChannelCount(1);
    mixer_.play(2, sound_.data(), sound_.size(), false);  // a dropped channel ignores everything
    EXPECT_FALSE(mixer_.playing(2));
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
    Samples expect;
    for (float f : pf::audio::makeClipSamples("device test"))
        expect.push_back(static_cast<std::int16_t>(std::lround(std::clamp(f, -1.f, 1.f) * 32767.f)));
    auto src = pf::GameObject::create("SOUNDSOURCE")->addComponent<pf::AudioSource>();
    src->clip = "device test";
    src->setVolume(1);
    src->play();
    auto heard = [&] {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        Samples got(bytes.size() / 2);
        std::copy_n(bytes.data(), got.size() * 2, reinterpret_cast<char*>(got.data()));
        return std::search(got.begin(), got.end(), expect.begin(), expect.end()) != got.end();
    };
    bool found = false;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !found && std::chrono::steady_clock::now() < until;) {
        src->update();  // starts the clip once it is made
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        found = heard();
    }
    pf::audio::closeDevice();
    pf::resetWorld();
    std::filesystem::remove(file);
    EXPECT_TRUE(found) << "the clip never reached the device whole";
}

}  // namespace
