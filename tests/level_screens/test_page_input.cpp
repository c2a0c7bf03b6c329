// Hidden pages take no input: on real levels of our file, a press on any cell of
// the board selects that cell's piece once the goal intro is closed.
#include <gtest/gtest.h>

#include <string>

#include "app/bootstrap.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "level_map/LevelStart.h"
#include "level_map/LoadThisLevel.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"

namespace {

// The parameter is the number of the level to play.
class PageInput : public ::testing::TestWithParam<int> {
  protected:
    // The headless backend is installed before the app starts. The goal intro is closed by a
    // click, as a player would do it, and the two seconds let it leave the board.
    void SetUp() override {
        pf::headless::install();
        app::StartOptions o;
        o.level = GetParam();
        ASSERT_TRUE(app::start(o));
        ASSERT_TRUE(pf::loadSceneNow("InGame"));
        pf::stepSeconds(1.0);
        ASSERT_TRUE(pf::input::clickObject("targetOkBtn"));
        pf::stepSeconds(2.0);
    }
    void TearDown() override { app::stop(); }
};

TEST_P(PageInput, EveryCellOfTheBoardTakesAPress) {
    GameManager* g = KRVUtils::gm.get();
    ASSERT_NE(g, nullptr);
    auto cam = pf::find("Main Camera")->getComponent<pf::Camera>();
    ASSERT_TRUE(cam.alive());
    // Captures the log across all the presses, for the check after the loops.
    pf::log::Capture log;
    for (int y = 0; y < g->boardHeight; ++y)
        for (int x = 0; x < g->boardWidth; ++x) {
            // Cells outside the board's shape and cells without a piece have nothing to select.
            if (!g->board.inside(x, y) || !g->board(x, y)->piece) continue;
            const pf::Vec3 at = g->board(x, y)->position;
            const pf::Vec3 s = cam->worldToScreenPoint(at);
            // The press goes in at screen coordinates and through picking, so a hidden page that
            // still caught input would swallow it. The step lets it be handled before the marker
            // is read.
            pf::input::injectPointerDown({s.x, s.y});
            pf::step();
            ASSERT_TRUE(g->selecetedcandyobj.alive());
            EXPECT_TRUE(g->selecetedcandyobj->activeSelf()) << "cell " << x << "," << y;
            // The marker must sit on this very cell, as one left on the cell before would be
            // active too.
            EXPECT_NEAR(g->selecetedcandyobj->transform().position().x, at.x, 0.01f)
                << "cell " << x << "," << y;
            EXPECT_NEAR(g->selecetedcandyobj->transform().position().y, at.y, 0.01f)
                << "cell " << x << "," << y;
            // The release and the half second end this press before the next cell is tried.
            pf::input::injectPointerUp({s.x, s.y});
            pf::stepSeconds(0.5);
        }
    EXPECT_FALSE(log.contains("is not registered"));
}

// 6 x 6, 7 x 7 and 9 x 9 boards of our level file.
INSTANTIATE_TEST_SUITE_P(BoardSizes, PageInput, ::testing::Values(2, 7, 24));

}  // namespace
