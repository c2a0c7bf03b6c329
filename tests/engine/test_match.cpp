// The line scan, match validation, scoring, combos and the star bar.
#include <gtest/gtest.h>

#include "engine/KRVRelay.h"
#include "engine/LevelRecord.h"
#include "level_screens/bar.h"
#include "levels/LevelVO.h"
#include "support/engine_harness.h"

using boardevents::Kind;
using harness::BoardSetup;
using harness::EngineHarness;

namespace {

// Length of one frame in seconds, used as the tolerance when the time of an event is checked.
constexpr double kFrame = 1.0 / 60.0;

// A piece type that only records the lists its scan hands over.
class ListProbe : public PieceDefinition {
  public:
    // 99 is longer than any line on these small boards, so a field that still holds it means that
    // matchConditions was never called.
    size_t x = 99, y = 99, trbl = 99, tlbr = 99;
    // Counts every call, while the sizes above keep only the last one.
    int asked = 0;
    // Answers false each time, so no match is made from the lists and the board stays as it was
    // for the next question.
    bool matchConditions(int, int, CellList& lx, CellList& ly, CellList& ltrbl, CellList& ltlbr) override {
        ++asked;
        x = lx.size();
        y = ly.size();
        trbl = ltrbl.size();
        tlbr = ltlbr.size();
        return false;
    }
};

// Seven colours laid out as `rows` on a board of this kind.
BoardSetup probeBoard(std::vector<std::string> rows, BoardType type = BoardType::Square) {
    BoardSetup s;
    s.rows = std::move(rows);
    s.colours = 7;
    s.boardType = type;
    return s;
}

// A probe added as the last piece type, which a pass asks first.
pf::Ref<ListProbe> addProbe(GameManager& g) {
    // Added to the piece manager's own object and then put at the end of the type list, so its
    // index is pieceTypes.size() - 1.
    auto probe = g.pieceManager->addComponent<ListProbe>();
    g.pieceTypes.push_back(probe);
    return probe;
}

struct ScanCase {
    const char* what;
    BoardType type;
    std::vector<std::string> rows;
    CellPos scan;
    // Expected list lengths: horizontal, vertical and the two diagonals. The scanned cell itself
    // is not in them, so a line of three gives 2 and a line of four gives 3.
    size_t x, y, trbl, tlbr;
    // Optional change to the finished board, for states that a layout token does not express here,
    // such as a falling cell or a marked piece.
    std::function<void(GameManager&)> tweak;
};

// Special types never start a line: their own matches are theirs to find.
void plainOnly(GameManager& gm) {
    // Starts at 1 because index 0 is the plain type, which must still be able to match.
    for (size_t t = 1; t < gm.pieceTypes.size(); ++t) gm.pieceTypes[t]->createdByMatch = false;
}

}  // namespace

TEST(LineScan, ListsByShapeAndInterruption) {
    // The scan looks both ways from its cell, so a line of three gives 2 from either end or from
    // the middle. A run shorter than three is handed over as an empty list: "1 1 2" gives 0 and
    // not 1.
    const ScanCase cases[] = {
        {"three, scanned at the left end", BoardType::Square, {"1 1 1 2 3"}, {0, 0}, 2, 0, 0, 0, {}},
        {"three, scanned in the middle", BoardType::Square, {"1 1 1 2 3"}, {1, 0}, 2, 0, 0, 0, {}},
        {"three, scanned at the right end", BoardType::Square, {"3 2 1 1 1"}, {4, 0}, 2, 0, 0, 0, {}},
        {"two in a row is no line", BoardType::Square, {"1 1 2 3 4"}, {0, 0}, 0, 0, 0, 0, {}},
        {"a vertical line", BoardType::Square, {"1 2", "1 3", "1 4"}, {0, 1}, 0, 2, 0, 0, {}},
        {"a line of four", BoardType::Square, {"1 1 1 1 2"}, {1, 0}, 3, 0, 0, 0, {}},
        {"specials join a line started by a plain piece",
         BoardType::Square,
         {"1 1h 1v 2 3"},
         {0, 0},
         2,
         0,
         0,
         0,
         {}},
        {"a falling cell ends the line",
         BoardType::Square,
         {"1 1 1 2 3"},
         {0, 0},
         0,
         0,
         0,
         0,
         [](GameManager& g) { g.board(1, 0)->isFalling = true; }},
        {"a just-created piece ends the line",
         BoardType::Square,
         {"1 1 1 2 3"},
         {0, 0},
         0,
         0,
         0,
         0,
         [](GameManager& g) { g.board(1, 0)->piece->justCreated = true; }},
        {"a marked piece ends the line",
         BoardType::Square,
         {"1 1 1 2 3"},
         {0, 0},
         0,
         0,
         0,
         0,
         [](GameManager& g) { g.board(2, 0)->piece->markedForDestroy = true; }},
        {"an unmatchable panel ends the line", BoardType::Square, {"1 1:f1 1 2 3"}, {0, 0}, 0, 0, 0, 0, {}},
        {"an empty cell ends the line",
         BoardType::Square,
         {"1 1 1 2 3"},
         {0, 0},
         0,
         0,
         0,
         0,
         [](GameManager& g) { g.board(1, 0)->piece->removePiece(); }},
        // Hexagon: a row is no line; the columns and diagonals are.
        {"a hexagon row is never a line", BoardType::Hexagon, {"2 3 4 5", "1 1 1 1"}, {0, 0}, 0, 0, 0, 0, {}},
        {"a hexagon column", BoardType::Hexagon, {"1 2", "1 3", "1 4"}, {0, 1}, 0, 2, 0, 0, {}},
        // From (0,0) of an even column, top-right is (1,1), then (2,1).
        {"a hexagon diagonal", BoardType::Hexagon, {"2 1 1", "1 3 4"}, {0, 0}, 0, 0, 2, 0, {}},
    };
    for (const auto& c : cases) {
        // Every case gets a new board with the first frame held back, so the loops cannot move or
        // match pieces before the scan.
        EngineHarness h(probeBoard(c.rows, c.type), false);
        GameManager& g = h.gm();
        auto probe = addProbe(g);
        if (c.tweak) c.tweak(g);
        // Scans from one cell on behalf of the type at the given index, here the probe at the end
        // of the list.
        probe->checkPattern(c.scan[0], c.scan[1], static_cast<int>(g.pieceTypes.size()) - 1);
        // Even the cases without a line must read 0 and not 99: the scan still hands its empty
        // lists to the type.
        EXPECT_EQ(probe->x, c.x) << c.what;
        EXPECT_EQ(probe->y, c.y) << c.what;
        EXPECT_EQ(probe->trbl, c.trbl) << c.what;
        EXPECT_EQ(probe->tlbr, c.tlbr) << c.what;
    }
}

TEST(LineScan, NeverStartsFromASpecialPiece) {
    // The special is at the left end of a run of three with the same colour, so the refusal below
    // is due to the starting piece and not to a missing line.
    EngineHarness h(probeBoard({"1h 1 1 2 3"}), false);
    auto probe = addProbe(h.gm());
    probe->checkPattern(0, 0, 7);
    EXPECT_EQ(probe->x, 99u);  // no validation at all
    probe->checkPattern(1, 0, 7);
    // Started from the plain piece at (1, 0), the list holds (2, 0) and also the special at (0,
    // 0): a special may join a line that it cannot start.
    EXPECT_EQ(probe->x, 2u);
}

TEST(MatchCheckPass, AsksTypesOnlyAboutCellsInALineAndClearsEveryFlag) {
    const struct {
        const char* what;
        BoardType type;
        std::vector<std::string> rows;
        // Calls expected in one pass. The probe never accepts, so no cell is used up and each of
        // the three cells in a line asks once.
        int asked;
    } cases[] = {
        {"no line anywhere", BoardType::Square, {"1 2 3", "2 3 1", "3 1 2"}, 0},
        {"one line of three", BoardType::Square, {"2 3 4", "3 4 2", "1 1 1"}, 3},
        {"a hexagon row is no line", BoardType::Hexagon, {"2 3 4 5", "1 1 1 1"}, 0},
        {"a hexagon rising diagonal", BoardType::Hexagon, {"2 1 1", "1 3 4"}, 3},
        {"a hexagon falling diagonal", BoardType::Hexagon, {"1 1 3", "2 4 1"}, 3},
    };
    for (const auto& c : cases) {
        EngineHarness h(probeBoard(c.rows, c.type), false);
        GameManager& g = h.gm();
        auto probe = addProbe(g);
        // Runs one pass by hand. Unlike a direct checkPattern, it does not ask a type at all about
        // cells outside any line, hence the zeros.
        g.boardChecker();
        EXPECT_EQ(probe->asked, c.asked) << c.what;
        // Flags must be cleared for cells without a line as well, or they would be examined again
        // on the next pass.
        for (const auto& cell : g.board.cells()) EXPECT_FALSE(cell->isActive) << c.what;
    }
}

TEST(Matching, LineOfThreeScoresPerCellAndCounts) {
    BoardSetup s;
    s.colours = 7;
    s.normalScore = 20;
    s.starsScoreNumber = 1000;
    // Once the bottom row is gone, the two rows above drop by one without forming a new line, so a
    // single match is expected.
    s.rows = {"2 3 4", "3 4 2", "1 1 1"};
    s.beforeFirstFrame = plainOnly;
    EngineHarness h(s, false);
    // Chooses the three refill colours. They have to be scripted before the first frame, which
    // starts the loops; 5, 0, 5 becomes the new top row and makes no line.
    h.scriptSpawns({5, 0, 5});
    h.firstFrame();
    const double t0 = h.now();
    ASSERT_TRUE(h.runUntilQuiet(5));
    auto matches = h.log().of(Kind::Match);
    // Asserted because the next check reads the first element.
    ASSERT_EQ(matches.size(), 1u);
    // Every cell starts flagged, so the first pass, one period in, finds it.
    EXPECT_NEAR(matches[0].t - t0, 0.2, kFrame + 1e-6);
    auto scores = h.log().of(Kind::Score);
    ASSERT_EQ(scores.size(), 3u);
    for (const auto& e : scores) EXPECT_EQ(e.a, 20);
    EXPECT_EQ(h.gm().score, 60);
    EXPECT_EQ(h.gm().matchCount[1], 3);
    EXPECT_EQ(h.gm().maxCombo, 1);
    // The combo was 1 during the match. Settling sets the current one back to 0, while the maximum
    // keeps it.
    EXPECT_EQ(h.gm().currentCombo, 0);
    EXPECT_EQ(h.log().count(Kind::Sound, "matchSoundFx"), 1);
    // The bar grows by points * 92 / scale: 60 * 92 / 1000 = 5.52.
    EXPECT_NEAR(bar::barDisplay, 60 * 92.0f / 1000, 1e-4);
    EXPECT_EQ(h.colours(), "5 0 5\n2 3 4\n3 4 2\n");
    EXPECT_EQ(h.linesOfThree(), 0);
}

TEST(Matching, CascadeAfterRefillIsTheNextComboStep) {
    BoardSetup s;
    s.colours = 7;
    s.rows = {"2 3 4", "3 4 2", "1 1 1"};
    s.beforeFirstFrame = plainOnly;
    EngineHarness h(s, false);
    // The first three refills form a line of 5s in the top row, which is the second match. The
    // next three, 0, 6, 0, replace it and end the cascade.
    h.scriptSpawns({5, 5, 5, 0, 6, 0});
    h.firstFrame();
    ASSERT_TRUE(h.runUntilQuiet(8));
    auto combos = h.log().of(Kind::Combo);
    ASSERT_EQ(combos.size(), 2u);
    EXPECT_EQ(combos[0].a, 1);
    EXPECT_EQ(combos[1].a, 2);
    auto ends = h.log().of(Kind::ComboEnd);
    ASSERT_FALSE(ends.empty());
    // Had the board settled after the first match, this first end event would carry 1 and the
    // second match would start again from 1.
    EXPECT_EQ(ends[0].a, 2);  // no settle came between the two matches
    EXPECT_GT(ends[0].t, combos[1].t);
    EXPECT_EQ(h.gm().maxCombo, 2);
    // Two lines of three at 20 points a cell make 120; the second combo step adds no bonus.
    EXPECT_EQ(h.gm().score, 120);
    EXPECT_EQ(h.gm().matchCount[5], 3);
    EXPECT_EQ(h.colours(), "0 6 0\n2 3 4\n3 4 2\n");
}

TEST(Matching, BlockerBesideTwoMatchedCellsTakesTwoSplashes) {
    // Hexagon: (0,1) in an even column touches (1,1) and (1,2) of the column line.
    BoardSetup s;
    s.boardType = BoardType::Hexagon;
    s.colours = 7;
    // The line is the middle column. The f3 panel at (0, 1) starts at durability 2, so two
    // splashes bring it to 0.
    s.rows = {"3 1 4", "5:f3 1 6", "2 1 0"};
    s.beforeFirstFrame = plainOnly;
    EngineHarness h(s, false);
    h.scriptSpawns({2, 4, 6});
    h.firstFrame();
    ASSERT_TRUE(h.runUntil([&] { return h.log().count(Kind::Match) > 0; }, 2, "the match"));
    int taken = 0;
    for (const auto& e : h.log().of(Kind::Splash))
        if (e.x == 0 && e.y == 1 && e.a == 1) ++taken;
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(h.cell(0, 1).panel->durability, 0);
    // Durability 0 is the last layer and not a cleared panel, so the frost is still counted.
    EXPECT_EQ(levelRecord().FrozenCount, 1);
}

TEST(Matching, OnlyPlainPiecesCountTowardColours) {
    BoardSetup s;
    s.colours = 7;
    // Two pieces of colour 3, the second a special. Both log their destruction, but only the plain
    // one raises the count for colour 3.
    s.rows = {"3 3h 4"};
    EngineHarness h(s, false);
    h.cell(0, 0).piece->destroy();
    h.cell(1, 0).piece->destroy();
    EXPECT_EQ(h.gm().matchCount[3], 1);
    EXPECT_EQ(h.log().count(Kind::Destroy), 2);
}

TEST(Matching, DestroyBoxGuards) {
    struct Case {
        const char* what;
        const char* token;
        std::function<void(Board&)> tweak;
        bool removed;
        // Expected panel hits. A guard that keeps the piece must also stop before the panel, so
        // the cases that keep it expect 0.
        int panelHits;
    } cases[] = {
        {"a plain piece goes and its panel is asked", "2", {}, true, 1},
        {"a just-created piece stays", "2", [](Board& b) { b.piece->justCreated = true; }, false, 0},
        {"a marked piece stays", "2", [](Board& b) { b.piece->markedForDestroy = true; }, false, 0},
        {"an indestructible panel keeps its piece unhit", "2:f2", {}, false, 0},
        {"a glass panel is hit as its piece goes", "2:g2", {}, true, 1},
    };
    for (const auto& c : cases) {
        BoardSetup s;
        s.colours = 7;
        s.rows = {std::string(c.token) + " 3 4"};
        EngineHarness h(s, false);
        Board& b = h.cell(0, 0);
        // An empty function means that the board is used as laid out, and calling one would throw.
        if (c.tweak) c.tweak(b);
        b.destroyBox();
        EXPECT_EQ(b.isFilled(), !c.removed) << c.what;
        EXPECT_EQ(h.log().count(Kind::PanelHit), c.panelHits) << c.what;
    }
}

TEST(StarBar, GrowsByNinetyTwoUnitsPerScaleAndShowsMarksOnce) {
    // Growth is points * 92 / scale, so 16 points at scale 100 add 14.72. Marks lie at 15, 35 and
    // 60, and reaching one exactly is enough. A gain from 10 to 65 passes all three, while 62 + 10
    // = 72 is cut to the cap of 65.
    struct Case {
        const char* what;
        float before;
        int points;
        int scale;
        float after;
        int stars;      // marks shown by this gain
        float drawnAt;  // the bar's drawn length afterwards
    } cases[] = {
        {"below the first mark", 0, 16, 100, 14.72f, 0, 14.72f},
        {"exactly at the first mark", 0, 15, 92, 15, 1, 15},
        {"exactly at the second", 20, 15, 92, 35, 1, 35},
        {"one gain shows all three", 10, 55, 92, 65, 3, 65},
        {"past the cap: the bar stays drawn where it was", 62, 10, 92, 65, 0, 62},
    };
    for (const auto& c : cases) {
        BoardSetup s;
        s.rows = {"1 2 3"};
        s.starsScoreNumber = c.scale;
        EngineHarness h(s);
        GameManager& g = h.gm();
        bar::barDisplay = c.before;
        // The stored length and the drawn one are separate, so both are set to the same start. The
        // last case depends on this: the value goes to 65 while the drawing stays at 62.
        if (bar::bars.alive()) bar::bars->transform().setLocalScale({c.before, 3.3f, 0});
        // Marks already passed at the starting length stay passed.
        g.starOne = c.before < 15;
        g.starTwo = c.before < 35;
        g.starThree = c.before < 60;
        // Counts the flags already cleared, that is, the marks shown so far.
        int shownBefore = (g.starOne ? 0 : 1) + (g.starTwo ? 0 : 1) + (g.starThree ? 0 : 1);
        bar::StarCount = shownBefore;
        g.increaseScore(c.points, 0, 0);
        EXPECT_NEAR(bar::barDisplay, c.after, 1e-3) << c.what;
        ASSERT_TRUE(bar::bars.alive());
        EXPECT_NEAR(bar::bars->transform().localScale().x, c.drawnAt, 1e-3) << c.what;
        int shownAfter = (g.starOne ? 0 : 1) + (g.starTwo ? 0 : 1) + (g.starThree ? 0 : 1);
        EXPECT_EQ(shownAfter - shownBefore, c.stars) << c.what;
        // The count is compared only when this gain showed a mark.
        if (c.stars) {
            EXPECT_EQ(bar::StarCount, shownAfter) << c.what;
        }
        EXPECT_EQ(g.score, c.points) << c.what;
        // A second gain never shows a mark twice.
        int countBefore = bar::StarCount;
        // A gain of nothing goes through the same checks again with the bar still past its marks,
        // so a flag left set would raise the count.
        g.increaseScore(0, 0, 0);
        EXPECT_EQ(bar::StarCount, countBefore) << c.what;
    }
}

TEST(StarBar, NoScaleLeavesTheBarAloneAndSaysSo) {
    BoardSetup s;
    s.rows = {"1 2 3"};
    // A scale of 0 would be a divisor of zero in the growth, so the bar must stay where it is
    // while the score still counts.
    s.starsScoreNumber = 0;
    EngineHarness h(s);
    h.gm().increaseScore(100, 0, 0);
    h.gm().increaseScore(100, 0, 0);
    EXPECT_EQ(bar::barDisplay, 0);
    EXPECT_TRUE(h.gm().starOne);
    EXPECT_EQ(h.gm().score, 200);
    // Two gains but one log line: the message is given once and not for each gain.
    EXPECT_EQ(h.logLines().count("star score scale"), 1);
}

TEST(Combo, SettleEndsTheComboWithItsSound) {
    struct Case {
        // Combos up to 3 end silently, 4 and 5 use the low sound, 7 the middle one and 9 the high
        // one.
        int combo;
        const char* sound;  // nullptr: none
    } cases[] = {{3, nullptr}, {4, "comboLowFx"}, {5, "comboLowFx"}, {7, "comboMidFx"}, {9, "comboHighFx"}};
    for (auto c : cases) {
        BoardSetup s;
        s.rows = {"1 2 3"};
        EngineHarness h(s);
        // The board's own first settle must be over before the combo is set, as it would reset the
        // value too early.
        ASSERT_TRUE(h.runUntilQuiet(2));
        h.log().clear();
        h.gm().currentCombo = c.combo;
        h.gm().maxCombo = 2;
        // Signals the settle directly, so the result does not depend on playing a real cascade of
        // this length.
        KRVRelay::onBoardStabilize();
        EXPECT_EQ(h.gm().currentCombo, 0);
        // The maximum is raised from 2 to the combo that has just ended, before the current value
        // is lost.
        EXPECT_EQ(h.gm().maxCombo, c.combo);
        int sounds = 0;
        // Finding "combo" at position 0 means that the name starts with it, which leaves out other
        // sounds made by the settle.
        for (const auto& e : h.log().of(Kind::Sound))
            if (e.text.rfind("combo", 0) == 0) {
                ++sounds;
                if (c.sound) {
                    EXPECT_EQ(e.text, c.sound);
                }
            }
        // Exactly one sound, so a long combo must not play the lower ones as well.
        EXPECT_EQ(sounds, c.sound ? 1 : 0) << c.combo;
    }
}
