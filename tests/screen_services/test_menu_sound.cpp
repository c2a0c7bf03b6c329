/*
 * Checks the menu's sound player, its saved sound and music switches, and the button that mutes
 * the listener. The tests build a player with five sources, ask it to play clips by index, and
 * count the "play" events that the audio layer logs. The switches live in the preferences under
 * "skey" and "mkey" and are mirrored in SETTINGUTILS, so a test that wants them off must store
 * them before it builds the player. Preferences are held in memory and opened anew for each test.
 */
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "screen_services/RPlayer.h"
#include "screen_services/SETTINGUTILS.h"

namespace {

class MenuSound : public ::testing::Test {
  protected:
    // Listener volume and mute1 are global and outlive the world, so they are put back both here
    // and in TearDown.
    void SetUp() override {
        pf::resetWorld();
        ASSERT_TRUE(pf::prefs::open(":memory:"));
        pf::audio::clearEvents();
        pf::audio::setListenerVolume(1.0f);
        mute::mute1 = false;
    }
    void TearDown() override {
        pf::resetWorld();
        pf::prefs::close();
        pf::audio::setListenerVolume(1.0f);
        mute::mute1 = false;
    }

    // A player as a scene lays it out: five sources on child objects.
    pf::Ref<RPlayer> makePlayer(bool playMusic = true) {
        // RPlayer is added before its sources and clip lists are filled in, yet its music has
        // already started when this function returns. Set-up therefore has to wait for the batch,
        // which ends with the function.
        pf::BuildBatch batch;
        auto g = pf::GameObject::create("RPlayer");
        auto source = [&](const char* name) {
            return pf::GameObject::create(name, g.get())->addComponent<pf::AudioSource>();
        };
        auto p = g->addComponent<RPlayer>();
        p->MUSICSOURCE = source("Music");
        p->SOUNDSOURCE = source("Sound1");
        p->SOURCE3 = source("Sound3");
        p->SOURCE4 = source("Sound4");
        p->SOURCE5 = source("Sound5");
        p->bg_music_clip = "music_menu";
        p->soundclips = {"click", "star_1"};
        p->source3clips = {"combo"};
        p->source4clips = {"win", "pop"};
        p->source5clips = {"click", "hint"};
        p->PlayMusicDefault = playMusic;
        return p;
    }
    // Counts since SetUp, not since the last call, so later expectations in a test include earlier
    // plays.
    static int plays(std::string_view clip) { return pf::audio::countEvents("play", clip); }
};

TEST_F(MenuSound, MissingSettingsMeanOnAndAreSaved) {
    auto p = makePlayer();
    // The store starts empty, so a 1 here was written by the player's set-up; -1 would mean that
    // nothing was saved.
    EXPECT_EQ(pf::prefs::getInt("skey", -1), 1);
    EXPECT_EQ(pf::prefs::getInt("mkey", -1), 1);
    EXPECT_TRUE(SETTINGUTILS::sound);
    EXPECT_TRUE(SETTINGUTILS::music);
    EXPECT_EQ(plays("music_menu"), 1);
    EXPECT_TRUE(p->MUSICSOURCE->loop);
    p->PlayClip(1, RPlayer::kDelay);
    EXPECT_EQ(plays("star_1"), 1);
}

TEST_F(MenuSound, SavedOffSilencesAndAnyValueButOneIsOff) {
    pf::prefs::setInt("skey", 0);
    // 1 alone means on, so 2 silences the music just as 0 silences the effects.
    pf::prefs::setInt("mkey", 2);
    auto p = makePlayer();
    EXPECT_TRUE(p->ismutesound);
    EXPECT_TRUE(p->ismutemusic);
    EXPECT_EQ(plays("music_menu"), 0);
    pf::log::Capture log;
    p->PlaySource5Clip(0, RPlayer::kDelay);
    p->PlaySource4Clip(0, RPlayer::kDelay);
    EXPECT_EQ(plays("click"), 0);
    EXPECT_EQ(plays("win"), 0);
    // The index guard comes before the switch.
    p->PlayClip(2, RPlayer::kDelay);
    EXPECT_EQ(log.count("NOT ENOUGH CLIPS IN ARRAY.."), 1);
    // Written on every button press: a debug line, off unless debug lines are on.
    EXPECT_EQ(log.count("--call playsource5clip"), 0);
    pf::log::setDebug(true);
    p->PlaySource5Clip(0, RPlayer::kDelay);
    // The debug switch is global, so it is turned off again before anything else can write.
    pf::log::setDebug(false);
    EXPECT_EQ(log.count("--call playsource5clip"), 1);
}

// A switch holding text or a damaged value is as good as missing: on, and written 1,
// with a line naming it; a missing switch is written without one.
TEST_F(MenuSound, SwitchesHoldingNoIntegerReadAsOn) {
    // Even the text "1" counts as damaged, because it was stored as a string.
    for (const char* text : {"off", "", "1"}) {
        SCOPED_TRACE(text);
        pf::prefs::setString("skey", text);
        pf::prefs::setString("mkey", text);
        pf::log::Capture cap;
        SETTINGUTILS::GetSaved_SoundStatus();
        SETTINGUTILS::GetSaved_MusicStatus();
        // The first read has already replaced the text with the integer 1, so this second read
        // finds nothing wrong and the line is still counted once.
        SETTINGUTILS::GetSaved_SoundStatus();
        EXPECT_TRUE(SETTINGUTILS::sound);
        EXPECT_TRUE(SETTINGUTILS::music);
        EXPECT_EQ(pf::prefs::findInt("skey"), 1);
        EXPECT_EQ(pf::prefs::findInt("mkey"), 1);
        EXPECT_EQ(cap.count("\"skey\" holds no integer"), 1);
        EXPECT_EQ(cap.count("\"mkey\" holds no integer"), 1);
    }
    pf::prefs::deleteKey("skey");
    pf::log::Capture cap;
    SETTINGUTILS::GetSaved_SoundStatus();
    EXPECT_EQ(pf::prefs::findInt("skey"), 1);
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(MenuSound, ChannelFourNeverInterruptsItselfAndTheOthersCutOff) {
    auto p = makePlayer(false);
    p->PlaySource4Clip(0, RPlayer::kDelay);
    // "win" is still playing, so this request is dropped rather than queued, and the source keeps
    // its clip.
    p->PlaySource4Clip(1, RPlayer::kDelay);
    EXPECT_EQ(plays("win"), 1);
    EXPECT_EQ(plays("pop"), 0);
    EXPECT_EQ(p->SOURCE4->clip, "win");

    p->PlaySource5Clip(0, RPlayer::kDelay);
    // Here the second request wins: both clips log a play, and the source ends up holding "hint".
    p->PlaySource5Clip(1, RPlayer::kDelay);
    EXPECT_EQ(plays("click"), 1);
    EXPECT_EQ(plays("hint"), 1);
    EXPECT_EQ(p->SOURCE5->clip, "hint");

    pf::log::Capture log;
    p->PlaySource3Clip(1, RPlayer::kDelay);  // one past the end
    p->PlaySource3Clip(-1, RPlayer::kDelay);
    EXPECT_EQ(log.count("NOT ENOUGH CLIPS IN ARRAY.."), 2);
    EXPECT_EQ(plays("combo"), 0);
}

TEST_F(MenuSound, SwitchingEffectsAndMusic) {
    auto p = makePlayer();
    // The effect sources are disabled as components while the music source is left alone, so the
    // two switches work independently.
    p->DisableSounds();
    EXPECT_FALSE(p->SOUNDSOURCE->enabled());
    EXPECT_FALSE(p->SOURCE5->enabled());
    EXPECT_TRUE(p->MUSICSOURCE->enabled());
    p->PlayClip(0, RPlayer::kDelay);
    EXPECT_EQ(plays("click"), 0);
    p->EnableSounds();
    p->PlayClip(0, RPlayer::kDelay);
    EXPECT_EQ(plays("click"), 1);

    p->DisableMusic();
    EXPECT_FALSE(p->MUSICSOURCE->isPlaying());
    p->StopBgM();  // nothing to stop while off
    // While music is off this request plays nothing, so the count stays at the 1 from set-up.
    p->PlayBgM(true);
    EXPECT_EQ(plays("music_menu"), 1);
    p->EnableMusic();  // back from the beginning, looping
    EXPECT_EQ(plays("music_menu"), 2);
    EXPECT_TRUE(p->MUSICSOURCE->loop);
    EXPECT_TRUE(p->MUSICSOURCE->isPlaying());
}

TEST_F(MenuSound, ScenesWithoutAPlayerStayQuiet) {
    EXPECT_FALSE(RPlayer::obj);
    // With no player, obj is empty and both helpers return without an event.
    RPlayer::PlayClickIfAny();
    RPlayer::PlayClipIfAny(0);
    EXPECT_TRUE(pf::audio::events().empty());
    auto p = makePlayer(false);
    RPlayer::PlayClickIfAny();
    // "click" is first in both soundclips and source5clips, so this count does not tell which
    // source played it.
    EXPECT_EQ(plays("click"), 1);
}

TEST_F(MenuSound, MuteTogglesTheListener) {
    auto g = pf::GameObject::create("MuteBtn");
    auto onIcon = pf::GameObject::create("MuteIcon");
    auto offIcon = pf::GameObject::create("UnMuteIcon");
    auto m = g->addComponent<mute>();
    m->Mute = onIcon;
    m->UnMute = offIcon;
    pf::step();
    EXPECT_FALSE(onIcon->activeSelf());
    EXPECT_TRUE(offIcon->activeSelf());
    m->onPointerDown();
    EXPECT_EQ(pf::audio::listenerVolume(), 0.0f);
    // The press changes the volume at once, but the icons follow in the next frame, so they are
    // checked after a step.
    pf::step();
    EXPECT_TRUE(onIcon->activeSelf());
    EXPECT_FALSE(offIcon->activeSelf());
    m->onPointerDown();
    pf::step();
    EXPECT_EQ(pf::audio::listenerVolume(), 1.0f);
}

}  // namespace
