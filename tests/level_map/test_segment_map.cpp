/*
 * Checks the level map on a headless platform, from building it to opening pages over it.
 * LController takes a base segment and a segment to copy, appends copies until there are enough
 * level nodes, numbers them, then places the avatar and camera from the saved unlocked level. The
 * first group of tests builds small maps by hand, the second loads the real scene and presses its
 * buttons, and the last two run single components. Progress is read from prefs and static fields
 * while the map is built, so a test sets both before building and then steps simulated time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/Buttonlives.h"
#include "economy/GetMoreLifeAnim.h"
#include "level_map/AboutPage.h"
#include "level_map/LController.h"
#include "level_map/LS_CharAnim.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/LsCam.h"
#include "level_map/Move_Lspointer.h"
#include "level_map/SettingPageAnim.h"
#include "level_screens/bar.h"
#include "platform/anim.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "scenes/segment_map_scene.h"
#include "screen_services/RPlayer.h"

namespace {

// Height of one segment. Piece j stands at kSeg * j, so a map of four pieces has its last one at
// 97.95, which is also the camera's upper limit.
constexpr float kSeg = 32.65f;

// Static fields outlive the world, so without this a flag such as isnextClicked or a star count
// set by one test would steer the next one.
void resetMapStatics() {
    LController::resetStatics();
    SettingPageAnim::resetStatics();
    AboutPage::resetStatics();
    Buttonlives::resetStatics();
    GetMoreLifeAnim::resetStatics();
    LsCam::resetStatics();
    Move_Lspointer::resetStatics();
    bar::StarCount = 0;
}

// A segment of n level nodes (each with its "Lev_No" label) and one "bg", nodes 3 apart.
void registerSegment(const std::string& name, int n) {
    // The name and count are captured by value because the lambda runs later, at each instantiate,
    // when the arguments of this call are gone.
    pf::registerTemplate(name, [name, n] {
        auto seg = pf::GameObject::create(name);
        // The background is a child beside the nodes but must not be numbered: a segment of 10 has
        // 11 children and adds 10 levels.
        pf::GameObject::create("bg", seg.get());
        for (int i = 0; i < n; ++i) {
            auto node = pf::GameObject::create("Node", seg.get());
            // Local heights are 1, 4, 7 and so on. In a segment standing at 32.65 the fourth node
            // is at 32.65 + 10 = 42.65, and its label half a unit higher at 43.15.
            node->transform().setLocalPosition({0, 1 + 3.0f * static_cast<float>(i), 0});
            node->addComponent<LoadThisLevel>()->lvlLock = pf::GameObject::create("lock", node.get());
            auto label = pf::GameObject::create("Lev_No", node.get());
            label->addComponent<pf::TextLabel>();
            label->transform().setLocalPosition({0, 0.5f, -0.1f});
        }
        return seg;
    });
}

class SegmentMap : public ::testing::Test {
  protected:
    // The world and statics are cleared before the templates are registered, and the store is
    // emptied, so a test without saved values starts as a new player.
    void SetUp() override {
        pf::resetWorld();
        pf::input::reset();
        pf::headless::install();
        resetMapStatics();
        ASSERT_TRUE(pf::prefs::open(":memory:"));
        pf::prefs::deleteAll();
        registerSegment("Seg10", 10);
        registerSegment("Seg0", 0);
    }
    // Objects go before the store is closed, so a component that touches prefs while being
    // destroyed still finds them open.
    void TearDown() override {
        pf::input::reset();
        pf::resetWorld();
        resetMapStatics();
        pf::prefs::close();
    }

    // A map as a scene lays it out: a base segment, the segment to copy, a camera and an avatar.
    pf::Ref<LController> map(int levels, const std::string& baseTemplate = "Seg0",
                             const std::string& copied = "Seg10") {
        // Has to be set before the controller starts, since the number of copies depends on it.
        LController::totallevels = levels;
        // Holds back the start of the components until it goes out of scope at the return. The
        // controller then finds its pieces, camera and avatar set, and the caller receives a
        // finished map without stepping a frame.
        pf::BuildBatch batch;
        auto cam = pf::GameObject::create("Cam");
        cam->addComponent<pf::Camera>();
        cam->transform().setPosition({0, 0, -10});
        avatar_ = pf::GameObject::create("Avatar");
        auto g = pf::GameObject::create("LController");
        auto c = g->addComponent<LController>();
        // Index 0 is the base and index 1 the segment to copy. The copied one is already placed
        // one segment height up, and further copies continue from there.
        c->pieces = {pf::instantiate(baseTemplate), pf::instantiate(copied, {0, kSeg, 0})};
        c->cam = cam;
        c->MovingIcon1 = avatar_;
        return c;
    }
    // Levels count from 1 and the vector from 0. The label's world position is where the avatar
    // stands, not the node's own.
    static pf::Vec3 labelOf(const LController& c, int level) {
        return c.levels[static_cast<size_t>(level - 1)]->findChild("Lev_No")->transform().position();
    }
    // The avatar of the latest map() call; a test that builds a second map sees the new one here.
    pf::Ref<pf::GameObject> avatar_;
};

// Whole segments are added, so 25 levels need three segments of 10 and leave 30 nodes. With the
// empty base that makes four pieces.
TEST_F(SegmentMap, SegmentsAreAddedUntilEveryLevelHasANode) {
    // Four digits saved for a game of 25 levels: the build must keep them and append 21 zeros, one
    // for each level without a result.
    pf::prefs::setString("levelstarsdata_87", "1230");
    pf::log::Capture logs;
    auto c = map(25);
    ASSERT_EQ(c->pieces.size(), 4u);  // c goes 10, 20, 30
    for (size_t j = 0; j < c->pieces.size(); ++j)
        EXPECT_FLOAT_EQ(c->pieces[j]->transform().position().y, kSeg * static_cast<float>(j));
    ASSERT_EQ(c->levels.size(), 30u);
    for (int i = 1; i <= 30; ++i) {
        const auto& node = c->levels[static_cast<size_t>(i - 1)];
        EXPECT_EQ(node->name(), "Level" + std::to_string(i));
        EXPECT_EQ(node->findChild("Lev_No")->getComponent<pf::TextLabel>()->text, std::to_string(i));
    }
    // Level 11 is the first node of the second filled segment. The base at index 0 has no nodes,
    // so that segment is pieces[2].
    EXPECT_EQ(c->levels[10]->transform().parent(), &c->pieces[2]->transform());
    EXPECT_EQ(pf::prefs::getString("levelstarsdata_87", ""), std::string("1230") + std::string(21, '0'));
    EXPECT_EQ(logs.count("Stars set up"), 1);
    EXPECT_EQ(logs.count("1 : 30"), 1);
    EXPECT_EQ(LController::obj.get(), c.get());
    EXPECT_TRUE(LController::isEnabled);
}

// The two base nodes become levels 1 and 2 but do not count towards the 25. The copies still go
// 10, 20, 30, which gives 2 + 30 = 32 nodes, and Level3 is the first node of pieces[1].
TEST_F(SegmentMap, BaseSegmentNodesTakeTheFirstNumbers) {
    registerSegment("Seg2", 2);
    auto c = map(25, "Seg2");
    ASSERT_EQ(c->pieces.size(), 4u);  // the base's nodes are not counted
    ASSERT_EQ(c->levels.size(), 32u);
    EXPECT_EQ(c->levels[1]->transform().parent(), &c->pieces[0]->transform());
    EXPECT_EQ(c->levels[2]->transform().parent(), &c->pieces[1]->transform());
    EXPECT_EQ(c->levels[2]->name(), "Level3");
}

// An input that cannot lead to enough nodes must end the build instead of looping on. It leaves
// the pieces as they were, no levels and one log line.
TEST_F(SegmentMap, BuildsThatCannotAddNodesStop) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;  // templates; "Plain" is an object with one node made in place
    };
    for (const Case& k :
         {Case{"one segment", {"Seg10"}}, Case{"a copied segment without nodes", {"Seg0", "Seg0"}},
          Case{"a copy that adds nothing", {"Seg10", "Seg1"}},
          Case{"a copy source that is no template", {"Seg0", "Plain"}}}) {
        SCOPED_TRACE(k.what);
        pf::resetWorld();
        LController::resetStatics();
        LController::totallevels = 25;
        // Made anew for each case, so the count of one message below belongs to this case alone.
        pf::log::Capture logs;
        pf::Ref<LController> c;
        {
            // The inner block ends the batch, and so runs the build, before the checks below.
            pf::BuildBatch batch;
            c = pf::GameObject::create("LController")->addComponent<LController>();
            for (const auto& t : k.pieces) {
                if (t != "Plain") {
                    c->pieces.push_back(pf::instantiate(t));
                    continue;
                }
                auto plain = pf::GameObject::create("Plain");
                // The object does have a node to count, but it was not made from a registered
                // template, so there is nothing to instantiate a further copy from.
                pf::GameObject::create("Node", plain.get());
                pf::GameObject::create("bg", plain.get());
                c->pieces.push_back(plain);
            }
        }
        EXPECT_LE(c->pieces.size(), 2u);
        EXPECT_TRUE(c->levels.empty());
        EXPECT_EQ(logs.count("LController:"), 1);
    }
}

// With level 5 unlocked and the next-level flag set, the avatar starts on 4, waits 1 s and walks
// to 5. The checks fall at 0.95 s, 1.95 s and 3.05 s: still waiting, between the labels, arrived.
TEST_F(SegmentMap, AvatarWalksOnAfterNextLevelAndStandsOtherwise) {
    pf::prefs::setInt("levelsUnlock_87", 5);
    LController::isnextClicked = true;
    auto c = map(25);
    // The build uses the flag up. Left set, it would make the next arrival on the map walk again.
    EXPECT_FALSE(LController::isnextClicked);
    EXPECT_EQ(avatar_->transform().position(), labelOf(*c, 4));
    pf::stepSeconds(0.95);
    EXPECT_EQ(avatar_->transform().position(), labelOf(*c, 4));  // the walk starts after 1 s
    pf::stepSeconds(1.0);
    const float mid = avatar_->transform().position().y;
    EXPECT_GT(mid, labelOf(*c, 4).y);
    EXPECT_LT(mid, labelOf(*c, 5).y);
    pf::stepSeconds(1.1);
    EXPECT_EQ(avatar_->transform().position(), labelOf(*c, 5));

    // A later arrival stands on the level at once.
    pf::resetWorld();
    // The statics are not reset here, so it is the cleared flag that keeps the avatar from
    // starting on level 4 again.
    auto again = map(25);
    pf::stepSeconds(3.5);
    EXPECT_EQ(avatar_->transform().position(), labelOf(*again, 5));
}

TEST_F(SegmentMap, AvatarLevelIsClampedToTheMap) {
    struct Case {
        int unlocked;
        int stands;
    };
    // Values below 1 stand on level 1. Values above 25 stand on 25, the number of levels, even
    // though the map has nodes up to 30.
    for (const Case& k : {Case{1, 1}, Case{0, 1}, Case{-3, 1}, Case{25, 25}, Case{26, 25}, Case{400, 25}}) {
        SCOPED_TRACE(k.unlocked);
        // Drops the previous case's objects but keeps the registered templates, from which the
        // next map is built.
        pf::resetWorld();
        resetMapStatics();
        pf::prefs::setInt("levelsUnlock_87", k.unlocked);
        // Set in each case so that the walk is clamped too: on level 1 there is no level before it
        // to start from.
        LController::isnextClicked = true;
        auto c = map(25);
        EXPECT_EQ(c->currentLevel, k.stands);
        // Longer than the wait and the walk together, so this is the final position.
        pf::stepSeconds(3.5);
        EXPECT_EQ(avatar_->transform().position(), labelOf(*c, k.stands));
    }
}

TEST_F(SegmentMap, CameraStandsByTheLevelAndDragsWithinItsLimits) {
    pf::setScreenSize(540, 960);
    pf::prefs::setInt("levelsUnlock_87", 4);
    auto c = map(25);
    pf::Transform& cam = c->cam->transform();
    // The height of level 4's node plus that of level 2's.
    EXPECT_FLOAT_EQ(cam.position().y,
                    c->levels[3]->transform().position().y + c->levels[1]->transform().position().y);
    const float before = cam.position().y;
    pf::step();
    EXPECT_NEAR(cam.position().y, before - 0.0023f * 0.95f, 1e-5);  // the start drift

    // A drag upwards moves the view down by 0.013 per pixel.
    pf::input::injectPointerDown({270, 400});
    pf::step();
    // Read after the press has been handled, so the remaining drift of the start is not counted as
    // part of the drag.
    const float pressed = cam.position().y;
    pf::input::injectPointerMove({270, 500});
    pf::step();
    // 100 px at 0.013 each give an offset of 1.3, which is subtracted from the height.
    EXPECT_NEAR(cam.position().y, pressed - 1.3f, 1e-4);
    pf::input::injectPointerUp({270, 500});
    pf::step();
    // The first frame after the release already shrinks the offset, from 1.3 to 1.235.
    EXPECT_NEAR(c->offset, 1.3f * 0.95f, 1e-4);

    // Locked: no drag, no glide, the offset kept; the upper limit still holds.
    LController::isEnabled = false;
    const float locked = cam.position().y;
    pf::stepFrames(5);
    EXPECT_FLOAT_EQ(cam.position().y, locked);
    EXPECT_NEAR(c->offset, 1.3f * 0.95f, 1e-4);
    // Far above the map, to show that the upper limit is applied outside the part that isEnabled
    // switches off.
    cam.setPositionY(500);
    pf::step();
    EXPECT_FLOAT_EQ(cam.position().y, kSeg * 3);
    cam.setPositionY(-50);  // the lower limit is part of the drag step
    pf::step();
    EXPECT_FLOAT_EQ(cam.position().y, -50);
    LController::isEnabled = true;
    pf::step();
    // Unlocking brings the lower limit back within one frame, whatever is left of the offset.
    EXPECT_FLOAT_EQ(cam.position().y, 1.638493f);
}

// The wheel goes as far as a drag of the same length, gliding there; the map's limits hold.
TEST_F(SegmentMap, TheWheelScrollsAsFarAsADragOfItsLength) {
    pf::setScreenSize(540, 960);
    pf::prefs::setInt("levelsUnlock_87", 4);
    auto c = map(25);
    pf::Transform& cam = c->cam->transform();
    // Needed so that the distances measured below hold no drift: 0.95 to the power of 600 is less
    // than 1e-13.
    pf::stepFrames(600);  // the start drift has died away
    // 100 px down, slowly, held still before the release: no glide.
    float at = cam.position().y;
    pf::input::injectPointerDown({270, 500});
    pf::step();
    // Ten moves of 10 px take the pointer from 500 to 400, in all 100 px or 1.3 units.
    for (int i = 1; i <= 10; ++i) {
        pf::input::injectPointerMove({270, 500 - 10.0f * static_cast<float>(i)});
        pf::step();
    }
    // A frame without movement sets the offset to zero, so the release starts no glide and the
    // measured distance is the drag alone.
    pf::step();
    pf::input::injectPointerUp({270, 400});
    pf::stepFrames(600);
    const float dragged = cam.position().y - at;
    EXPECT_NEAR(dragged, 1.3f, 1e-3f);  // the view went up
    // The wheel turned away from the player by as much: as far, the same way, in a glide.
    at = cam.position().y;
    pf::input::injectScroll(100);
    pf::step();
    EXPECT_GT(cam.position().y - at, 0);
    // The first frame may cover less than a quarter of the way, about 0.32 units, which tells a
    // glide from a jump.
    EXPECT_LT(cam.position().y - at, dragged / 4);
    pf::stepFrames(600);
    EXPECT_NEAR(cam.position().y - at, dragged, 1e-3f);
    // At 0.013 per pixel this asks for 1300 units, far more than the map's height, so the camera
    // must come to rest on the limit.
    pf::input::injectScroll(-1e5f);
    pf::stepFrames(600);
    EXPECT_FLOAT_EQ(cam.position().y, 1.638493f);
    pf::input::injectScroll(1e5f);
    pf::stepFrames(600);
    EXPECT_FLOAT_EQ(cam.position().y, kSeg * 3);
    // Locked under a page, the wheel does nothing.
    LController::isEnabled = false;
    pf::input::injectScroll(-500);
    pf::stepFrames(60);
    EXPECT_FLOAT_EQ(cam.position().y, kSeg * 3);
}

// With n unlocked, node n + 1 is the first locked one. The map has 30 nodes for 25 levels, so 99
// unlocked still leaves 26 to 30 locked.
TEST_F(SegmentMap, LevelsAboveTheUnlockedOneAreLockedAndEveryNodeKnowsItsLevel) {
    struct Case {
        int unlocked;
        int firstLocked;  // level number
    };
    // Nodes past the last level stay locked even when the store says more.
    for (const Case& k : {Case{3, 4}, Case{1, 2}, Case{25, 26}, Case{99, 26}}) {
        SCOPED_TRACE(k.unlocked);
        pf::resetWorld();
        resetMapStatics();
        pf::prefs::setInt("levelsUnlock_87", k.unlocked);
        auto c = map(25);
        for (int level = 1; level <= 30; ++level) {
            auto node = c->levels[static_cast<size_t>(level - 1)]->getComponent<LoadThisLevel>();
            // The flag and the visible lock are checked apart, since one could change without the
            // other.
            EXPECT_EQ(node->isLocked, level >= k.firstLocked) << level;
            EXPECT_EQ(node->lvlLock->activeSelf(), level >= k.firstLocked) << level;
            EXPECT_EQ(node->CurrentLevelNumber, level);
        }
    }
}

// The avatar is not a child of the pieces, so it has to be switched along with them or it would
// stay visible over a page.
TEST_F(SegmentMap, PiecesHideAndShowWithTheAvatar) {
    auto c = map(25);
    c->HidePieces();
    for (auto& p : c->pieces) EXPECT_FALSE(p->activeSelf());
    EXPECT_FALSE(avatar_->activeSelf());
    c->ShowPieces();
    for (auto& p : c->pieces) EXPECT_TRUE(p->activeSelf());
    EXPECT_TRUE(avatar_->activeSelf());
}

}  // namespace

namespace {

// The scene itself, as the game builds it, with the packaged level file (64 levels).
class SegmentScene : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        pf::input::reset();
        pf::headless::install();
        pf::setScreenSize(540, 960);
        ASSERT_TRUE(pf::prefs::open(":memory:"));
        pf::prefs::deleteAll();
        scenes::registerSegmentMap();
    }
    void TearDown() override {
        pf::input::reset();
        pf::resetWorld();
        pf::prefs::close();
    }
    // Kept out of SetUp so that a test can first store progress or replace a service, which the
    // scene reads while loading.
    void open() {
        ASSERT_TRUE(pf::loadSceneNow(scenes::kSegmentMapScene));
        ASSERT_TRUE(LController::obj.alive());
    }
    // Presses the named button; its press runs in the frame this steps.
    static void press(const std::string& name) {
        // The click is only queued here; the step after it delivers the press, so callers can
        // check its result at once.
        ASSERT_TRUE(pf::input::clickObject(name)) << name;
        pf::step();
    }
    // The pages are inactive until opened, so a search among active objects would miss them.
    static pf::Ref<pf::GameObject> named(const std::string& name) { return pf::findIncludingInactive(name); }
    // True when the avatar and all pieces are active. A false result says that at least one of
    // them is hidden, not that all are.
    static bool piecesShown() {
        for (auto& p : LController::obj->pieces)
            if (!p->activeSelf()) return false;
        return LController::obj->MovingIcon1->activeSelf();
    }
};

TEST_F(SegmentScene, NodesForEveryLevelTheAvatarOnLevelOneAndTheIntroCameraSwitch) {
    open();
    const auto& levels = LController::obj->levels;
    // At least, not exactly: whole segments are added, so there can be nodes past level 64.
    ASSERT_GE(levels.size(), 64u);
    for (int i = 1; i <= 64; ++i)
        EXPECT_EQ(levels[static_cast<size_t>(i - 1)]->name(), "Level" + std::to_string(i));
    // Compares neighbours, so the check holds wherever the scene puts its first piece.
    for (size_t j = 1; j < LController::obj->pieces.size(); ++j)
        EXPECT_NEAR(LController::obj->pieces[j]->transform().position().y -
                        LController::obj->pieces[j - 1]->transform().position().y,
                    kSeg, 1e-3);
    auto mapCam = named("Main Camera"), introCam = named("Intro Camera");
    // The two checks stand on either side of the switch, which falls between 2.1 s and 2.25 s
    // after loading.
    pf::stepSeconds(2.1);
    EXPECT_FALSE(mapCam->activeSelf());
    EXPECT_TRUE(introCam->activeSelf());
    pf::stepSeconds(0.15);
    EXPECT_TRUE(mapCam->activeSelf());
    EXPECT_FALSE(introCam->activeSelf());
    // About 3 s in, past the time a walk would take. With an empty store the avatar belongs on
    // level 1.
    pf::stepSeconds(0.8);
    EXPECT_EQ(LController::obj->MovingIcon1->transform().position(),
              levels[0]->findChild("Lev_No")->transform().position());
    EXPECT_FALSE(levels[0]->findChild("lock")->activeSelf());
    EXPECT_TRUE(levels[1]->findChild("lock")->activeSelf());
}

// Closing has two stages: the pieces return at the press, but isEnabled stays false until the page
// has moved out, between 1.05 s and 1.15 s later. A drag in that time must not move the map.
TEST_F(SegmentScene, SettingsPageLocksTheMapUntilItHasLeft) {
    open();
    // Lets the intro camera hand over to the map camera first, which is done by 2.25 s.
    pf::stepSeconds(2.5);
    auto page = named("SettingPage");
    press("Setting_Btn");
    EXPECT_FALSE(LController::isEnabled);
    EXPECT_FALSE(piecesShown());
    EXPECT_TRUE(page->activeSelf());
    pf::stepSeconds(1.0);
    EXPECT_NEAR(page->transform().localPosition().y, -2.032f, 1e-3);
    pf::stepSeconds(1.0);  // every button grown in

    press("Setting_Close");
    EXPECT_TRUE(piecesShown());  // the map comes back at the press
    pf::stepSeconds(1.05);
    EXPECT_FALSE(LController::isEnabled);
    pf::stepSeconds(0.1);
    EXPECT_TRUE(LController::isEnabled);
    pf::stepSeconds(0.2);
    EXPECT_NEAR(page->transform().localPosition().y, 12, 1e-3);
    EXPECT_TRUE(page->activeSelf());  // it rests out of view
    pf::stepSeconds(0.2);
    // Every button shrinks away; all but the help button fade too.
    for (const char* b : {"SoundBtn", "Setting_Close", "About_Btn", "Hellp"})
        EXPECT_NEAR(named(b)->transform().localScale().x, 0, 1e-3) << b;
    EXPECT_NEAR(named("SoundBtn")->getComponent<pf::SpriteRenderer>()->color.a, 0, 1e-3);
    // The help button vanishes by its scale alone, so its alpha is still 1.
    EXPECT_NEAR(named("Hellp")->getComponent<pf::SpriteRenderer>()->color.a, 1, 1e-3);
    // The first group scales on all three axes, the second on x and y only.
    EXPECT_NEAR(named("SoundBtn")->transform().localScale().z, 0, 1e-3);
    EXPECT_FLOAT_EQ(named("FbshareBtn")->transform().localScale().z, 1);
}

// The pages follow one another: the settings page leaves and unlocks the map, then the about page
// appears and locks it again within the next 0.1 s. Unlike the settings page, this one unlocks at
// the press of its close button and is deactivated once out.
TEST_F(SegmentScene, AboutPageFollowsTheSettingsPageAndClosesToTheMap) {
    open();
    pf::stepSeconds(2.5);
    press("Setting_Btn");
    pf::stepSeconds(2.0);
    auto about = named("AboutPage");
    press("About_Btn");
    EXPECT_FALSE(about->activeSelf());
    pf::stepSeconds(1.12);
    EXPECT_TRUE(LController::isEnabled);  // the settings page has left
    EXPECT_FALSE(about->activeSelf());
    pf::stepSeconds(0.1);
    EXPECT_FALSE(LController::isEnabled);  // the about page has arrived
    EXPECT_TRUE(about->activeSelf());
    EXPECT_FALSE(piecesShown());
    pf::stepSeconds(1.0);
    EXPECT_NEAR(about->transform().localPosition().y, -1.5f, 1e-3);

    press("About_Close");
    EXPECT_TRUE(LController::isEnabled);
    EXPECT_TRUE(piecesShown());
    pf::stepSeconds(1.15);
    EXPECT_TRUE(about->activeSelf());
    pf::stepSeconds(0.1);
    EXPECT_FALSE(about->activeSelf());
}

TEST_F(SegmentScene, LivesPageOpensOverTheMapAndItsCloseGivesTheMapBack) {
    open();
    pf::stepSeconds(2.5);
    auto page = named("GetMoreLifes");
    EXPECT_FALSE(page->activeSelf());
    // Taken before the page opens, because closing must bring it back to exactly this height.
    const float rest = page->transform().localPosition().y;
    press("LivesBtn");
    EXPECT_TRUE(page->activeSelf());
    EXPECT_FALSE(LController::isEnabled);
    EXPECT_FALSE(piecesShown());
    pf::stepSeconds(1.95);  // the elements grow in 0.5 s after the press, the close button last
    EXPECT_NEAR(page->transform().localPosition().y, -3.609852f, 1e-3);
    EXPECT_NEAR(named("GetMoreLifes_Close")->transform().localScale().x, 1, 1e-3);

    press("GetMoreLifes_Close");
    EXPECT_TRUE(LController::isEnabled);
    EXPECT_TRUE(piecesShown());
    pf::stepSeconds(1.6);
    EXPECT_NEAR(page->transform().localPosition().y, rest, 1e-3);
    // On closing, the button ends at scale 2 rather than shrinking to zero as those of the
    // settings page do.
    EXPECT_NEAR(named("GetMoreLifes_Close")->transform().localScale().x, 2, 1e-3);
}

// The player stands on level 2, so the friend there gets no marker. Level 500 is past the map and
// dropped, 0 is raised to 1, and the two friends on level 3 get one marker each.
TEST_F(SegmentScene, FriendsMarkersStandOnTheirLevelsButNotOnThePlayers) {
    pf::prefs::setInt("levelsUnlock_87", 2);
    LsCam::services.playingFriendsLevels = [] { return std::vector<int>{3, 3, 2, 500, 0}; };
    open();
    pf::stepSeconds(3.5);
    std::vector<pf::Vec3> at;
    // Markers are found as root objects by the name an instantiated template carries. They come in
    // the order of the friends list, which the indexed checks below rely on.
    for (auto& r : pf::rootObjects())
        if (r->name() == std::string(scenes::kFriendMarkerTemplate) + "(Clone)")
            at.push_back(r->transform().position());
    ASSERT_EQ(at.size(),
              3u);  // two on level 3, one on level 1 (below 1 counts as 1); none on 2 or past the map
    const auto label = [](int level) {
        return LController::obj->levels[static_cast<size_t>(level - 1)]
            ->findChild("Lev_No")
            ->transform()
            .position();
    };
    EXPECT_EQ(at[0], label(3));
    EXPECT_EQ(at[1], label(3));
    EXPECT_EQ(at[2], label(1));
}

}  // namespace

namespace {

// The height swings between 0.97 and 1 while the animator is on for the first second of each
// three. The start height of 1.1 lies outside that range, so the swing must not return to it.
TEST(MapCharacter, BreathesBetweenItsScalesAndBlinksOneSecondInThree) {
    pf::resetWorld();
    auto g = pf::GameObject::create("Character");
    g->transform().setLocalScale({2, 1.1f, 1});
    auto animator = g->addComponent<pf::Animator>();
    animator->addState("idle", pf::AnimClip{});
    auto c = g->addComponent<LS_CharAnim>();
    c->Char = animator;
    pf::step();  // the scene starts
    // Times given to swing count from here and not from the previous call: swing(1.3) after
    // swing(0.75) looks at 0.75 s to 1.3 s.
    const double t0 = pf::time();
    // The extremes of the height up to a time: 0.97, then 1, then 0.97 again.
    auto swing = [&](double until) {
        // Start values beyond any height in this test, so the first frame replaces both.
        float lo = 9, hi = -9;
        while (pf::time() < t0 + until) {
            pf::step();
            lo = std::min(lo, g->transform().localScale().y);
            hi = std::max(hi, g->transform().localScale().y);
        }
        return std::pair{lo, hi};
    };
    EXPECT_NEAR(swing(0.75).first, 0.97f, 1e-4);
    EXPECT_TRUE(animator->enabled());  // on for the first second
    EXPECT_NEAR(swing(1.3).second, 1.0f, 1e-4);
    EXPECT_FALSE(animator->enabled());  // off from 1 s
    EXPECT_NEAR(swing(1.9).first, 0.97f, 1e-4);
    EXPECT_FLOAT_EQ(g->transform().localScale().x, 2);  // only the height breathes
    // From here on swing just moves the clock to either side of the switches at 3 s and 4 s.
    swing(2.95);
    EXPECT_FALSE(animator->enabled());
    swing(3.05);
    EXPECT_TRUE(animator->enabled());  // on 3 s .. 4 s
    swing(4.05);
    EXPECT_FALSE(animator->enabled());
    pf::resetWorld();
}

// MoveCam(3, 7) changes only the height of its own object, from 1 to 7, and keeps x 5 and z 2. The
// pointer takes both values and ends at z 0.
TEST(MapPointer, MovesItselfUpAndThePointerToTheSpot) {
    pf::resetWorld();
    auto g = pf::GameObject::create("Mover");
    g->transform().setPosition({5, 1, 2});
    auto pointer = pf::GameObject::create("Pointer");
    auto m = g->addComponent<Move_Lspointer>();
    m->pointer = pointer;
    EXPECT_EQ(Move_Lspointer::obj.get(), m.get());
    m->MoveCam(3, 7);
    pf::stepSeconds(1.05);
    EXPECT_EQ(g->transform().position(), (pf::Vec3{5, 7, 2}));
    EXPECT_EQ(pointer->transform().position(), (pf::Vec3{3, 7, 0}));
    pf::resetWorld();
}

}  // namespace
