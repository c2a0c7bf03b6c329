#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/synth.h"

namespace {

// The tests' own clips: the platform knows no game sounds.
void addTestClips() {
    using pf::synth::Buffer;
    auto beep = [](float seconds, float hz) {
        return pf::audio::ClipRecipe{
            seconds, [seconds, hz](Buffer& b) { pf::synth::tone(b, 0, seconds, hz, hz, 0.3f); }};
    };
    pf::audio::addClipRecipe("short", beep(0.2f, 880));
    pf::audio::addClipRecipe("medium", beep(0.5f, 660));
    pf::audio::addClipRecipe("long", beep(2, 440));
    // A loop that keeps the level its recipe made.
    pf::audio::addClipRecipe(
        "bed", {12, [](Buffer& b) { pf::synth::tone(b, 11.9f, 0.3f, 220, 220, 0.2f); }, true, std::nanf("")});
    auto quiet = beep(0.2f, 880);
    quiet.peakDb = -20;
    pf::audio::addClipRecipe("quiet", quiet);
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        addTestClips();
        pf::audio::clearEvents();
        pf::audio::setListenerVolume(1);
        src_ = pf::GameObject::create("SOUNDSOURCE")->addComponent<pf::AudioSource>();
    }
    void TearDown() override {
        pf::resetWorld();
        pf::audio::clearEvents();
    }
    // Actions logged so far, in order.
    static std::vector<std::string> actions() {
        std::vector<std::string> out;
        for (const auto& e : pf::audio::events()) out.push_back(e.action + ":" + e.clip);
        return out;
    }
    pf::Ref<pf::AudioSource> src_;
};

TEST_F(AudioTest, PlayRunsForTheClipLengthAfterItsDelay) {
    src_->clip = "medium";
    float len = src_->clipLength();
    ASSERT_GT(len, 0.1f);
    src_->play(1000);                // about 23 ms, as every caller passes
    EXPECT_TRUE(src_->isPlaying());  // a pending delay counts as playing
    pf::stepSeconds(len);
    EXPECT_TRUE(src_->isPlaying());  // the delay pushed the end back
    pf::stepSeconds(0.05);
    EXPECT_FALSE(src_->isPlaying());
    EXPECT_EQ(actions(), std::vector<std::string>{"play:medium"});
    EXPECT_EQ(pf::audio::events().front().source, "SOUNDSOURCE");
}

TEST_F(AudioTest, PlayOnceSoundsOverAPlayingClipWithoutCuttingIt) {
    src_->clip = "bed";
    src_->loop = true;
    src_->play();
    pf::stepFrames(2);
    src_->playOneShot("short");
    src_->playOneShot("short");  // two at once overlap too
    pf::stepSeconds(1);
    EXPECT_TRUE(src_->isPlaying());
    EXPECT_EQ(actions(), (std::vector<std::string>{"play:bed", "playOnce:short", "playOnce:short"}));

    // A one-shot alone keeps the source busy for the clip's length.
    auto other = pf::GameObject::create("Pool1")->addComponent<pf::AudioSource>();
    other->playOneShot("medium");
    EXPECT_TRUE(other->isPlaying());
    pf::stepSeconds(pf::audio::clipLength("medium") + 0.02);
    EXPECT_FALSE(other->isPlaying());
    // Play cuts off what plays: it starts over.
    src_->play();
    EXPECT_EQ(pf::audio::countEvents("play", "bed"), 2);
}

TEST_F(AudioTest, PauseAndResumeKeepThePosition) {
    src_->clip = "long";
    float len = src_->clipLength();
    src_->play();
    pf::stepSeconds(0.5);
    src_->pause();
    EXPECT_FALSE(src_->isPlaying());
    EXPECT_TRUE(src_->isPaused());
    pf::stepSeconds(5);  // time passes while paused
    src_->play();        // play on a paused clip resumes it
    EXPECT_TRUE(src_->isPlaying());
    pf::stepSeconds(len - 0.5 - 0.1);
    EXPECT_TRUE(src_->isPlaying());
    pf::stepSeconds(0.2);
    EXPECT_FALSE(src_->isPlaying());
    EXPECT_EQ(actions(), (std::vector<std::string>{"play:long", "pause:long", "resume:long"}));

    // A different clip after a pause starts from the beginning instead.
    src_->play();
    pf::stepSeconds(0.2);
    src_->pause();
    src_->clip = "short";
    src_->play();
    EXPECT_EQ(pf::audio::events().back().action, "play");
    EXPECT_FALSE(src_->isPaused());
}

TEST_F(AudioTest, DisabledSourcesAreSilentAndStopWhatTheyPlay) {
    src_->clip = "bed";
    src_->loop = true;
    src_->play();
    src_->setEnabled(false);
    EXPECT_FALSE(src_->isPlaying());
    src_->play();
    src_->playOneShot("short");
    EXPECT_EQ(actions(), (std::vector<std::string>{"play:bed", "stop:bed", "refused:bed", "refused:short"}));
    src_->setEnabled(true);
    src_->setMute(true);  // muted still plays, silently
    src_->play();
    EXPECT_TRUE(src_->isPlaying());
    pf::audio::setListenerVolume(2);
    EXPECT_EQ(pf::audio::listenerVolume(), 1);
}

TEST_F(AudioTest, ClipsAreMadeFromTheirRecipesAndUnknownNamesBlipOnce) {
    EXPECT_TRUE(pf::audio::hasClip("short"));
    // A clip's length is known before it is made.
    int made = 0;
    pf::audio::addClipRecipe("counted", {0.25f, [&made](pf::synth::Buffer&) { ++made; }});
    EXPECT_NEAR(pf::audio::clipLength("counted"), 0.25f, 1e-4);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(pf::audio::makeClipSamples("counted").size(), 2u * 11025);
    EXPECT_EQ(made, 1);
    EXPECT_NEAR(pf::audio::clipLength("long"), 2, 1e-3);
    auto peak = [](const std::string& n) {
        float m = 0;
        for (float v : pf::audio::clipSamples(n)) m = std::max(m, std::fabs(v));
        return m;
    };
    EXPECT_NEAR(peak("short"), 0.5f, 1e-2);  // each clip at its recipe's level
    EXPECT_NEAR(peak("quiet"), 0.1f, 1e-3);
    EXPECT_GT(peak("bed"), 0.1f);  // or at its own
    EXPECT_LT(peak("bed"), 0.25f);
    // The tone runs over the end of the loop and wraps to its start.
    const auto& bed = pf::audio::clipSamples("bed");
    float head = 0;
    for (size_t i = 0; i < 2 * 4410; ++i) head = std::max(head, std::fabs(bed[i]));
    EXPECT_GT(head, 0.01f);
    // A replaced recipe makes the clip again.
    pf::audio::addClipRecipe("short", {1, [](pf::synth::Buffer&) {}});
    EXPECT_NEAR(pf::audio::clipLength("short"), 1, 1e-3);
    pf::log::Capture logs;
    EXPECT_GT(pf::audio::clipLength("no_such_clip"), 0);
    pf::audio::clipLength("no_such_clip");
    EXPECT_EQ(logs.count("no_such_clip"), 1);
}

}  // namespace
