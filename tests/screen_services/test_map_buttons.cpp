/*
 * Presses the level map's buttons by name and checks the page state, the saved settings and the
 * pictures that result. The fixture loads the real map scene on top of a fresh store, then sends
 * button names to the scene's dispatcher. Most checks read presGameState and prevGameState, the
 * pair that records which page is open and which came before, with 0 for the bare map. Time is
 * stepped by hand so that movements can finish before positions are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/LivesPage.h"
#include "economy/StoreManager.h"
#include "level_map/levelSelectionScript.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "screen_services/SETTINGUTILS.h"
#include "screen_services/UIResolutionSet.h"
#include "screen_services/buttonClickEvents.h"
#include "support/map_store.h"

namespace {

// The map's page buttons, pressed on the map scene.
class MapButtons : public FreshMapStore {
  protected:
    // The base set-up comes first because the map is loaded on top of it. The dispatcher is taken
    // from one button, yet it serves the names of all the buttons pressed here.
    void SetUp() override {
        FreshMapStore::SetUp();
        ASSERT_TRUE(pf::loadSceneNow("levelSelection"));
        pf::step();
        dispatcher = pf::find("settingsBtn")->getComponent<buttonClickEvents>();
    }
    void press(const std::string& name) { dispatcher->dispatch(name); }
    levelSelectionScript& map() { return *levelSelectionScript::lvlScrpt; }
    static float x(const char* name) { return pf::find(name)->transform().position().x; }
    pf::Ref<buttonClickEvents> dispatcher;
};

TEST_F(MapButtons, HeadUpButtonsActOnlyOnTheBareMap) {
    pf::log::Capture log;
    for (int state : {1, 5, 7, 8}) {
        for (const char* n : {"settingsBtn", "livesStrip", "freeLivesStrip", "homeBtn"}) {
            // Both values are written again before each press, so one failing button cannot spoil
            // the next check. The 3 differs from every state in the loop, so a press that copied
            // the current state into prevGameState would show.
            map().presGameState = state;
            map().prevGameState = 3;
            press(n);
            EXPECT_EQ(map().presGameState, state) << n << " at " << state;
            EXPECT_EQ(map().prevGameState, 3) << n << " at " << state;
        }
    }
    // A scene change asked for by homeBtn would take effect in these frames.
    pf::stepFrames(2);
    EXPECT_EQ(pf::currentSceneName(), "levelSelection");
    // Every press writes the dispatcher's line, also for names it does not know.
    press("nothingHere");
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.text == "map button pressed";
    // Four states times four buttons make 16 presses, and the unknown name adds one.
    EXPECT_EQ(lines, 17);
}

TEST_F(MapButtons, PagesOpenAndCloseThroughTheStateMachine) {
    struct Step {
        const char* button;
        int prev, pres;
    } road[] = {{"settingsBtn", 0, 1},    {"aboutBtn", 1, 2},
                {"aboutBackBtn", 2, 1},   {"helpBtn", 1, 7},
                {"helpCloseBtn", 7, 1},   {"optionsBackBtn", 1, 0},
                {"livesStrip", 0, 5},     {"getMoreLivesCloseBtn", 5, 0},
                {"freeLivesStrip", 0, 6}, {"freeLivesCloseBtn", 6, 0}};
    for (const auto& s : road) {
        press(s.button);
        EXPECT_EQ(map().prevGameState, s.prev) << s.button;
        EXPECT_EQ(map().presGameState, s.pres) << s.button;
        EXPECT_EQ(map().transparentBG->activeSelf(), s.pres != 0) << s.button;
        pf::stepSeconds(2.5);
    }
    // The options panel's back button always asks for 1 -> 0.
    map().presGameState = 5;
    press("optionsBackBtn");
    EXPECT_EQ(map().prevGameState, 1);
    EXPECT_EQ(map().presGameState, 0);
}

TEST_F(MapButtons, SwitchesSaveTheirSettingAndSwapTheirPictures) {
    press("settingsBtn");
    pf::stepSeconds(2.2);
    // The shown and hidden x positions, put through the same scaling as the screen layout.
    const float in = UIResolutionSet::newPosX(-14), out = UIResolutionSet::newPosX(-20);
    struct Case {
        const char* pressed;
        const char* key;
        int value;
        const char* partner;
    } cases[] = {{"soundOnBtn", "skey", 0, "soundOffBtn"},
                 {"soundOffBtn", "skey", 1, "soundOnBtn"},
                 {"musicOnBtn", "mkey", 0, "musicOffBtn"},
                 {"musicOffBtn", "mkey", 1, "musicOnBtn"},
                 {"hintsOnBtn", "hintsValue", 0, "hintsOffBtn"},
                 {"hintsOffBtn", "hintsValue", 1, "hintsOnBtn"},
                 {"notificationsOnBtn", "notificationValue", 0, "notificationsOffBtn"},
                 {"notificationsOffBtn", "notificationValue", 1, "notificationsOnBtn"}};
    for (const auto& c : cases) {
        press(c.pressed);
        pf::stepSeconds(1.1);
        // The fallback of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(pf::prefs::getInt(c.key, -1), c.value) << c.pressed;
        EXPECT_NEAR(x(c.pressed), out, 1e-3f) << c.pressed;
        EXPECT_NEAR(x(c.partner), in, 1e-3f) << c.pressed;
    }
    EXPECT_TRUE(SETTINGUTILS::sound);
    EXPECT_TRUE(SETTINGUTILS::music);
}

TEST_F(MapButtons, HelpPagesTurnToTheLastAndReopenAtTheFirst) {
    press("settingsBtn");
    press("helpBtn");
    pf::stepSeconds(1.8);
    auto picture = [&] { return map().helpInstObj->getComponent<pf::SpriteRenderer>()->sprite; };
    auto nextAlpha = [] { return pf::find("helpNextBtn")->getComponent<pf::SpriteRenderer>()->color.a; };
    EXPECT_EQ(picture(), "help_0");
    // Five presses from page 0 reach page 4 on the fourth; the fifth changes nothing, and the
    // half-transparent button marks the end.
    for (int i = 1; i <= 5; ++i) {
        press("helpNextBtn");
        pf::stepSeconds(0.4);
    }
    EXPECT_EQ(map().helpInstructionIndex, 4);
    EXPECT_EQ(picture(), "help_4");
    EXPECT_NEAR(nextAlpha(), 0.5f, 1e-3f);
    press("helpCloseBtn");
    pf::stepSeconds(1);
    press("helpBtn");
    pf::stepSeconds(0.1);
    EXPECT_EQ(map().helpInstructionIndex, 0);
    EXPECT_EQ(picture(), "help_0");
    EXPECT_NEAR(nextAlpha(), 1, 1e-3f);
}

TEST_F(MapButtons, TheFriendsButtonKeepsTheLivesPageOpen) {
    int opened = 0;
    // The hook is static and captures a local by reference, so it must be cleared before this test
    // returns.
    buttonClickEvents::services.openFriendsPopup = [&] { ++opened; };
    press("livesStrip");
    press("getMoreLivesConnectBtn");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(map().presGameState, 5);
    // A refill the coins cannot pay leaves the page open as well.
    pf::prefs::setInt("GameLifes", 1);
    pf::prefs::setInt(StoreManager::KEY_COINS, 10);
    // This strip is pressed through its own component, not through the dispatcher.
    pf::find("purchaseLivesStrip")->getComponent<RefillLives>()->onPointerDown();
    EXPECT_EQ(pf::prefs::getInt("GameLifes", -1), 1);
    EXPECT_EQ(map().presGameState, 5);
    buttonClickEvents::services = {};
}

}  // namespace
