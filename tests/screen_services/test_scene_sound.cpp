/*
 * Checks the scene sound players and the hover effect. SoundManager plays one-shot clips through a
 * pool of sources that grows when all are busy, BGSoundManager loops one clip, and
 * LoopSoundManager can pause a loop and pick it up again. Each is reached through a static
 * Instance, so the fixture resets those statics along with the world. Results are read from the
 * sources themselves and from the audio event log.
 */
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "screen_services/BGSoundManager.h"
#include "screen_services/HoverEffect.h"
#include "screen_services/LoopSoundManager.h"
#include "screen_services/SoundManager.h"

namespace {

class SceneSound : public ::testing::Test {
  protected:
    // The statics would otherwise carry a player from one test into the next. The event log is
    // emptied too, as the tests count from zero.
    void SetUp() override {
        pf::resetWorld();
        SoundManager::resetStatics();
        BGSoundManager::resetStatics();
        LoopSoundManager::resetStatics();
        pf::audio::clearEvents();
        pf::registerScene("SoundA", 90, [] {});
        pf::registerScene("SoundB", 91, [] { pf::GameObject::create("BG")->addComponent<BGSoundManager>(); });
    }
    void TearDown() override {
        pf::resetWorld();
        SoundManager::resetStatics();
        BGSoundManager::resetStatics();
        LoopSoundManager::resetStatics();
    }
    // Gives the source names in the order the events were logged, which shows which pool member
    // served each request.
    static std::vector<std::string> sourcesOf(std::string_view action) {
        std::vector<std::string> out;
        for (const auto& e : pf::audio::events())
            if (e.action == action) out.push_back(e.source);
        return out;
    }
};

TEST_F(SceneSound, PoolGrowsWithOverlapsAndReusesFreeSources) {
    auto m = SoundManager::Instance();
    ASSERT_TRUE(m.alive());
    EXPECT_EQ(m->gameObject().name(), "SoundManager");
    EXPECT_TRUE(m->gameObject().keptAcrossLoads());
    EXPECT_EQ(SoundManager::Instance().get(), m.get());  // cached

    pf::log::Capture logs;
    // The pool starts empty, so this first call already has to create a source.
    m->PlayAudioClip("click");
    m->PlayAudioClip("pop");  // same frame: the first source is busy
    ASSERT_EQ(m->AudioSources.size(), 2u);
    EXPECT_EQ(m->AudioSources[0]->gameObject().name(), "AudioSource1");
    EXPECT_EQ(m->AudioSources[1]->gameObject().name(), "AudioSource2");
    EXPECT_EQ(m->AudioSources[0]->source->volume(), 0.6f);
    EXPECT_TRUE(m->AudioSources[0]->isPlayingClip);
    EXPECT_EQ(logs.count("Creating new AudioSource"), 2);

    // Waits out the longer of the two clips plus a margin, so that both sources are free again.
    pf::stepSeconds(std::max(pf::audio::clipLength("click"), pf::audio::clipLength("pop")) + 0.1);
    EXPECT_FALSE(m->AudioSources[0]->isPlayingClip);
    EXPECT_FALSE(m->AudioSources[1]->isPlayingClip);
    // With both free, the search settles on AudioSource1 and the pool stays at two.
    m->PlayAudioClip("coin");
    EXPECT_EQ(m->AudioSources.size(), 2u);
    EXPECT_EQ(sourcesOf("playOnce"),
              (std::vector<std::string>{"AudioSource1", "AudioSource2", "AudioSource1"}));

    // The pool survives a scene change with its manager.
    pf::loadSceneNow("SoundA");
    EXPECT_TRUE(SoundManager::Instance().get() == m.get());
}

TEST_F(SceneSound, MissingClipsPlayNothing) {
    auto m = SoundManager::Instance();
    m->Clips = {"click"};
    pf::log::Capture logs;
    m->PlayAudioClip("");
    m->PlayAudioClip(1);
    m->PlayAudioClip(-1);
    // Three calls are refused but one line is written, so not every refusal is logged. None of
    // them adds a source to the pool.
    EXPECT_EQ(logs.count("SoundClip not given CHECK"), 1);
    EXPECT_TRUE(m->AudioSources.empty());
    m->PlayAudioClip(0);
    EXPECT_EQ(pf::audio::countEvents("playOnce", "click"), 1);
}

TEST_F(SceneSound, VolumeAndMuteReachEverySourceThatListens) {
    auto m = SoundManager::Instance();
    EXPECT_FALSE(m->IsMute());  // empty pool
    // The value is not remembered either: sources made afterwards start at the default 0.6.
    m->SetVolume(80);           // no subscribers: nothing happens
    m->PlayAudioClip("click");
    m->PlayAudioClip("pop");
    // Volumes are given in percent, so 50 becomes 0.5 on the source.
    m->SetVolume(50);
    for (auto& s : m->AudioSources) EXPECT_FLOAT_EQ(s->source->volume(), 0.5f);
    m->PlayAudioClip("coin");  // both busy: a new source at the default volume
    ASSERT_EQ(m->AudioSources.size(), 3u);
    EXPECT_FLOAT_EQ(m->AudioSources[2]->source->volume(), 0.6f);

    m->SetIsMute(true);
    EXPECT_TRUE(m->IsMute());
    // Being inactive, this source misses the unmute that follows and keeps its old mute value.
    m->AudioSources[1]->gameObject().setActive(false);  // a disabled source stops listening
    m->SetIsMute(false);
    EXPECT_FALSE(m->AudioSources[0]->source->mute());
    EXPECT_TRUE(m->AudioSources[1]->source->mute());
    // A source made while the pool is muted starts muted.
    m->SetIsMute(true);
    pf::stepSeconds(3);
    // The clips have ended by now, so the flags are set by hand to make every source look busy and
    // force a fourth one.
    for (auto& s : m->AudioSources) s->isPlayingClip = true;
    m->PlayAudioClip("tick");
    ASSERT_EQ(m->AudioSources.size(), 4u);
    EXPECT_TRUE(m->AudioSources[3]->source->mute());
}

TEST_F(SceneSound, KeptPlayersAreNotDuplicatedByReloads) {
    pf::loadSceneNow("SoundB");
    auto first = BGSoundManager::Instance();
    first->PlayAudioClip("music_menu");
    EXPECT_TRUE(first->gameObject().keptAcrossLoads());
    // Loading the scene again builds a second BG object beside the kept one; the step lets its
    // destruction finish.
    pf::loadSceneNow("SoundB");  // its copy destroys itself
    pf::step();
    EXPECT_EQ(pf::findObjectsOfType<BGSoundManager>().size(), 1u);
    EXPECT_EQ(BGSoundManager::Instance().get(), first.get());

    auto m = SoundManager::Instance();
    // The same rule holds for a player added by hand: the first stays and the newcomer goes.
    auto second = pf::GameObject::create("Another")->addComponent<SoundManager>();
    pf::step();
    EXPECT_FALSE(second.alive());
    EXPECT_TRUE(m.alive());
}

TEST_F(SceneSound, BackgroundPlayerLoopsOneClip) {
    auto bg = BGSoundManager::Instance();
    EXPECT_EQ(bg->gameObject().name(), "BGSoundManager");
    auto src = bg->getComponent<pf::AudioSource>();
    ASSERT_TRUE(src.alive());
    bg->PlayAudioClip("music_menu");
    // There is a single source, so the second clip replaces the first instead of playing beside
    // it.
    bg->PlayAudioClip("music_level");
    EXPECT_TRUE(src->loop);
    EXPECT_EQ(src->clip, "music_level");
    EXPECT_TRUE(src->isPlaying());
    bg->SetVolume(25);
    EXPECT_FLOAT_EQ(src->volume(), 0.25f);
    bg->SetIsMute(true);
    EXPECT_TRUE(bg->IsMute());
    bg->StopPlaying();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SceneSound, LoopPlayerPausesAndPicksUpWhereItStopped) {
    auto loop = LoopSoundManager::Instance();
    auto src = loop->source();
    ASSERT_TRUE(src.alive());
    EXPECT_TRUE(src->loop);
    // Unlike the other two players, this one ends with its scene.
    EXPECT_FALSE(loop->gameObject().keptAcrossLoads());

    loop->Playclip("music_menu");
    pf::stepSeconds(0.5);
    loop->Pause();
    EXPECT_TRUE(loop->isPauseCalled);
    // The pause flag decides here, and resuming clears it, so a later call can start a new clip.
    loop->Playclip("music_level");  // resumes the paused clip, ignores the new one
    EXPECT_FALSE(loop->isPauseCalled);
    EXPECT_EQ(src->clip, "music_menu");
    EXPECT_EQ(pf::audio::countEvents("resume", "music_menu"), 1);

    // Stopping, unlike pausing, leaves nothing to resume.
    loop->Stop();
    loop->Playclip("music_level");  // after a stop: the new clip from its start
    EXPECT_EQ(src->clip, "music_level");
    EXPECT_EQ(pf::audio::countEvents("play", "music_level"), 1);

    loop->Pause();
    loop->Resume();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(pf::audio::countEvents("resume", "music_level"), 1);
    loop->Playclip("");  // no clip: it only stops
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SceneSound, HoverSwapsSpritesOnlyWhenGiven) {
    pf::headless::install();
    pf::input::reset();
    // Screen size and camera are fixed so that object positions map to known pointer positions.
    // The two objects stand 1.5 to either side of the centre, so the pointer is over one at a
    // time, and their colliders let it find them.
    pf::setScreenSize(540, 960);
    auto cam = pf::GameObject::create("Cam");
    cam->addComponent<pf::Camera>();
    cam->transform().setPosition({0, 0, -10});
    auto button = pf::GameObject::create("Button");
    auto sr = button->addComponent<pf::SpriteRenderer>();
    sr->sprite = "button_green";
    button->transform().setPosition({-1.5f, 0, 0});
    button->addComponent<pf::BoxCollider>();
    auto bare = pf::GameObject::create("Bare");
    bare->transform().setPosition({1.5f, 0, 0});
    auto bareSprite = bare->addComponent<pf::SpriteRenderer>();
    bareSprite->sprite = "button_blue";
    bare->addComponent<pf::BoxCollider>();
    // No textures are set on this effect, so hovering must leave its sprite alone.
    bare->addComponent<HoverEffect>();
    auto h = button->addComponent<HoverEffect>();
    h->HoverTexture = "button_green_hover";
    h->NormalTexxture = "button_green";

    ASSERT_TRUE(pf::input::moveToObject("Button"));
    pf::step();
    EXPECT_EQ(sr->sprite, "button_green_hover");
    // A single move tests both sides: Button is left and gets its normal sprite back, while Bare
    // is entered and keeps its own.
    ASSERT_TRUE(pf::input::moveToObject("Bare"));
    pf::step();
    EXPECT_EQ(sr->sprite, "button_green");
    EXPECT_EQ(bareSprite->sprite, "button_blue");
    // Pointer state is global, so it is cleared for the tests that follow.
    pf::input::reset();
}

}  // namespace
