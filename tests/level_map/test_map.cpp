#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/bootstrap.h"
#include "app/statics.h"
#include "economy/CountTimer.h"
#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "front_end/loadState.h"
#include "level_map/LController.h"
#include "level_map/LevelStart.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_map/levelSelectionGroup.h"
#include "level_map/levelSelectionScript.h"
#include "level_screens/QuitBoard.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "scenes/scenes.h"
#include "screen_services/SETTINGUTILS.h"
#include "screen_services/UIResolutionSet.h"
#include "screen_services/onMouseDownFun.h"
#include "support/map_store.h"

namespace {

// The map scene over our level file (64 levels), on a fresh store.
class Map : public FreshMapStore {
  protected:
    // Loads the map with the store as the test set it and lets it start.
    void open(int levelCount = -1) {
        if (levelCount >= 0) {
            // The level count as the level file would report it, before the map builds.
            ASSERT_TRUE(levelstart::ensureLevelData());
            LController::totallevels = levelCount;
        }
        ASSERT_TRUE(pf::loadSceneNow("levelSelection"));
        pf::step();
    }
    static pf::Ref<pf::GameObject> obj(const std::string& name) { return pf::findIncludingInactive(name); }
    static pf::Ref<LoadThisLevel> nodeOf(int level) {
        auto n = obj("lvl" + std::to_string(level));
        return n ? n->child(4)->getComponent<LoadThisLevel>() : pf::Ref<LoadThisLevel>{};
    }
    static levelSelectionScript& map() { return *levelSelectionScript::lvlScrpt; }
    static std::string textOf(const std::string& name) {
        auto g = obj(name);
        auto t = g ? g->getComponent<pf::TextLabel>() : pf::Ref<pf::TextLabel>{};
        return t ? t->text : "<none>";
    }
    static float M() { return UIResolutionSet::Multiplier; }
};

TEST_F(Map, BuildsOneNodePerLevelAndOnlyTheFirstIsOpenOnAFreshStore) {
    open();
    auto* group = pf::findObjectOfType<levelSelectionGroup>().get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->noOfLevels, 64);
    for (int level = 1; level <= 64; ++level) {
        auto n = obj("lvl" + std::to_string(level));
        ASSERT_TRUE(n) << level;
        EXPECT_EQ(nodeOf(level)->CurrentLevelNumber, level);
        EXPECT_EQ(n->child(3)->getComponent<pf::TextLabel>()->text, std::to_string(level));
        EXPECT_EQ(n->child(5)->activeSelf(), level != 1) << "lock of level " << level;
    }
    EXPECT_FALSE(obj("lvl65"));
    // Zig-zag: every second level 3 to the right; a block gap of 29 before level 11.
    auto y = [&](int l) { return obj("lvl" + std::to_string(l))->transform().position(); };
    EXPECT_FLOAT_EQ(y(2).x - y(1).x, 3);
    EXPECT_FLOAT_EQ(y(10).y - y(11).y, 6 + 29);
    EXPECT_EQ(pf::prefs::getInt("levelsUnlock_87", 0), 1);
}

TEST_F(Map, HeadUpButtonsSlideIntoPlaceFollowingTheScreenWidth) {
    open();
    pf::stepSeconds(1.2);
    const float m = M();
    EXPECT_NEAR(m, 0.562f / 0.75f, 1e-4f);
    EXPECT_NEAR(obj("settingsBtn")->transform().position().x, -13 * m, 1e-3f);
    EXPECT_NEAR(obj("homeBtn")->transform().position().x, -13 * m, 1e-3f);
    const auto& lives = obj("livesStrip")->transform();
    EXPECT_NEAR(lives.position().x, 0, 1e-3f);
    EXPECT_NEAR(lives.position().y, 18.5f, 1e-3f);
    EXPECT_NEAR(lives.localScale().x, 3.13f * m, 1e-3f);
    EXPECT_NEAR(obj("SpinWheelBtn")->transform().position().x, 8.013911f * m, 1e-3f);
    EXPECT_NEAR(obj("SpinWheelBtn")->transform().position().y, 18.5f, 1e-3f);
    EXPECT_EQ(textOf("livesTime"), "Full");
    EXPECT_EQ(textOf("livesCount"), "5");
}

// One map per case; the tap is the node's release.
struct LevelTapFollowsLivesStateFileAndLockCase {
    const char* what;
    int lives, state, unlocked, level;
    bool locked, fileReady;
    int wantState, wantLvlnum;
};
const LevelTapFollowsLivesStateFileAndLockCase kLevelTapFollowsLivesStateFileAndLock[] = {
    {"no lives opens the lives page, even beyond the unlocked level", 0, 0, 5, 7, false, true, 5, 0},
    {"no lives while a page is open does nothing", 0, 1, 5, 3, false, true, 1, 0},
    {"no lives on a locked node does nothing", 0, 0, 5, 3, true, true, 0, 0},
    {"a level beyond the unlocked one is chosen but opens nothing", 3, 0, 5, 7, false, true, 0, 7},
    {"an unlocked level opens the board", 3, 0, 5, 4, false, true, 8, 4},
    {"before the level file is ready nothing happens", 3, 0, 5, 4, false, false, 0, 0},
};

class LevelTapFollowsLivesStateFileAndLock
    : public Map,
      public ::testing::WithParamInterface<LevelTapFollowsLivesStateFileAndLockCase> {};

TEST_P(LevelTapFollowsLivesStateFileAndLock, EachCase) {
    const LevelTapFollowsLivesStateFileAndLockCase& c = GetParam();
    pf::prefs::setInt("GameLifes", c.lives);
    pf::prefs::setInt("levelsUnlock_87", c.unlocked);
    open();
    LoadThisLevel::lvlnum = 0;
    map().presGameState = c.state;
    VeskLevelParserXML::GameIsReadyToplay = c.fileReady;
    auto node = nodeOf(c.level);
    node->isLocked = c.locked;
    node->tapped();
    EXPECT_EQ(map().presGameState, c.wantState) << c.what;
    EXPECT_EQ(LoadThisLevel::lvlnum, c.wantLvlnum) << c.what;
    if (c.wantLvlnum) {
        EXPECT_EQ(VeskLevelParserXML::currentLevel, c.wantLvlnum) << c.what;
    }
    EXPECT_EQ(TargetBoard::LevelNo, c.wantState == 8 ? c.level : 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelTapFollowsLivesStateFileAndLock,
                         ::testing::ValuesIn(kLevelTapFollowsLivesStateFileAndLock));

TEST_F(Map, BoardShowsLevelTargetStarsAndSlots) {
    pf::prefs::setInt("levelsUnlock_87", 11);
    pf::prefs::setString("levelstarsdata_87", "321");
    pf::prefs::setInt("myBoosterKey1", 0);
    pf::prefs::setInt("myBoosterKey2", 2);
    pf::prefs::setInt("myBoosterKey3", 3);
    open();
    auto& tb = *TargetBoard::obj;
    // Slots: 1 and 2 unlocked at 11, 3 locked; slot 2 shows booster 3 and slot 3 booster 2.
    EXPECT_EQ(pf::prefs::getString("booster1unlock", ""), "boosterunlocked");
    EXPECT_EQ(pf::prefs::getString("booster2unlock", ""), "boosterunlocked");
    EXPECT_FALSE(pf::prefs::hasKey("booster3unlock"));
    EXPECT_TRUE(tb.Booster3_Lock->activeSelf());
    EXPECT_FALSE(tb.Booster2_Lock->activeSelf());
    EXPECT_TRUE(tb.BS_PlusImg1->activeSelf());
    EXPECT_FALSE(tb.Booster1_plustext->activeSelf());
    EXPECT_EQ(tb.Booster2_plustext->getComponent<pf::TextLabel>()->text, "3");
    EXPECT_EQ(tb.Booster3_plustext->getComponent<pf::TextLabel>()->text, "2");

    // Stars: the earned ones below the unlocked level, none on the newest.
    struct Stars {
        int level;
        bool s1, s2, s3;
    } table[] = {
        {1, true, true, true}, {2, true, true, false}, {3, true, false, false}, {11, false, false, false}};
    for (const auto& s : table) {
        nodeOf(s.level)->tapped();
        ASSERT_EQ(map().presGameState, 8) << s.level;
        EXPECT_EQ(textOf("levelno_text"), "Level " + std::to_string(s.level));
        EXPECT_EQ(tb.star1->activeSelf(), s.s1) << s.level;
        EXPECT_EQ(tb.star2->activeSelf(), s.s2) << s.level;
        EXPECT_EQ(tb.star3->activeSelf(), s.s3) << s.level;
        map().presGameState = 0;
    }
    pf::stepSeconds(2.3);
    EXPECT_NEAR(tb.star3->transform().localScale().x, 1, 1e-3f);
    EXPECT_NEAR(tb.PlayButton->transform().position().x, 0.5f, 1e-3f);

    // A level without a score target says so at font 25, and the font stays for the next.
    auto target = obj("target_Score")->getComponent<pf::TextLabel>();
    nodeOf(7)->tapped();
    EXPECT_EQ(target->text, "Target: Collect all colors");
    EXPECT_EQ(target->fontSize, 25);
    map().presGameState = 0;
    nodeOf(1)->tapped();
    EXPECT_EQ(target->text, "Target: 1200");
    EXPECT_EQ(target->fontSize, 25);
}

TEST_F(Map, CloseClearsChoicesAndPlayGoesThroughTheLoadingSceneIntoTheLevel) {
    open();
    nodeOf(1)->tapped();
    pf::stepSeconds(2);
    StoreManager::isBooster1_selected = 1;
    ASSERT_TRUE(pf::input::clickObject("TR_Close"));
    pf::step();
    EXPECT_EQ(StoreManager::isBooster1_selected, 0);
    EXPECT_EQ(map().presGameState, 0);
    EXPECT_EQ(map().prevGameState, 0);

    pf::stepSeconds(1.5);
    nodeOf(1)->tapped();
    pf::stepSeconds(1.5);
    ASSERT_TRUE(pf::input::clickObject("TR_Play"));
    pf::stepFrames(3);
    EXPECT_EQ(loadState::loadSceneValue, "InGame");
    EXPECT_EQ(pf::currentSceneName(), "showLoadingScene");
    pf::stepSeconds(1.6);
    EXPECT_EQ(pf::currentSceneName(), "InGame");
    EXPECT_EQ(TargetBoard::LevelNo, 1);
    // The map's state outlives the map: the level scene still reads 8.
    EXPECT_EQ(levelSelectionScript::presentState(), 8);
}

TEST_F(Map, ALevelTheReaderCannotReadLeavesTheMapAsItWas) {
    // The count not known yet: 300 nodes, most of them past the file's 64 levels.
    pf::prefs::setInt("levelsUnlock_87", 300);
    open(0);
    EXPECT_EQ(pf::findObjectOfType<levelSelectionGroup>()->noOfLevels, 300);
    pf::log::Capture log;
    nodeOf(70)->tapped();
    EXPECT_EQ(map().presGameState, 0);
    EXPECT_TRUE(TargetBoard::PregameValues.empty());
    EXPECT_NEAR(TargetBoard::obj->backGround->transform().localScale().x, 0, 1e-6f);
    EXPECT_TRUE(log.contains("cannot be read"));
    nodeOf(64)->tapped();
    EXPECT_EQ(map().presGameState, 8);
}

TEST_F(Map, ScrollLimitsReachTheLastNodeAtEveryLevelCount) {
    EXPECT_EQ(levelSelectionGroup::nodeCount(0), 300);
    EXPECT_EQ(levelSelectionGroup::nodeCount(305), 305);
    struct Case {
        int n;
        float range;
    } cases[] = {{300, -2611}, {60, -475}, {64, -528}, {9, -24}, {10, -30}, {1, 24}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(levelSelectionGroup::displayCamRange(c.n), c.range) << c.n;
        // The last node, seen from the lowest camera, is inside the 40-unit view.
        const float lastNode = 14 + levelSelectionGroup::nodeY(c.n - 1);
        EXPECT_GE(lastNode, std::min(c.range, 0.0f) - 20 + 1) << c.n;
    }
}

struct SceneryPerBlockOfTenLevelsCase {
    int levels, backgrounds, cloudBands;
};
const SceneryPerBlockOfTenLevelsCase kSceneryPerBlockOfTenLevels[] = {{9, 0, 0}, {64, 6, 1}, {305, 30, 5}};

class SceneryPerBlockOfTenLevels : public Map,
                                   public ::testing::WithParamInterface<SceneryPerBlockOfTenLevelsCase> {};

TEST_P(SceneryPerBlockOfTenLevels, EachCase) {
    const SceneryPerBlockOfTenLevelsCase& c = GetParam();
    open(c.levels);
    auto* group = pf::findObjectOfType<levelSelectionGroup>().get();
    int backs = 0, bands = 0;
    for (int i = 0; i < group->bgCamObj->childCount(); ++i) {
        const std::string n = group->bgCamObj->child(i)->name();
        backs += n == "blockBackground(Clone)";
        bands += n == "cloudBand(Clone)";
    }
    EXPECT_EQ(backs, c.backgrounds) << c.levels;
    EXPECT_EQ(bands, c.cloudBands) << c.levels;
    EXPECT_EQ(group->frontCamObj->childCount(), c.backgrounds) << c.levels;
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneryPerBlockOfTenLevels, ::testing::ValuesIn(kSceneryPerBlockOfTenLevels));

struct MarkerWalksOnAndStaysOnTheMapAtBothEndsCase {
    int stored;  // "ppLvlCount"; 0: absent
    int unlocked;
    int from, to;  // levels the marker starts and ends at (0: the first-visit spot)
    int kept;      // "ppLvlCount" after: the player's progress, also past the level file's end
};
const MarkerWalksOnAndStaysOnTheMapAtBothEndsCase kMarkerWalksOnAndStaysOnTheMapAtBothEnds[] = {
    {12, 14, 12, 14, 14}, {0, 5, 0, 0, 1}, {200, 300, 64, 64, 300}, {-3, 2, 1, 2, 2}};

class MarkerWalksOnAndStaysOnTheMapAtBothEnds
    : public Map,
      public ::testing::WithParamInterface<MarkerWalksOnAndStaysOnTheMapAtBothEndsCase> {};

TEST_P(MarkerWalksOnAndStaysOnTheMapAtBothEnds, EachCase) {
    const MarkerWalksOnAndStaysOnTheMapAtBothEndsCase& c = GetParam();
    if (c.stored != 0) pf::prefs::setInt("ppLvlCount", c.stored);
    pf::prefs::setInt("levelsUnlock_87", c.unlocked);
    open();
    auto marker = obj("profilePic");
    auto nodeAt = [&](int l) { return obj("lvl" + std::to_string(l))->transform().position(); };
    if (c.from == 0)
        EXPECT_EQ(marker->transform().position(), (pf::Vec3{-4.5f, 8.5f, 2}));
    else
        EXPECT_NEAR(marker->transform().position().y, nodeAt(c.from).y + 1.5f, 0.3f) << c.stored;
    pf::stepSeconds(1.1);
    if (c.to != 0) {
        EXPECT_NEAR(marker->transform().position().x, c.to % 2 ? -4.5f : 4.5f, 1e-3f) << c.stored;
        EXPECT_NEAR(marker->transform().position().y, nodeAt(c.to).y + 1.5f, 1e-3f) << c.stored;
    }
    EXPECT_EQ(pf::prefs::getInt("ppLvlCount", 0), c.kept) << c.stored;
    // The display camera stays between the top and the last node.
    const float camY = pf::find("lvlsDisplayCam")->transform().position().y;
    EXPECT_LE(camY, 0);
    EXPECT_GE(camY, levelSelectionGroup::displayCamRange(64));
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkerWalksOnAndStaysOnTheMapAtBothEnds,
                         ::testing::ValuesIn(kMarkerWalksOnAndStaysOnTheMapAtBothEnds));

TEST_F(Map, DragScrollsOnlyWithoutAPage) {
    open();
    auto cam = pf::find("lvlsDisplayCam");
    auto drag = [] {
        pf::input::injectPointerDown({20, 700});
        pf::step();
        pf::input::injectPointerMove({20, 400});
        pf::step();
        pf::input::injectPointerUp({20, 400});
        pf::stepFrames(30);
    };
    map().presGameState = 5;
    drag();
    EXPECT_FLOAT_EQ(cam->transform().position().y, 0);
    map().presGameState = 0;
    drag();
    const float after = cam->transform().position().y;
    EXPECT_LT(after, -10);  // the pointer went down 300 px, so did the camera
    // The far layers move slower than the nodes.
    EXPECT_GT(pf::find("backCam")->transform().position().y, after);
}

// A press on a node that became a scroll of the map opens no level; a press
// released where it began opens it.
TEST_F(Map, APressOnANodeThatScrolledTheMapOpensNoLevel) {
    open();
    auto at = pf::input::screenPointOf("lvl1/node");
    ASSERT_TRUE(at);
    pf::input::injectPointerDown(*at);
    pf::step();
    pf::input::injectPointerMove({at->x, at->y + 60});
    pf::step();
    pf::input::injectPointerUp({at->x, at->y + 60});
    pf::stepFrames(30);
    EXPECT_EQ(map().presGameState, 0);  // no target board
    pf::stepFrames(60);
    at = pf::input::screenPointOf("lvl1/node");
    ASSERT_TRUE(at);
    pf::input::injectPointerDown(*at);
    pf::step();
    pf::input::injectPointerUp(*at);
    pf::stepFrames(2);
    EXPECT_EQ(map().presGameState, 8);
}

// The open target board takes the presses over it: the map's buttons behind
// its panel and its title get none.
TEST_F(Map, TheOpenBoardTakesThePressesOverIt) {
    open();
    pf::stepSeconds(2);
    auto lives = pf::input::screenPointOf("livesStrip");
    auto wheel = pf::input::screenPointOf("SpinWheelBtn");
    ASSERT_TRUE(lives && wheel);
    ASSERT_TRUE(pf::input::clickObject("lvl1/node"));
    pf::stepSeconds(2);
    ASSERT_EQ(map().presGameState, 8);
    for (pf::Vec2 at : {*lives, *wheel}) {
        auto hit = pf::input::pick(at);
        ASSERT_TRUE(hit);
        EXPECT_NE(hit->object->name(), "livesStrip");
        EXPECT_NE(hit->object->name(), "SpinWheelBtn");
    }
    ASSERT_TRUE(pf::input::clickObject("TR_Close"));
    pf::stepSeconds(2);
    EXPECT_EQ(pf::input::pick(*lives)->object->name(), "livesStrip");  // closed, it takes none
}

// The wheel turned towards the player takes the view down as far as a drag of its length
// would, only without a page, and within the map's limits.
TEST_F(Map, TheWheelScrollsAsADragOfItsLengthOnlyWithoutAPage) {
    open();
    auto cam = pf::find("lvlsDisplayCam");
    auto y = [&] { return cam->transform().position().y; };
    pf::stepFrames(600);
    const float top = y();
    // 300 px down, slowly, held still before the release: no glide.
    pf::input::injectPointerDown({20, 700});
    pf::step();
    for (int i = 1; i <= 30; ++i) {
        pf::input::injectPointerMove({20, 700 - 10.0f * static_cast<float>(i)});
        pf::step();
    }
    pf::step();
    pf::input::injectPointerUp({20, 400});
    pf::stepFrames(600);
    const float dragged = y() - top;
    EXPECT_LT(dragged, -10);
    pf::input::injectScroll(1e6f);  // back to the top, and no further
    pf::stepFrames(600);
    EXPECT_FLOAT_EQ(y(), 0);
    map().presGameState = 5;
    pf::input::injectScroll(-300);
    pf::stepFrames(600);
    EXPECT_FLOAT_EQ(y(), 0);
    map().presGameState = 0;
    pf::input::injectScroll(-300);
    pf::stepFrames(600);
    EXPECT_NEAR(y(), dragged, 1e-2f);
    pf::input::injectScroll(-1e6f);
    pf::stepFrames(600);
    EXPECT_FLOAT_EQ(y(), levelSelectionGroup::displayCamRange(64));
}

TEST_F(Map, PageChangesIntoTheBareMapOnlyHideTheBackdropForTheBoardAndWheel) {
    open();
    auto& m = map();
    m.transparentBG->setActive(true);
    m.gameState(0, 8);
    EXPECT_TRUE(m.transparentBG->activeSelf());
    for (int prev : {7, 8}) {
        m.transparentBG->setActive(true);
        const auto before = obj("optionsBG")->transform().position();
        m.gameState(prev, 0);
        pf::stepSeconds(1);
        EXPECT_FALSE(m.transparentBG->activeSelf()) << prev;
        EXPECT_EQ(obj("optionsBG")->transform().position(), before) << prev;
    }
    // A page change leaves the state fields to the caller.
    m.gameState(0, 5);
    EXPECT_EQ(m.presGameState, 0);
    pf::stepSeconds(0.45);
    EXPECT_NEAR(obj("getMoreLivesScreen")->transform().localScale().x, M(), 1e-3f);
}

struct OptionsShowTheSwitchOfEachSavedSettingCase {
    const char* hints;  // nullptr: absent
    bool sound;
    const char* hintShown;
};
const OptionsShowTheSwitchOfEachSavedSettingCase kOptionsShowTheSwitchOfEachSavedSetting[] = {
    {nullptr, true, "hintsOnBtn"},
    {"0", false, "hintsOffBtn"},
    {"1", true, "hintsOnBtn"},
    {"7", true, "hintsOnBtn"}};

class OptionsShowTheSwitchOfEachSavedSetting
    : public Map,
      public ::testing::WithParamInterface<OptionsShowTheSwitchOfEachSavedSettingCase> {};

TEST_P(OptionsShowTheSwitchOfEachSavedSetting, EachCase) {
    const OptionsShowTheSwitchOfEachSavedSettingCase& c = GetParam();
    if (c.hints) pf::prefs::setInt("hintsValue", std::stoi(c.hints));
    pf::prefs::setInt("skey", c.sound ? 1 : 0);
    open();
    map().showSettingsScreen();
    pf::stepSeconds(2.1);
    const float in = UIResolutionSet::newPosX(-14);
    EXPECT_NEAR(obj(c.hintShown)->transform().position().x, in, 1e-3f) << c.hintShown;
    EXPECT_NEAR(obj("notificationsOnBtn")->transform().position().x, in, 1e-3f);
    EXPECT_NEAR(obj(c.sound ? "soundOnBtn" : "soundOffBtn")->transform().position().x, in, 1e-3f);
    EXPECT_NEAR(obj(c.sound ? "soundOffBtn" : "soundOnBtn")->transform().position().x,
                UIResolutionSet::newPosX(-20), 1e-3f);
    EXPECT_NEAR(obj("optionsBackBtn")->transform().position().x, UIResolutionSet::newPosX(12), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsShowTheSwitchOfEachSavedSetting,
                         ::testing::ValuesIn(kOptionsShowTheSwitchOfEachSavedSetting));

}  // namespace

namespace {

TEST_F(Map, DecorationsFollowEachBlocksList) {
    open();
    auto* group = pf::findObjectOfType<levelSelectionGroup>().get();
    auto decoration = [&](int block, int j) { return group->gameObject().child(64 + 5 + 5 * block + j); };
    auto name = [&](int block, int j) { return decoration(block, j)->name(); };
    // Blocks whose list starts with 0 or 8 put that one first, at a fixed place, and never again.
    for (int block : {0, 2}) {
        const std::string fixed = block == 0 ? "effect_0(Clone)" : "effect_8(Clone)";
        EXPECT_EQ(name(block, 0), fixed);
        const float posY = 14 - 24 - 58.65f * static_cast<float>(block);
        EXPECT_EQ(decoration(block, 0)->transform().position(), (pf::Vec3{-8, posY + 20, 4}));
        for (int j = 1; j < 5; ++j) EXPECT_NE(name(block, j), fixed) << block << "/" << j;
    }
    // The fourth kind takes its three in turn.
    const char* turn[5] = {"effect_13(Clone)", "effect_14(Clone)", "effect_3(Clone)", "effect_13(Clone)",
                           "effect_14(Clone)"};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(name(3, j), turn[j]) << j;
}

TEST_F(Map, DimmerGoesAtOnceAndQuickHelpPressesEndOnTheLastPicture) {
    open();
    auto& tb = *TargetBoard::obj;
    // The dimmer comes in over 2 s but goes at once.
    tb.ShowBlackImage();
    EXPECT_TRUE(tb.BlackImage->activeSelf());
    tb.HideBlackImage();
    EXPECT_FALSE(tb.BlackImage->activeSelf());
    // Two presses within 0.32 s: both pictures shown are the one current by then.
    map().helpInstructionIndex = 2;
    map().helpNext();
    map().helpNext();
    pf::stepSeconds(0.4);
    EXPECT_EQ(map().helpInstructionIndex, 4);
    EXPECT_EQ(map().helpInstObj->getComponent<pf::SpriteRenderer>()->sprite, "help_4");
}

// A page closed before its entrance is over leaves nothing of it to come in later: the
// about page's late texts stay away from the help page that follows.
TEST_F(Map, APageClosedDuringItsEntranceStaysClosed) {
    open();
    map().gameState(0, 1);  // the options
    pf::stepSeconds(3);
    map().gameState(1, 2);  // the about page, whose words come in from 1.1 s to 2.1 s
    pf::stepSeconds(0.9);
    map().gameState(2, 1);  // back: the options come in again 1.2 s later
    pf::stepSeconds(1.5);
    map().gameState(1, 7);  // the help pages, before the options' back button is in
    pf::stepSeconds(3);
    for (const char* n : {"itsATxt", "presentationTxt", "developerStr", "designerStr", "copyRightText1"}) {
        auto label = obj(n)->getComponentInChildren<pf::TextLabel>(true);
        ASSERT_TRUE(label) << n;
        EXPECT_LT(label->color.a, 0.01f) << n << " came in after its page was closed";
    }
    for (const char* n : {"developerName", "designerName", "quorelLogo"})
        EXPECT_LT(obj(n)->transform().localScale().x, 0.01f) << n << " grew after its page was closed";
    // The options' back button went with its page, clear of the help page's close button.
    EXPECT_GT(obj("optionsBackBtn")->transform().position().x, 12.0f) << "the back button is still in view";
}

}  // namespace

namespace {

// The exit board on the map: shown by "Exit", hidden by "Quit_No"; leaving the
// map for the title takes no life.
TEST_F(Map, ExitBoardAsksBeforeLeavingAndTakesNoLife) {
    open();
    ASSERT_TRUE(QuitBoard::obj);
    EXPECT_FALSE(QuitBoard::obj->gameObject().activeSelf());
    auto press = [](const char* n) { obj(n)->getComponent<onMouseDownFun>()->onPointerDown(); };
    press("Exit");
    EXPECT_TRUE(QuitBoard::obj->gameObject().activeSelf());
    EXPECT_TRUE(GameManager::gamePaused);
    press("Quit_No");
    EXPECT_FALSE(QuitBoard::obj->gameObject().activeSelf());
    EXPECT_FALSE(GameManager::gamePaused);
    const int lives = pf::prefs::getInt("GameLifes");
    press("Exit");
    press("Quit_Yes");
    pf::step();
    pf::step();
    EXPECT_EQ(pf::prefs::getInt("GameLifes"), lives);
    EXPECT_EQ(pf::currentSceneName(), pf::sceneExists("Menu") ? "Menu" : "levelSelection");
}

}  // namespace
