/*
 * Drives a LevelSelection strip frame by frame without a display. The first pf::step after the
 * strip is made builds its pieces from the registered template and numbers their buttons; later
 * steps scroll it by touch and hold it between its rest position and a bottom limit. The strip
 * helper therefore sets the fields before any step runs, and tests look at the pieces only
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_map/LevelSelection.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"

namespace {

// Compares whole lines, so a search for "3" does not count a line that merely contains a 3.
int exactLines(const pf::log::Capture& c, std::string_view text) {
    int n = 0;
    for (const auto& l : c.lines()) n += l.text == text;
    return n;
}

int errors(const pf::log::Capture& c) {
    int n = 0;
    for (const auto& l : c.lines()) n += l.level == pf::log::Level::Error;
    return n;
}

class LevelStrip : public ::testing::Test {
  protected:
    // Ten buttons 6 apart fill 60 units, the same distance strip() sets between pieces, so the
    // spacing runs on evenly from one piece to the next.
    void SetUp() override {
        pf::resetWorld();
        pf::input::reset();
        pf::headless::install();
        pf::registerTemplate("StripPiece", [] {
            auto g = pf::GameObject::create("StripPiece");
            for (int i = 0; i < 10; ++i) {
                auto b = pf::GameObject::create("Button", g.get());
                b->transform().setLocalPosition({0, 6.0f * static_cast<float>(i), 0});
            }
            return g;
        });
    }
    void TearDown() override {
        // The scrolling test never ends its touch, so input is cleared here to keep it from the
        // next test.
        pf::input::reset();
        pf::resetWorld();
    }
    pf::Ref<LevelSelection> strip(int levels, int perPiece = 10) {
        auto g = pf::GameObject::create("LevelStrip");
        g->transform().setPosition({1, 0, 2});
        auto s = g->addComponent<LevelSelection>();
        s->obj = "StripPiece";
        s->totallevels = levels;
        s->totalobjectsinprefab = perPiece;
        s->reqdisttootherprefab = 60;
        s->pos = {1, 0, 2};
        s->finalval = 60;
        return s;
    }
    // Lists names by piece and then by child, the order in which the numbers must run.
    static std::vector<std::string> buttonNames(const LevelSelection& s) {
        std::vector<std::string> out;
        for (const auto& piece : s.clone)
            for (int i = 0; i < piece->childCount(); ++i) out.push_back(piece->child(i)->name());
        return out;
    }
};

// 25 levels at 10 a piece make 2.5, rounded up to 3 pieces, and the numbers run on to 30, past the
// last level. An exact 30 must give 3 pieces, not 4.
TEST_F(LevelStrip, PiecesCoverTheLevelsAndButtonsAreNumberedAcrossThem) {
    pf::log::Capture logs;
    auto s = strip(25);
    pf::step();
    EXPECT_EQ(exactLines(logs, "2.5"), 1);
    ASSERT_EQ(s->noofobjectstobecreated, 3);
    ASSERT_EQ(s->clone.size(), 3u);
    std::vector<std::string> want;
    for (int i = 1; i <= 30; ++i) want.push_back(std::to_string(i));
    EXPECT_EQ(buttonNames(*s), want);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s->clone[static_cast<size_t>(k)]->name(), std::to_string(k));
        EXPECT_EQ(s->clone[static_cast<size_t>(k)]->transform().parent(), &s->transform());
        EXPECT_FLOAT_EQ(s->clone[static_cast<size_t>(k)]->transform().position().y,
                        60.0f * static_cast<float>(k));
    }

    auto whole = strip(30);
    pf::step();
    EXPECT_EQ(whole->noofobjectstobecreated, 3);
    EXPECT_EQ(exactLines(logs, "3"), 1);
}

// With 0 per piece the division has no usable result, so the strip must log one error and create
// no children.
TEST_F(LevelStrip, NoButtonsPerPieceBuildsNothing) {
    pf::log::Capture logs;
    auto s = strip(25, 0);
    pf::step();
    EXPECT_TRUE(s->clone.empty());
    EXPECT_EQ(s->transform().childCount(), 0);
    EXPECT_EQ(errors(logs), 1);
}

TEST_F(LevelStrip, LimitsApplyBeforeTheFrameMoveAndRestIsStill) {
    auto s = strip(25);
    pf::step();
    pf::Transform& t = s->transform();
    pf::stepFrames(10);
    EXPECT_FLOAT_EQ(t.position().y, 0);  // at rest it does not move

    // Dragged above its rest height: one frame over, back at rest on the next.
    t.setPosition({5, 7, 9});
    pf::step();
    EXPECT_EQ(t.position(), (pf::Vec3{1, 0, 2}));

    // Below the bottom (3 pieces x 60): held at -180, x and z kept.
    t.setPosition({5, -400, 9});
    pf::step();
    EXPECT_EQ(t.position(), (pf::Vec3{5, -180, 9}));

    // A touch that moves scrolls by its movement x 0.1, passing the limit for a frame.
    pf::input::injectTouch(0, pf::input::TouchPhase::Began, {100, 300});
    pf::step();
    pf::input::injectTouch(0, pf::input::TouchPhase::Moved, {100, 250});
    pf::step();
    // The touch moved 50 down, and 50 x 0.1 = 5. The limit was applied first, at -180, so this
    // frame ends at -185.
    EXPECT_FLOAT_EQ(t.position().y, -185);
    pf::step();  // the touch rests: the limit brings it back
    EXPECT_FLOAT_EQ(t.position().y, -180);
}

}  // namespace
