// The level scene as the game opens it: the services its pages, bar and board
// reach by name or through their current instance.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/bootstrap.h"
#include "economy/BoosterStrip.h"
#include "economy/StoreManager.h"
#include "engine/Board.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/PieceClearers.h"
#include "engine/PieceColorClearer.h"
#include "engine/PieceTracker.h"
#include "engine/PowerChain.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/bar.h"
#include "levels/BoardFrame.h"
#include "levels/NewUserHelp.h"
#include "platform/audio.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "screen_services/FadeImage.h"
#include "screen_services/RPlayer.h"
#include "support/screen_probe.h"

namespace {

std::string boardColours() {
    GameManager& g = *KRVUtils::gm;
    std::string out;
    for (int y = 0; y < g.boardHeight; ++y)
        for (int x = 0; x < g.boardWidth; ++x) {
            Board* b = g.board.inside(x, y) ? g.board(x, y) : nullptr;
            out += b && b->isFilled() ? static_cast<char>('0' + b->piece->slotNum) : '.';
        }
    return out;
}

class LevelScene : public ::testing::Test {
  protected:
    void open(int level, unsigned seed = 1, int coins = 120) {
        pf::headless::install();
        app::StartOptions o;
        o.level = level;
        o.seed = seed;
        ASSERT_TRUE(app::start(o));
        pf::prefs::setInt(StoreManager::KEY_COINS, coins);
        ASSERT_TRUE(pf::loadSceneNow("InGame"));
        pf::stepSeconds(1.0);
    }
    void TearDown() override { app::stop(); }
};

TEST_F(LevelScene, HoldsTheMenuSoundPlayerWithAClipForEveryIndexItsCallersUse) {
    open(1);
    ASSERT_TRUE(RPlayer::obj.alive());
    RPlayer& p = *RPlayer::obj;
    pf::log::Capture log;
    pf::audio::clearEvents();
    // Taps and the intro; the bar's star chime; the complete page's stars; the sweep's tick.
    for (int i : {0, 1, 2, 3}) RPlayer::PlayClipIfAny(i);
    RPlayer::PlaySource3ClipIfAny(0);                                // pets, combo banner, complete page
    RPlayer::PlaySource4ClipIfAny(0);                                // complete page
    for (int i : {0, 1, 2, 3, 4}) RPlayer::PlaySource5ClipIfAny(i);  // clicks, hint, page sounds
    EXPECT_FALSE(log.contains("NOT ENOUGH CLIPS"));
    EXPECT_EQ(pf::audio::countEvents("play", p.soundclips.at(1)), 1);
    // The level music is the board player's: this one keeps still until a win.
    EXPECT_FALSE(p.MUSICSOURCE->isPlaying());
    PopUpNavigator::obj->playbgsndfun();
    EXPECT_TRUE(p.MUSICSOURCE->isPlaying());
}

TEST_F(LevelScene, HasACoverHiddenAtItsStartAndMakesNoSecondOne) {
    open(1);
    ASSERT_TRUE(FadeImage::Instance.alive());
    pf::Ref<FadeImage> first = FadeImage::Instance;
    EXPECT_FALSE(first->object()->activeSelf());
    FadeImage::SetFadeIfAny(true);
    ASSERT_TRUE(pf::loadSceneNow("InGame"));
    pf::step();
    EXPECT_TRUE(FadeImage::Instance.alive());
    EXPECT_EQ(FadeImage::Instance.get(), first.get());
    EXPECT_FALSE(first->object()->activeSelf());
}

// The level scene is laid out for its own frame, whatever fitting the map did before it:
// its hidden pages stay where they are when it opens straight away.
TEST_F(LevelScene, LooksTheSameAfterTheMap) {
    open(1);
    auto placeOf = [](const char* name) {
        auto g = pf::findIncludingInactive(name);
        return g ? g->transform().position() : pf::Vec3{1e9f, 0, 0};
    };
    const pf::Vec3 direct = placeOf("helpBtn");
    ASSERT_LT(direct.x, 1e8f);
    ASSERT_TRUE(pf::loadSceneNow("levelSelection"));
    pf::stepSeconds(1.0);
    ASSERT_TRUE(pf::loadSceneNow("InGame"));
    pf::stepSeconds(1.0);
    const pf::Vec3 after = placeOf("helpBtn");
    EXPECT_NEAR(after.x, direct.x, 1e-3f);
    EXPECT_NEAR(after.y, direct.y, 1e-3f);
}

TEST_F(LevelScene, ShowsTheCoinsOnAPanelThatSlidesIn) {
    open(1, 1, 345);
    auto msg = pf::find("messageTxt");
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->getComponent<pf::TextLabel>()->text, "345");
    ASSERT_TRUE(PopUpNavigator::obj.alive());
    auto panel = PopUpNavigator::obj->panelBackGround;
    ASSERT_TRUE(panel.alive());
    EXPECT_TRUE(panel->activeInHierarchy());
    // Settled inside the view with the count on it.
    auto cam = pf::Camera::main();
    ASSERT_TRUE(cam);
    for (const auto& o : {panel, msg}) {
        const pf::Vec3 s = cam->worldToScreenPoint(o->transform().position());
        EXPECT_GT(s.x, 0) << o->name();
        EXPECT_LT(s.x, pf::screenWidth()) << o->name();
        EXPECT_GT(s.y, 0) << o->name();
        EXPECT_LT(s.y, pf::screenHeight()) << o->name();
    }
    EXPECT_GT(panel->transform().localScale().x, 0.5f);
}

TEST_F(LevelScene, GivesTheColourClearerItsSparks) {
    open(1);
    auto* clearer = powerchain::instance<SpecialFive>();
    ASSERT_NE(clearer, nullptr);
    EXPECT_TRUE(pf::templateExists(clearer->FivepowerAnim));
}

// The backdrop's theme is drawn from the looks source: it differs between seeds
// while the board of one seed stays the same.
TEST_F(LevelScene, BackdropThemeIsDrawnWithoutTouchingTheBoardsDraws) {
    std::set<int> themes;
    std::string firstBoard;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        open(1, seed);
        themes.insert(PetAnimation::index);
        if (seed == 1) firstBoard = boardColours();
        app::stop();
    }
    EXPECT_GE(themes.size(), 2u);
    open(1, 1);
    EXPECT_EQ(boardColours(), firstBoard);
}

// Refills come in from above the board: on their way in they show only over the
// board, never over its frame or the head-up row; at rest the clip changes no pixel.
TEST_F(LevelScene, PiecesFallingInShowOnlyOverTheBoard) {
    open(8);  // 7 x 7, no tutorial
    GameManager& g = *KRVUtils::gm;
    auto clip = g.getComponent<pf::ClipRect>();
    ASSERT_FALSE(clip.isNull());
    EXPECT_NEAR(clip->area.w, static_cast<float>(g.boardWidth) * g.size, 1e-4f);
    EXPECT_NEAR(clip->area.h, static_cast<float>(g.boardHeight) * g.size, 1e-4f);
    const float top = g.transform().transformPoint({0, clip->area.y + clip->area.h, 0}).y;
    auto settle = [&] {
        for (int i = 0;
             i < 900 && !(g.canMove && g.checkedPossibleMove && NewUserHelp::CurrenthelpNumber == 100); ++i)
            pf::step();
    };
    const int W = pf::screenWidth(), H = pf::screenHeight();
    settle();
    auto moves = g.possibleMoves();
    ASSERT_FALSE(moves.empty());
    g.draggedFromHere(moves[0].from, moves[0].to);
    // The first frame with a piece wholly above the board.
    pf::Ref<pf::SpriteRenderer> above;
    for (int i = 0; i < 120 && above.isNull(); ++i) {
        pf::step();
        for (int k = 0; k < g.transform().childCount(); ++k) {
            auto r = g.transform().child(k)->gameObject().getComponent<pf::SpriteRenderer>();
            if (!r.isNull() && r->isActiveAndEnabled() && r->bounds().min().y > top) above = r;
        }
    }
    ASSERT_FALSE(above.isNull());
    auto f = pf::draw::build(W, H);
    const pf::draw::Quad* q = f.find(above->gameObject().name());
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->clipped);
    EXPECT_LT(q->screenMax().y, static_cast<float>(q->clip.y));  // wholly above the clip's top edge
    const pf::Vec3 c = pf::Camera::main()->worldToScreenPoint(above->transform().position());
    EXPECT_TRUE(f.objectsAt({c.x, c.y}).empty() ||
                f.objectsAt({c.x, c.y}).front() != above->gameObject().name());
    const pf::Image shown = pf::headless::renderImage(W, H);
    above->setEnabled(false);
    const pf::Image without = pf::headless::renderImage(W, H);
    above->setEnabled(true);
    EXPECT_TRUE(shown.px == without.px) << "the piece above the board shows";
    // Nor does a tap there reach it (the goal intro's pause lifted for it).
    auto hit = pf::input::pick({c.x, c.y});
    EXPECT_TRUE(!hit || hit->object.get() != &above->gameObject()) << "the piece above the board is hit";
    const bool paused = GameManager::gamePaused;
    GameManager::gamePaused = false;
    PieceTracker::isBeingDragged = false;
    pf::input::injectPointerDown({c.x, c.y});
    pf::step();
    EXPECT_FALSE(PieceTracker::isBeingDragged) << "a press above the board took a hidden piece";
    pf::input::injectPointerUp({c.x, c.y});
    pf::step();
    GameManager::gamePaused = paused;
    settle();
    const pf::Image atRest = pf::headless::renderImage(W, H);
    clip->setEnabled(false);
    EXPECT_TRUE(atRest.px == pf::headless::renderImage(W, H).px) << "the clip changes the board at rest";
}

}  // namespace

namespace {

// The level scene of the level given, some seconds after it opens.
class LevelOfSize : public ::testing::TestWithParam<int> {
  protected:
    void open(double seconds) {
        pf::headless::install();
        app::StartOptions o;
        o.level = GetParam();
        ASSERT_TRUE(app::start(o));
        ASSERT_TRUE(pf::loadSceneNow("InGame"));
        pf::stepSeconds(seconds);
    }
    void TearDown() override { app::stop(); }
};

class StarBar : public LevelOfSize {};

// World x of a bar length (0 .. 65) along the bar's backing.
float barX(float length) {
    auto back = pf::find("BarBack");
    const float w = pf::spriteWorldSize("bar_back").x * back->transform().lossyScale().x;
    return back->transform().position().x - w / 2 + w * length / 65.0f;
}

// The marks settle where the bar's length reaches them, the fill grows from
// the left end, and bar and marks stay inside the view.
TEST_P(StarBar, MarksStandAtTheirThresholdsAndEverythingStaysOnScreen) {
    open(0.5);
    auto* b = bar::obj.get();
    ASSERT_NE(b, nullptr);
    b->ShowOneStar();
    b->ShowTwoStar();
    b->ShowThreeStar();
    bar::barDisplay = 30;
    bar::bars->transform().setLocalScale({30, 3.3f, 0});
    pf::stepSeconds(2.0);
    auto cam = pf::Camera::main();
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    const float thresholds[] = {15, 35, 60};
    for (int k = 0; k < 3; ++k) {
        auto& star = b->Stars[static_cast<size_t>(k)];
        const pf::Vec3 p = star->transform().position();
        const float r = star->transform().lossyScale().x / 2;
        EXPECT_NEAR(p.x, barX(thresholds[k]), 0.02f) << "mark " << k + 1;
        EXPECT_GT(p.x - r, -halfW) << "mark " << k + 1;
        EXPECT_LT(p.x + r, halfW) << "mark " << k + 1;
        EXPECT_LT(p.y + r, halfH) << "mark " << k + 1;
    }
    auto back = pf::find("BarBack");
    const float w = pf::spriteWorldSize("bar_back").x * back->transform().lossyScale().x;
    EXPECT_GT(back->transform().position().x - w / 2, -halfW);
    EXPECT_LT(back->transform().position().x + w / 2, halfW);
    EXPECT_LT(back->transform().position().y + 0.5f * back->transform().lossyScale().y, halfH);
    // The fill's art spans from the left end to the length reached.
    auto art = pf::find("BarscaleArt");
    const float fw = pf::spriteWorldSize("bar_fill").x * art->transform().lossyScale().x;
    EXPECT_NEAR(art->transform().position().x - fw / 2, barX(0), 0.02f);
    EXPECT_NEAR(art->transform().position().x + fw / 2, barX(30), 0.02f);
}

// 6 x 6, 7 x 7 and 9 x 9 boards; levels 2 and 5 had the second mark cut off.
INSTANTIATE_TEST_SUITE_P(BoardSizes, StarBar, ::testing::Values(1, 2, 5, 7, 24));

}  // namespace

namespace {

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool inside(const Rect& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
    bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Rect rectOf(const char* name) {
    auto g = pf::findIncludingInactive(name);
    if (!g) return {};
    pf::Bounds b;
    if (auto sr = g->getComponent<pf::SpriteRenderer>()) b = sr->bounds();
    if (auto t = g->getComponent<pf::TextLabel>()) b = t->bounds();
    return {b.min().x, b.min().y, b.max().x, b.max().y};
}

class HeadUpRow : public LevelOfSize {};

// A second after the level opens: the head-up boxes have sprung in and sit
// inside the screen, side by side above the board and under the star bar, each
// holding its texts; the goal intro's balloon has come in over the panel's corner.
TEST_P(HeadUpRow, BoxesSettleSideBySideAndTheIntroBalloonIsOnScreen) {
    open(1.0);
    auto cam = pf::Camera::main();
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    const Rect screen{-halfW, -halfH, halfW, halfH};
    const char* boxes[] = {"scoreBox", "GoalStripBack", "movesBox"};
    const float top = static_cast<float>(KRVUtils::gm->boardHeight) * KRVUtils::gm->size / 2;
    for (int i = 0; i < 3; ++i) {
        const Rect r = rectOf(boxes[i]);
        EXPECT_TRUE(r.inside(screen)) << boxes[i];
        EXPECT_GT(r.y0, top) << boxes[i];
        EXPECT_FALSE(r.overlaps(rectOf("BarBack"))) << boxes[i];
        EXPECT_GT(r.x1 - r.x0, 0.8f) << boxes[i];
        if (i > 0) {
            EXPECT_FALSE(r.overlaps(rectOf(boxes[i - 1]))) << boxes[i];
        }
    }
    const bool timed = static_cast<bool>(pf::find("TimeText"));
    for (const char* t : {"ScoreCaption", "Scoretxt"}) EXPECT_TRUE(rectOf(t).inside(rectOf("scoreBox"))) << t;
    for (const char* t : {"MovesLabel", timed ? "TimeText" : "MovesText"})
        EXPECT_TRUE(rectOf(t).inside(rectOf("movesBox"))) << t;
    EXPECT_FALSE(rectOf("ScoreCaption").overlaps(rectOf("Scoretxt")));
    EXPECT_FALSE(rectOf("MovesLabel").overlaps(rectOf(timed ? "TimeText" : "MovesText")));

    auto balloon = pf::find("hintBaloon");
    ASSERT_TRUE(balloon);
    const Rect b = rectOf("hintBaloon"), panel = rectOf("HintTargetBack");
    EXPECT_TRUE(b.inside(screen));
    EXPECT_GT(b.y1 - b.y0, 0.5f);
    EXPECT_GT((b.x0 + b.x1) / 2, 0);
    EXPECT_GT(b.y1, panel.y1);  // above the panel's top edge, over its right half
    EXPECT_LT(b.y0, panel.y1);
}

// 6 x 6, 7 x 7 (one timed), 8 x 8 and 9 x 9 boards.
INSTANTIATE_TEST_SUITE_P(BoardSizes, HeadUpRow, ::testing::Values(2, 1, 10, 12, 24));

class GoalIntroOk : public LevelOfSize {};

// The intro's OK button rests on screen above the power-up strip, under its
// panel, whatever the board's size makes of the world's units.
TEST_P(GoalIntroOk, RestsAboveThePowerUpStripUnderItsPanel) {
    open(1.5);
    auto cam = pf::Camera::main();
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    const Rect ok = rectOf("targetOkBtn"), strip = rectOf("BoosterStripBack"),
               panel = rectOf("HintTargetBack");
    EXPECT_TRUE(ok.inside(Rect{-halfW, -halfH, halfW, halfH}));
    EXPECT_GT(ok.y0, strip.y1);
    EXPECT_LT(ok.y1, panel.y0 + 0.05f * (panel.y1 - panel.y0));
    EXPECT_GT(ok.y1 - ok.y0, 0.04f * halfH);
}

// 5 x 5 (where the button covered the strip and the pause button), 7 x 7, 8 x 8 and 9 x 9.
INSTANTIATE_TEST_SUITE_P(BoardSizes, GoalIntroOk, ::testing::Values(44, 1, 12, 24));

}  // namespace
namespace {

// The no-more-moves effect bounces its banner in where its template puts it,
// in front of the board and inside the screen, and it is gone a second later.
TEST_F(LevelScene, TheNoMoreMovesBannerBouncesInFrontOfTheBoardInsideTheScreen) {
    open(8);
    for (auto& c : pf::find("targetOkBtn")->getComponents<pf::Component>()) c->onPointerDown();
    pf::stepSeconds(3);
    CustomAnimations::Instance()->doAnim(NOMOREMOVES, 0, 0);
    pf::stepSeconds(0.6);
    auto banner = pf::find("NoMoreMovesBanner(Clone)");
    ASSERT_TRUE(banner);
    GameManager& g = *KRVUtils::gm;
    EXPECT_LT(banner->transform().position().z,
              g.board(3, 3)->piece->thisPiece->transform().position().z - 1);
    auto cam = pf::Camera::main();
    const float halfW = cam->orthographicSize * cam->aspect();
    const pf::Bounds b = banner->getComponent<pf::SpriteRenderer>()->bounds();
    EXPECT_GE(b.min().x, -halfW);
    EXPECT_LE(b.max().x, halfW);
    const pf::Bounds words =
        banner->transform().find("Text")->gameObject().getComponent<pf::TextLabel>()->bounds();
    EXPECT_GE(words.min().x, b.min().x);
    EXPECT_LE(words.max().x, b.max().x);
    pf::stepSeconds(0.6);
    EXPECT_FALSE(pf::find("NoMoreMovesBanner(Clone)"));
}

// The coin count beside the exit button follows the store: a power-up pack or
// a continue bought in the level shows at once.
TEST_F(LevelScene, TheCoinCountFollowsCoinsSpentInTheLevel) {
    open(8, 1, 120);
    auto panel = pf::findIncludingInactive("panelBackGround");
    ASSERT_TRUE(panel);
    auto* label = panel->transform().find("messageTxt");
    ASSERT_NE(label, nullptr);
    auto text = [&] { return label->gameObject().getComponent<pf::TextLabel>()->text; };
    EXPECT_EQ(text(), "120");
    ASSERT_TRUE(StoreManager::CHECK_COINS_AND_DEDUCT(50));
    pf::step();
    EXPECT_EQ(text(), "70");
}

// What a dimmer or a box covers looks covered and takes no press: the head-up
// buttons and the strip under the goal intro's dimmer and under the power-up
// box, the strip and the buttons under the pause page's dimmer.
TEST_F(LevelScene, WhatADimmerOrABoxCoversIsDrawnUnderItAndTakesNoPress) {
    pf::prefs::setInt("levelsUnlock_87", 21);
    open(12, 1, 150);
    pf::stepSeconds(1.5);
    expectCovered("the goal intro", {"pauseBtn", "Exit", "loly_pwr", "chocoplus_pwr"});
    auto ok = pf::input::screenPointOf("targetOkBtn");
    ASSERT_TRUE(ok);
    EXPECT_EQ(pf::input::pick(*ok)->object->name(), "targetOkBtn");  // its own button answers
    pf::input::clickObject("targetOkBtn");
    pf::stepSeconds(2);
    BoosterStrip::obj->ShowPurchaseConform(1);
    pf::step();
    expectCovered("the power-up box", {"pauseBtn", "Exit", "loly_pwr", "chocoplus_pwr"});
    BoosterStrip::obj->HidePurchaseConform();
    pf::step();
    ASSERT_TRUE(pf::input::clickObject("pauseBtn"));
    pf::stepSeconds(2);
    expectCovered("the pause page", {"pauseBtn", "Exit", "loly_pwr", "chocoplus_pwr"});
}

// The result pages and the offers dim the head-up buttons and take their presses.
TEST_F(LevelScene, TheResultPagesTakeThePressesOverTheHeadUpButtons) {
    struct Page {
        const char* what;
        void (PopUpNavigator::*show)();
    };
    for (const Page& page : {Page{"the out-of-moves offer", &PopUpNavigator::showNoMovesPop},
                             Page{"the failed page", &PopUpNavigator::ShowLevelFail},
                             Page{"the complete page", &PopUpNavigator::ShowLeveComplete}}) {
        open(12);
        pf::input::clickObject("targetOkBtn");
        pf::stepSeconds(2);
        (PopUpNavigator::obj.get()->*page.show)();
        pf::stepSeconds(3);
        expectCovered(page.what, {"pauseBtn", "Exit"});
        app::stop();
    }
}

// On a tutorial step the dimmer covers the power-up strip: the strip takes no
// press, the step's lifted pieces and the skip button do.
TEST_F(LevelScene, TheTutorialsDimmerTakesThePressesOverTheStrip) {
    pf::prefs::setInt("levelsUnlock_87", 21);
    open(4);
    pf::stepSeconds(1);
    pf::input::clickObject("targetOkBtn");
    pf::stepSeconds(2);
    ASSERT_EQ(NewUserHelp::CurrenthelpNumber, 13);
    expectCovered("the tutorial", {"loly_pwr", "chocoplus_pwr", "colorchanger_pwr"});
    auto skip = pf::input::screenPointOf("skip");
    ASSERT_TRUE(skip);
    EXPECT_EQ(pf::input::pick(*skip)->object->name(), "skip");
    ASSERT_FALSE(NewUserHelp::mee->highlightobjects.empty());
    const auto& lifted = NewUserHelp::mee->highlightobjects.front();
    const pf::Vec3 c = pf::Camera::main()->worldToScreenPoint(lifted->transform().position());
    EXPECT_EQ(pf::input::pick({c.x, c.y})->object, lifted);
    // Skipped, the strip answers again.
    ASSERT_TRUE(pf::input::clickObject("skip"));
    pf::stepSeconds(1);
    auto icon = pf::input::screenPointOf("loly_pwr");
    ASSERT_TRUE(icon);
    EXPECT_EQ(pf::input::pick(*icon)->object->name(), "loly_pwr");
}

// A striped piece under the out-of-time offer is drawn under the offer.
TEST_F(LevelScene, NoPieceIsDrawnOverTheOutOfTimeOffer) {
    open(10);
    pf::input::clickObject("targetOkBtn");
    pf::stepSeconds(2);
    GameManager& g = *KRVUtils::gm;
    auto* row = powerchain::instance<HorizontalPiece>();
    ASSERT_NE(row, nullptr);
    for (int x = 0; x < g.boardWidth; ++x)
        for (int y = 0; y < g.boardHeight; ++y)
            if (Board* b = g.board(x, y); b && b->isFilled()) b->convertToSpecial(row, b->piece->slotNum);
    pf::step();
    PopUpNavigator::obj->showNoTimePop();
    pf::stepSeconds(2);
    for (const char* n : {"NoTimeTitle", "NoTimeOffer"}) {
        auto at = pf::input::screenPointOf(n);
        ASSERT_TRUE(at) << n;
        const std::string top = drawnOnTop(*at);
        EXPECT_TRUE(top == n || top == "NoTimePanel") << n << " is under " << top;
    }
}

}  // namespace
