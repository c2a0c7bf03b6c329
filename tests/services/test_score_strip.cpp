/*
 * Tests the horizontal strip of friends' score tiles and the loader that feeds it, one frame at a
 * time. Each test starts from an empty world with fresh statics, to which the fixture adds the
 * strip; the two objects are reached through the static handles Strip::mee and Loader::obj. Tiles
 * are added and the strip is made live, then pointer events are injected and the page position,
 * flags and captured log are checked. Statics and input outlive a test, so they are reset both
 * before and after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/statics.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "scenes/service_objects.h"
#include "services/FBMainMenu.h"
#include "services/LevelTile.h"
#include "services/SliderControlHorizontal.h"
#include "services/parseScoreLoaderScript.h"

namespace {

using Strip = SliderControlHorizontal;
using Loader = parseScoreLoaderScript;

// The strip as a scene holds it, with n friends' tiles laid out gapBetween apart
// (what a friends' score source would make).
class ScoreStrip : public ::testing::Test {
  protected:
    std::unique_ptr<pf::log::Capture> log;
    pf::Vec2 onStrip{270, 490};  // a screen point over the strip at y 0.1

    void SetUp() override {
        pf::resetWorld();
        pf::input::reset();
        // Switched on first so that the creation test can tell that the strip turned it off.
        pf::input::setMultiTouch(true);
        app::resetStatics();
        pf::headless::install();
        log = std::make_unique<pf::log::Capture>();
        scenes::addScoreStrip();
        pf::step();
    }
    void TearDown() override {
        log.reset();
        pf::resetWorld();
        pf::input::reset();
        app::resetStatics();
    }
    Strip& strip() { return *Strip::mee; }
    float pageX() { return strip().sliderpage->transform().position().x; }
    // Parents the tiles to the strip, so they are found as its children; with a gap of 5 they sit
    // at x 0, 5, 10 and so on. totalButtons is left alone.
    void addTiles(int n) {
        for (int i = 0; i < n; ++i) {
            auto t = pf::GameObject::create("Tile" + std::to_string(i), &strip().gameObject());
            t->transform().setLocalPosition({static_cast<float>(i) * strip().gapBetween, 0, 0});
            t->addComponent<LevelTile>();
        }
    }
    // totalButtons has to be set before createStoredLevels, which works out the scroll bounds from
    // it and not from the tiles present.
    void makeLive(int n) {
        addTiles(n);
        strip().totalButtons = n;
        strip().createStoredLevels();
        pf::step();
    }
    // Each pointer helper injects one event and steps one frame, so successive calls are
    // successive frames and a move is measured against the frame before.
    void press(pf::Vec2 p) {
        pf::input::injectPointerDown(p);
        pf::step();
    }
    void moveTo(pf::Vec2 p) {
        pf::input::injectPointerMove(p);
        pf::step();
    }
    void releaseAt(pf::Vec2 p) {
        pf::input::injectPointerUp(p);
        pf::step();
    }
};

TEST_F(ScoreStrip, CreationTurnsMultiTouchOffAndLeavesTheStripNotLive) {
    ASSERT_TRUE(Strip::mee);
    EXPECT_FALSE(pf::input::multiTouch());
    ASSERT_TRUE(strip().ScrollerCollider);
    EXPECT_FALSE(strip().ScrollerCollider->gameObject().activeSelf());
    EXPECT_FALSE(strip().itemsCreated);
    EXPECT_FALSE(Strip::locks[0]);
    for (int i = 1; i < 16; ++i) EXPECT_TRUE(Strip::locks[static_cast<size_t>(i)]);
    ASSERT_TRUE(Loader::obj);
}

TEST_F(ScoreStrip, BoundsFollowTheTileCountAndTheStripSitsAtTheCallersHeight) {
    struct Case {
        int tiles;
        float min, max;
    };
    // The minimum fits 20 - 5 * tiles, capped at the maximum of 6: 10 tiles give -30, 3 give 5,
    // and 2 would give 10 and so end at 6, which leaves no room to scroll. No tiles are added
    // here, so the count alone decides.
    for (const Case c : {Case{10, -30, 6}, Case{3, 5, 6}, Case{2, 6, 6}, Case{0, 6, 6}}) {
        Strip::ScoreScrollerY = -1.6f;  // the level-complete page
        strip().totalButtons = c.tiles;
        strip().gapBetween = 5;
        strip().createStoredLevels();
        EXPECT_TRUE(strip().itemsCreated);
        EXPECT_FLOAT_EQ(strip().minXLimit, c.min) << c.tiles;
        EXPECT_FLOAT_EQ(strip().maxXLimit, c.max) << c.tiles;
        EXPECT_EQ(strip().itemArray.size(), static_cast<size_t>(c.tiles));
        EXPECT_EQ(strip().resultIndex, 0);
        EXPECT_FLOAT_EQ(strip().transform().position().x, c.max);
        EXPECT_FLOAT_EQ(strip().transform().position().y, -1.6f);
        EXPECT_TRUE(strip().ScrollerCollider->gameObject().activeSelf());
    }
    EXPECT_TRUE(log->contains("------- createStoredLevels totalButtons::10"));
    EXPECT_TRUE(log->contains("minXLimit-30"));
    EXPECT_TRUE(log->contains("maxXLimit6"));
}

TEST_F(ScoreStrip, ADragOfAHundredPixelsMovesThePageByOneWithinItsBounds) {
    makeLive(10);
    ASSERT_FLOAT_EQ(pageX(), 6);
    press(onStrip);
    EXPECT_TRUE(strip().mousedown);
    EXPECT_FLOAT_EQ(pageX(), 6);  // the press frame moves nothing
    moveTo({onStrip.x - 100, onStrip.y});
    EXPECT_NEAR(pageX(), 5.0f, 1e-4);
    moveTo({onStrip.x, onStrip.y});  // back right: never past 6
    // 400 pixels right of the press would be 10, so the bound holds the page at 6.
    moveTo({onStrip.x + 400, onStrip.y});
    EXPECT_FLOAT_EQ(pageX(), 6);
    moveTo({onStrip.x - 5000, onStrip.y});  // far left: never below -30
    EXPECT_FLOAT_EQ(pageX(), -30);
    releaseAt({onStrip.x - 5000, onStrip.y});
    EXPECT_FALSE(strip().mousedown);
}

TEST_F(ScoreStrip, AReleaseWhileMovingGlidesToTheBoundAndStaysFinite) {
    makeLive(10);
    press(onStrip);
    moveTo({onStrip.x - 100, onStrip.y});
    releaseAt({onStrip.x - 150, onStrip.y});  // still moving as it lets go
    // The page was at 5 before the last move, so the glide covers about 35 units in these ten
    // frames.
    pf::stepFrames(10);
    EXPECT_FLOAT_EQ(pageX(), -30);
    pf::stepFrames(600);  // ten seconds at rest on the bound
    EXPECT_FLOAT_EQ(pageX(), -30);
    EXPECT_TRUE(std::isfinite(strip().outspeed));
    // 36 is the whole span between the bounds, from -30 to 6.
    EXPECT_LE(std::fabs(strip().outspeed), 36.0f);

    // A release after a still frame leaves the page where it is.
    press(onStrip);
    moveTo({onStrip.x + 300, onStrip.y});
    const float x = pageX();
    EXPECT_NEAR(x, -27.0f, 1e-3);
    // A frame with no movement between the drag and the release, so there is no speed left to
    // glide on.
    moveTo({onStrip.x + 300, onStrip.y});
    releaseAt({onStrip.x + 300, onStrip.y});
    pf::stepFrames(30);
    EXPECT_NEAR(pageX(), x, 1e-3);
}

TEST_F(ScoreStrip, FewTilesCannotMoveAndPressesElsewhereStartNoDrag) {
    // Two tiles put both bounds at 6, so the drag and the release have nowhere to take the page.
    makeLive(2);
    press(onStrip);
    moveTo({onStrip.x - 300, onStrip.y});
    releaseAt({onStrip.x - 300, onStrip.y});
    pf::stepFrames(5);
    EXPECT_FLOAT_EQ(pageX(), 6);

    // Another tag under the pointer: no drag.
    strip().ScrollerCollider->gameObject().setTag("Untagged");
    press(onStrip);
    EXPECT_FALSE(strip().mousedown);
    releaseAt(onStrip);

    // Not live: no drag either.
    strip().ScrollerCollider->gameObject().setTag(Strip::kDragTag);
    strip().destroyObjects();
    // Switched on by hand so that the press has a collider to land on and only itemsCreated being
    // false can refuse the drag.
    strip().ScrollerCollider->gameObject().setActive(true);
    press(onStrip);
    EXPECT_FALSE(strip().mousedown);
}

TEST_F(ScoreStrip, ClearingRemovesTheTilesButNeverTheStripItself) {
    makeLive(4);
    // getComponentsInChildren counts the object itself too, so this one must be the single tile
    // left after the four children go.
    strip().gameObject().addComponent<LevelTile>();  // a tile component on the strip's own object
    // The drag is begun on purpose: clearing in the middle of it must also drop mousedown.
    press(onStrip);
    strip().destroyObjects();
    pf::step();
    EXPECT_TRUE(Strip::mee);
    EXPECT_TRUE(strip().gameObject().getComponentsInChildren<LevelTile>().size() == 1u);
    EXPECT_FALSE(strip().itemsCreated);
    EXPECT_FALSE(strip().mousedown);
    EXPECT_EQ(strip().totalButtons, 0);
    EXPECT_EQ(strip().resultIndex, -1);
    EXPECT_FLOAT_EQ(strip().minXLimit, 0);
    EXPECT_FLOAT_EQ(strip().maxXLimit, 0);
    EXPECT_FLOAT_EQ(strip().transform().position().x, 0);
    EXPECT_TRUE(strip().itemArray.empty());
    EXPECT_TRUE(log->contains("SliderControlHorizontal destroyObjects"));
}

TEST_F(ScoreStrip, HiddenStaysHiddenUntilScoresAreAskedForAgain) {
    auto& loader = *Loader::obj;
    loader.visibleList = true;
    // Kept by the loader through the hide; it becomes totalButtons when the strip is made live at
    // the end.
    loader.noOfItems = 10;
    makeLive(10);
    strip().HideMe();
    pf::step();
    EXPECT_TRUE(Strip::IsForcedHide);
    EXPECT_FALSE(loader.visibleList);
    EXPECT_FALSE(strip().ScrollerCollider->gameObject().activeSelf());
    EXPECT_TRUE(strip().gameObject().getComponentsInChildren<LevelTile>().empty());

    loader.createSlider();  // a delayed making live that was already on its way
    EXPECT_FALSE(strip().itemsCreated);

    addTiles(3);
    // Lifts the forced hide and records the level, and also clears whatever tiles are on the
    // strip, here the three just added.
    loader.getAllScoresFromParse(7);
    pf::step();
    EXPECT_FALSE(Strip::IsForcedHide);
    EXPECT_EQ(loader.LevelNo, 7);
    EXPECT_FALSE(strip().itemsCreated);  // allowed again, not made live
    EXPECT_TRUE(strip().gameObject().getComponentsInChildren<LevelTile>().empty());
    EXPECT_TRUE(log->contains("----- getAllScoresFromParse----missionNo:7AppFriends=0"));

    // The loader's own step makes it live on a later frame.
    loader.visibleList = true;
    // The first step takes the request and clears callSlider; the strip is checked as live only
    // after the second.
    loader.callSlider = true;
    pf::step();
    EXPECT_FALSE(loader.callSlider);
    EXPECT_TRUE(loader.visibleList);
    pf::step();
    EXPECT_TRUE(strip().itemsCreated);
    EXPECT_EQ(strip().levelNumber, 7);
    // This comes from noOfItems, not from the tiles: the strip has none at this point.
    EXPECT_EQ(strip().totalButtons, 10);
    EXPECT_TRUE(log->contains("creating sliderController:::10"));
}

TEST_F(ScoreStrip, AMarkerHidesTheStripAndTheCameraSwitches) {
    makeLive(5);
    pf::GameObject::create("Hider")->addComponent<HideFBScroller>();
    // Checked without a step in between, so the marker has to act while it is being added.
    EXPECT_TRUE(Strip::IsForcedHide);
    EXPECT_FALSE(strip().itemsCreated);

    EXPECT_TRUE(strip().IsScrollCameraActive());
    strip().IsScrollCameraActive(false);
    EXPECT_FALSE(strip().IsScrollCameraActive());
    strip().IsScrollCameraActive(true);
    EXPECT_TRUE(strip().IsScrollCameraActive());
}

TEST_F(ScoreStrip, WithoutTheStripTheLoaderWarnsOnce) {
    pf::destroy(Strip::mee->gameObject());
    pf::step();
    Loader::obj->noOfItems = 3;
    Loader::obj->createSlider();
    EXPECT_EQ(log->count("no \"LevelSlider\" strip"), 1);
    Loader::obj->getAllScoresFromParse(2);  // no strip: only the bookkeeping
    EXPECT_EQ(Loader::obj->LevelNo, 2);
    Loader::GetPlayersIDWithLevel();
    EXPECT_TRUE(log->contains("--- Getting Current Level FB Frnds Pos--- "));
}

TEST_F(ScoreStrip, FriendsWhoPlayComeFromTheHubAndTheMapListIsNoneUntilFilled) {
    FBMainMenu::AppFriendIds = {"1001", "1002", "1003"};
    Loader::obj->SetAppFriendsArray();
    ASSERT_TRUE(Loader::AppFriendsIDAry);
    EXPECT_EQ(*Loader::AppFriendsIDAry, FBMainMenu::AppFriendIds);
    EXPECT_TRUE(log->contains("found ParseFB frnds Count=3"));
    Loader::obj->getAllScoresFromParse(4);
    EXPECT_TRUE(log->contains("missionNo:4AppFriends=3"));
    for (const auto& l : log->lines())
        EXPECT_EQ(l.text.find("1002"), std::string::npos) << "no ids in the log";

    // Emptied so that the two lines counted next are from CurrentPlayingFriends alone.
    log->clear();
    EXPECT_FALSE(Loader::CurrentPlayingFriends());
    EXPECT_EQ(log->lines().size(), 2u);
    EXPECT_TRUE(log->contains("No Friends are playing this game"));
    Loader::currentPlayingFriends = std::vector<AppFriends>{AppFriends{7, "1001", ""}};
    ASSERT_TRUE(Loader::CurrentPlayingFriends());
    EXPECT_EQ(Loader::CurrentPlayingFriends()->front().CurrentLevel, 7);
}

}  // namespace
