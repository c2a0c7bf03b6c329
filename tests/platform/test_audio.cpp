#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio.h"
#include "platform/core.h"
#include "platform/log.h"

namespace {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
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
    src_->clip = "match_1";
    float len = src_->clipLength();
    ASSERT_GT(len, 0.1f);
    src_->play(1000);                // about 23 ms, as every caller passes
    EXPECT_TRUE(src_->isPlaying());  // a pending delay counts as playing
    pf::stepSeconds(len);
    EXPECT_TRUE(src_->isPlaying());  // the delay pushed the end back
    pf::stepSeconds(0.05);
    EXPECT_FALSE(src_->isPlaying());
    EXPECT_EQ(actions(), std::vector<std::string>{"play:match_1"});
    EXPECT_EQ(pf::audio::events().front().source, "SOUNDSOURCE");
}

TEST_F(AudioTest, PlayOnceSoundsOverAPlayingClipWithoutCuttingIt) {
    src_->clip = "music_menu";
    src_->loop = true;
    src_->play();
    pf::stepFrames(2);
    src_->playOneShot("click");
    src_->playOneShot("click");  // two at once overlap too
    pf::stepSeconds(1);
    EXPECT_TRUE(src_->isPlaying());
    EXPECT_EQ(actions(), (std::vector<std::string>{"play:music_menu", "playOnce:click", "playOnce:click"}));

    // A one-shot alone keeps the source busy for the clip's length.
    auto other = pf::GameObject::create("Pool1")->addComponent<pf::AudioSource>();
    other->playOneShot("coin");
    EXPECT_TRUE(other->isPlaying());
    pf::stepSeconds(pf::audio::clipLength("coin") + 0.02);
    EXPECT_FALSE(other->isPlaying());
    // Play cuts off what plays: it starts over.
    src_->play();
    EXPECT_EQ(pf::audio::countEvents("play", "music_menu"), 2);
}

TEST_F(AudioTest, PauseAndResumeKeepThePosition) {
    src_->clip = "win";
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
    EXPECT_EQ(actions(), (std::vector<std::string>{"play:win", "pause:win", "resume:win"}));

    // A different clip after a pause starts from the beginning instead.
    src_->play();
    pf::stepSeconds(0.2);
    src_->pause();
    src_->clip = "lose";
    src_->play();
    EXPECT_EQ(pf::audio::events().back().action, "play");
    EXPECT_FALSE(src_->isPaused());
}

TEST_F(AudioTest, DisabledSourcesAreSilentAndStopWhatTheyPlay) {
    src_->clip = "music_level";
    src_->loop = true;
    src_->play();
    src_->setEnabled(false);
    EXPECT_FALSE(src_->isPlaying());
    src_->play();
    src_->playOneShot("pop");
    EXPECT_EQ(actions(), (std::vector<std::string>{"play:music_level", "stop:music_level",
                                                   "refused:music_level", "refused:pop"}));
    src_->setEnabled(true);
    src_->setMute(true);  // muted still plays, silently
    src_->play();
    EXPECT_TRUE(src_->isPlaying());
    pf::audio::setListenerVolume(2);
    EXPECT_EQ(pf::audio::listenerVolume(), 1);
}

TEST_F(AudioTest, EveryClipIsSynthesizedAndUnknownNamesBlipOnce) {
    for (const auto& n : pf::audio::clipNames()) {
        const auto& s = pf::audio::clipSamples(n);
        ASSERT_FALSE(s.empty()) << n;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << n << " is silent";
        EXPECT_LE(peak, 1.0f) << n << " clips";
    }
    EXPECT_GT(pf::audio::clipLength("music_menu"), 10);
    EXPECT_GT(pf::audio::clipLength("music_level"), 10);
    pf::log::Capture logs;
    EXPECT_GT(pf::audio::clipLength("no_such_clip"), 0);
    pf::audio::clipLength("no_such_clip");
    EXPECT_EQ(logs.count("no_such_clip"), 1);
}

}  // namespace
