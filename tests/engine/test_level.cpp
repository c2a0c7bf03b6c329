// The level loop: set-up from the record and lists, pre-start removal,
// booster placement, the two loops, game over and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "economy/StoreManager.h"
#include "engine/KRVUtils.h"
#include "engine/LevelRecord.h"
#include "level_map/LevelStart.h"
#include "level_map/TargetBoard.h"
#include "levels/LevelVO.h"
#include "levels/WinningConditions.h"
#include "platform/prefs.h"
#include "platform/rng.h"
#include "scenes/ingame_scene.h"
#include "support/engine_harness.h"

using boardevents::Kind;
using harness::BoardSetup;
using harness::EngineHarness;

namespace {

// Rows of "." leave each cell's colour to the seeded generator, which picks among the first
// `colours` colours. Tests that need a certain layout write digits instead.
BoardSetup randomBoard(int w, int h, int colours) {
    BoardSetup s;
    std::string row;
    for (int x = 0; x < w; ++x) row += x ? " ." : ".";
    s.rows.assign(static_cast<size_t>(h), row);
    s.colours = colours;
    return s;
}

// Clears createdByMatch on every type from index 1 up and leaves the plain type at index 0 alone.
// Matches then create no special pieces, which keeps counts and scores easy to predict. It needs a
// filled pieceTypes, so it is passed as beforeFirstFrame.
void plainOnly(GameManager& gm) {
    for (size_t t = 1; t < gm.pieceTypes.size(); ++t) gm.pieceTypes[t]->createdByMatch = false;
}

}  // namespace

TEST(LevelSetUp, RecordGoesIntoGoalsAndBoard) {
    BoardSetup s = randomBoard(4, 5, 4);
    // The hook runs before the level is built, and the goals are read from the record during the
    // build. The same changes made afterwards would not reach them.
    s.beforeBuild = [] {
        LevelVO& r = levelRecord();
        r.moves = 17;
        r.score = 900;
        r.timebase = 60;
        r.collectTargets = {20, 15};
    };
    EngineHarness h(s, false);
    GameManager& g = h.gm();
    auto* wc = KRVUtils::wc.get();
    // Every check below goes through this pointer, so the test must end here if it is null.
    ASSERT_NE(wc, nullptr);
    EXPECT_EQ(g.boardWidth, 4);
    EXPECT_EQ(g.boardHeight, 5);
    EXPECT_EQ(g.NumOfActiveType, 4);
    EXPECT_EQ(wc->allowedMoves, 17);
    // A goal is switched on by its value in the record: a score of 900 and a time of 60 turn on
    // theirs, while the treasure and shaded goals, given nothing here, stay off.
    EXPECT_TRUE(wc->isScoreGame);
    EXPECT_EQ(wc->scoreToReach, 900);
    EXPECT_TRUE(wc->isTimerGame);
    EXPECT_FLOAT_EQ(wc->TimeGiven, 60);
    EXPECT_FALSE(wc->isTreasureGame);
    EXPECT_FALSE(wc->isClearShadedGame);
    ASSERT_TRUE(wc->isGetTypesGame);
    // 20 and 15 land in two of the four colours in play, zeros elsewhere.
    ASSERT_EQ(wc->numToGet.size(), 9u);
    // Which two colours receive the targets is drawn at random, so the four in play are sorted and
    // compared as a set of amounts.
    std::vector<int> inPlay(wc->numToGet.begin(), wc->numToGet.begin() + 4);
    std::sort(inPlay.begin(), inPlay.end());
    EXPECT_EQ(inPlay, (std::vector<int>{0, 0, 15, 20}));
    // Colours from 4 up never appear on this board, so a target there could not be met.
    for (size_t c = 4; c < 9; ++c) EXPECT_EQ(wc->numToGet[c], 0);
    // Every cell got a plain piece of a colour in play.
    for (auto& c : g.board.cells()) {
        ASSERT_TRUE(c->isFilled());
        EXPECT_LT(c->piece->slotNum, 4);
    }
}

TEST(LevelSetUp, ColourCountAndListLengthsAreChecked) {
    // Twelve colours is over the limit and comes down to 9; the single colour further down is
    // raised to 3.
    BoardSetup s = randomBoard(3, 3, 12);
    // Leaves the second list one entry short, 8 for 9 cells. The build must pad it back to 9 and
    // log that it did.
    s.beforeBuild = [] { TargetBoard::PregameValues[1].pop_back(); };
    EngineHarness h(s, false);
    EXPECT_EQ(h.gm().NumOfActiveType, 9);
    EXPECT_EQ(h.gm().elementsAndGlass[1].size(), 9u);
    EXPECT_GE(h.logLines().count("padded with zeros"), 1);
    BoardSetup few = randomBoard(3, 3, 1);
    EngineHarness h1(few, false);
    EXPECT_EQ(h1.gm().NumOfActiveType, 3);
}

TEST(PreStartRemoval, LeavesNoLineOnEitherBoardType) {
    for (BoardType type : {BoardType::Square, BoardType::Hexagon})
        for (unsigned long long seed : {1ull, 2ull, 3ull, 4ull}) {
            BoardSetup s = randomBoard(8, 8, 4);
            s.boardType = type;
            s.seed = seed;
            s.preStartRemoval = true;
            // With the first frame held back, the loops have not run, so a clean board can only
            // come from the removal step.
            EngineHarness h(s, false);
            EXPECT_EQ(h.linesOfThree(), 0) << "seed " << seed << "\n" << h.colours();
            // Giving up is also logged, so this tells a finished removal from one that ran out of
            // probes.
            EXPECT_EQ(h.logLines().count("failed to eliminate"), 0);
        }
}

TEST(PreStartRemoval, HexagonIgnoresRows) {
    BoardSetup s;
    s.boardType = BoardType::Hexagon;
    s.colours = 7;
    // The bottom row would be a line of five on a square board. On a hexagon board a row is not a
    // line direction, so nothing may be re-rolled.
    s.rows = {"2 3 4 5 6", "3 4 5 6 0", "1 1 1 1 1"};
    EngineHarness h(s, false);
    const std::string before = h.colours();
    // Every cell is probed, so the row is tried from both ends and from the middle.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_FALSE(h.gm().findPrematches(x, y)) << x << "," << y;
    // Comparing the whole board also catches a re-roll that happened although the probe returned
    // false.
    EXPECT_EQ(h.colours(), before);
}

TEST(PreStartRemoval, RerollsTheFarCellOfAnUpwardLine) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        // The one cell whose piece must be replaced when (0, 0) is probed. For the upward line
        // that is (0, 2), or (0, 1) when (0, 2) is a hole.
        CellPos changed;
    } cases[] = {
        {"vertical: the cell two up", {"1 3", "1 4", "1 5"}, {0, 2}},
        {"vertical, far cell a hole: the near one", {"1:e 3", "1 4", "1 5"}, {0, 1}},
        {"to the right: two along", {"2 3 4", "1 1 1"}, {2, 0}},
    };
    for (const auto& c : cases) {
        BoardSetup s;
        s.colours = 7;
        s.rows = c.rows;
        EngineHarness h(s, false);
        // Keeps the old piece's address, because a re-roll puts a new piece in the cell and does
        // not recolour the old one.
        auto* before = h.gm().iBoard(c.changed)->piece.get();
        // Fixes the next random draw, so the new piece gets colour 6. No layout above contains a
        // 6, so it cannot be mistaken for an old piece.
        pf::rng::script({6});
        EXPECT_TRUE(h.gm().findPrematches(0, 0)) << c.what;
        EXPECT_NE(h.gm().iBoard(c.changed)->piece.get(), before) << c.what;
        EXPECT_EQ(h.gm().iBoard(c.changed)->piece->slotNum, 6) << c.what;
    }
}

TEST(PreStartRemoval, GivesUpAfterTenThousandProbes) {
    BoardSetup s;
    s.colours = 3;
    s.rows = {"1", "1", "1"};
    EngineHarness h(s, false);
    // Every re-roll draws colour 1 again, so the line never goes away.
    pf::rng::script(std::vector<double>(10001, 1.0));
    EXPECT_FALSE(h.gm().eliminatePreStartMatches());
    EXPECT_EQ(pf::rng::scriptRemaining(), 1u);  // 10,000 probes, each a re-roll
    EXPECT_EQ(h.logLines().count("failed to eliminate pre-start match..."), 1);
    // After giving up, the line is still there: failure is reported by the return value and the
    // log, and the board stays playable as it is.
    EXPECT_EQ(h.colours(), "1\n1\n1\n");
}

TEST(Boosters, PlacedInDistinctFreeCellsAtOrAfterTheirStart) {
    for (unsigned long long seed : {1ull, 5ull, 9ull}) {
        BoardSetup s = randomBoard(6, 5, 5);
        s.seed = seed;
        s.beforeBuild = [] {
            // Two of the first booster are owned and one of each other. One of each is spent, so
            // 1, 0 and 0 must remain.
            pf::prefs::setInt("myBoosterKey1", 2);
            pf::prefs::setInt("myBoosterKey2", 1);
            pf::prefs::setInt("myBoosterKey3", 1);
            StoreManager::isBooster1_selected = 1;
            StoreManager::isBooster2_selected = 1;
            StoreManager::isBooster3_selected = 1;
            levelRecord().showhelp = 1;
            // A few cells that a booster may not take.
            TargetBoard::PregameValues[0][12] = 5;
            TargetBoard::PregameValues[2][15] = 3;
        };
        auto original = [] { return TargetBoard::PregameValues; };
        EngineHarness h(s, false);
        const auto& specials = h.gm().elementsAndGlass[2];
        // A placement is logged as start index, "spl", booster name and chosen cell. In "7 spl
        // bomber 9" the search began at 7 and the booster went to cell 9.
        std::regex line(R"((\d+)\s*spl (fivestar|verticle|bomber) (\d+))");
        // The code each booster name leaves in the third list of the board's own copy.
        std::map<std::string, int> codeOf{{"fivestar", 4}, {"verticle", 2}, {"bomber", 1}};
        std::set<int> cells;
        int placed = 0;
        for (const auto& l : h.logLines().lines()) {
            std::smatch m;
            // Other log lines are passed over; `placed` makes sure that three did match.
            if (!std::regex_search(l.text, m, line)) continue;
            const int start = std::stoi(m[1]), i = std::stoi(m[3]);
            EXPECT_GE(i, start) << l.text;
            EXPECT_EQ(specials[static_cast<size_t>(i)], codeOf[m[2]]) << l.text;
            // The chosen cell must be zero in the first list, so the blocked index 12 can never be
            // picked.
            EXPECT_EQ(h.gm().elementsAndGlass[0][static_cast<size_t>(i)], 0);
            cells.insert(i);
            ++placed;
        }
        EXPECT_EQ(placed, 3) << "seed " << seed;
        // A set drops duplicates, so three placements and three entries mean that no two boosters
        // share a cell.
        EXPECT_EQ(cells.size(), 3u);
        EXPECT_EQ(specials[15], 3);
        EXPECT_EQ(pf::prefs::getInt("myBoosterKey1"), 1);
        EXPECT_EQ(pf::prefs::getInt("myBoosterKey2"), 0);
        EXPECT_EQ(pf::prefs::getInt("myBoosterKey3"), 0);
        // The record's flag is used up once boosters have been placed. The test after this one
        // shows it staying at 1 when none could be.
        EXPECT_EQ(levelRecord().showhelp, 0);
        // The level's own lists keep no booster (a replay builds from them again).
        for (int v : TargetBoard::PregameValues[2]) EXPECT_TRUE(v == 0 || v == 3);
        (void)original;
    }
}

TEST(Boosters, NoFreeCellPlacesAndSpendsNothing) {
    BoardSetup s = randomBoard(5, 5, 5);
    s.beforeBuild = [] {
        pf::prefs::setInt("myBoosterKey2", 1);
        StoreManager::isBooster2_selected = 1;
        levelRecord().showhelp = 1;
        // Blocks every cell through the first list, so the search has nowhere to put the selected
        // booster.
        for (auto& v : TargetBoard::PregameValues[0]) v = 5;
    };
    EngineHarness h(s, false);
    for (int v : h.gm().elementsAndGlass[2]) EXPECT_EQ(v, 0);
    // The owned count falls only when a booster is really placed, so the player still has it.
    EXPECT_EQ(pf::prefs::getInt("myBoosterKey2"), 1);
    EXPECT_EQ(levelRecord().showhelp, 1);
}

TEST(Loops, GameOverStopsBothLoops) {
    // Over before the first frame: nothing falls, matches or settles.
    {
        BoardSetup s;
        s.colours = 7;
        // Gives both loops something to do: the empty top-left cell would be refilled and the
        // bottom row would match. Without that, an empty log would prove nothing.
        s.rows = {"- 2 3", "1 1 1"};
        s.beforeFirstFrame = [](GameManager& g) { g.gameState = GameState::GameOver; };
        EngineHarness h(s);
        // Two seconds leave time for many passes of the match loop, whose first pass comes 0.2
        // seconds after the start.
        h.stepSeconds(2);
        EXPECT_EQ(h.log().count(Kind::Match), 0);
        EXPECT_EQ(h.log().count(Kind::Spawn), 0);
        EXPECT_EQ(h.log().count(Kind::Settled), 0);
        EXPECT_FALSE(h.cell(0, 1).isFilled());
    }
    // Over in play: the match loop may finish one more pass, then all stops.
    {
        BoardSetup s;
        s.colours = 7;
        s.rows = {"2 3 4", "3 4 2", "1 1 1"};
        s.beforeFirstFrame = plainOnly;
        EngineHarness h(s);
        ASSERT_TRUE(h.runUntil([&] { return h.log().count(Kind::Match) > 0; }, 2, "the first match"));
        h.gm().gameState = GameState::GameOver;
        // Marks the moment of the change. Events stamped at or before it belong to play before the
        // end and are skipped below.
        const double over = h.now();
        h.stepSeconds(3);
        for (const auto& e : h.log().events) {
            if (e.t <= over) continue;
            EXPECT_NE(e.kind, Kind::Settled) << e.str();
            EXPECT_NE(e.kind, Kind::Match) << e.str();
        }
        int spawnsAfter = 0;
        // The comparison adds 1 for each spawn after the end and 0 for the others.
        for (const auto& e : h.log().of(Kind::Spawn)) spawnsAfter += e.t > over;
        EXPECT_EQ(spawnsAfter, 0);
        // (0, 0) was part of the matched bottom row. Nothing falls or spawns any more, so its gap
        // stays open.
        EXPECT_FALSE(h.cell(0, 0).isFilled());
    }
}

TEST(Loops, SeededBoardsFillFallAndSettleWithNoLineLeft) {
    struct Case {
        BoardType type;
        Gravity g;
        NewPieceMethod mode;
    } cases[] = {
        {BoardType::Square, Gravity::DOWN, NewPieceMethod::FallByGravity},
        {BoardType::Square, Gravity::UP, NewPieceMethod::FallByGravity},
        {BoardType::Square, Gravity::LEFT, NewPieceMethod::FallByGravity},
        {BoardType::Square, Gravity::RIGHT, NewPieceMethod::FallByGravity},
        {BoardType::Square, Gravity::DOWN, NewPieceMethod::Appear},
        {BoardType::Hexagon, Gravity::DOWN, NewPieceMethod::FallByGravity},
        {BoardType::Hexagon, Gravity::UP, NewPieceMethod::FallByGravity},
    };
    // The cases have no names, so their position in the table is what a failure prints.
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        BoardSetup s = randomBoard(7, 8, 4);
        s.boardType = c.type;
        s.gravity = c.g;
        s.mode = c.mode;
        s.seed = 11;
        // Needed for the sums below: only plain pieces count toward a colour, so one destroyed
        // special would make the two totals differ.
        s.beforeFirstFrame = plainOnly;
        EngineHarness h(s);
        // Allows 120 seconds of game time, since with only four colours one refill often sets off
        // another match.
        ASSERT_TRUE(h.runUntilQuiet(120)) << static_cast<int>(c.g);
        // Shows that the board really cascaded. A start without any line would pass the checks
        // below without testing them.
        EXPECT_GT(h.log().count(Kind::Match), 0);
        EXPECT_EQ(h.linesOfThree(), 0) << h.colours();
        for (auto& cell : h.gm().board.cells()) EXPECT_TRUE(cell->isFilled());
        int removed = 0;
        for (int n : h.gm().matchCount) removed += n;
        // Each destroyed piece is logged once and counted under one colour, so the colour counts
        // add up to the number of destroy events.
        EXPECT_EQ(removed, h.log().count(Kind::Destroy));
        // Every scoring event is worth 20 points and no bonus is added: a line of three makes
        // three events and 60 points.
        EXPECT_EQ(h.gm().score, 20LL * h.log().count(Kind::Score));
    }
}

TEST(Loops, SameSeedSameEventLog) {
    // Each call builds a new harness, plays 8 seconds and returns the whole log as text. Any state
    // that survived from the previous run would show up as a difference.
    auto run = [](unsigned long long seed) {
        BoardSetup s = randomBoard(9, 9, 5);
        s.seed = seed;
        EngineHarness h(s);
        h.stepSeconds(8);
        return h.log().dump();
    };
    const std::string a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    // A different seed must change the log; otherwise equal logs could just mean that the seed is
    // ignored.
    EXPECT_NE(a, c);
    // Guards against logs that agree only because nothing happened.
    EXPECT_NE(a.find("match"), std::string::npos);
}

TEST(LevelScene, FixtureLevelPlaysToASettledBoard) {
    // The scene is loaded without a harness, so world and statics are reset by hand here and again
    // at the end.
    pf::resetWorld();
    harness::resetStatics();
    scenes::registerInGame();
    levelstart::openBuiltInLevel();
    // Seeded before the scene loads, because building the board already draws random numbers.
    pf::rng::seed(4);
    int matches = 0;
    // The sink holds a reference to the local `matches`, so the previous sink is kept and put back
    // before the test ends.
    auto prev = boardevents::setSink([&](const boardevents::Event& e) { matches += e.kind == Kind::Match; });
    ASSERT_TRUE(pf::loadSceneNow("InGame"));
    GameManager* g = KRVUtils::gm.get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->boardWidth, 9);
    EXPECT_EQ(g->boardHeight, 9);
    const int glass = levelRecord().ShaddedpanelCount;
    // Settled cells alone are not enough: the check for possible moves must have run, and no power
    // routine may still be pending, as it could destroy more pieces.
    auto quiet = [&] {
        return g->checkedPossibleMove && g->boardIsSettled() && GameManager::outstandingPowerRoutines == 0;
    };
    // The lambda is called on the spot to build the message, and gtest evaluates it only on
    // failure. It lists each busy cell with its reasons, then the two other conditions.
    ASSERT_TRUE(pf::runUntil(quiet, 60)) << [&] {
        std::string s;
        for (auto& c : g->board.cells())
            if (c->replacementNeeded() || c->isActive || c->isFalling || c->isBeingDelayed)
                s += std::to_string(c->x()) + "," + std::to_string(c->y()) +
                     (c->replacementNeeded() ? " needs" : "") + (c->isActive ? " active" : "") +
                     (c->isFalling ? " falling" : "") + (c->isBeingDelayed ? " delayed" : "") + "\n";
        return s + "checked " + std::to_string(g->checkedPossibleMove) + " pending " +
               std::to_string(GameManager::outstandingPowerRoutines);
    }();
    EXPECT_EQ(matches, 0);  // the start is cleared of lines
    // Knock out the bottom row between the two locks (a locked piece never
    // falls, so the cells below the locks could not refill).
    for (int x = 1; x < 8; ++x) g->board(x, 0)->forceDestroyBox();
    // The pieces were removed directly and not by a match, so the board has to be told that it has
    // work to do before the wait below.
    g->notifyBoardHasChanged();
    ASSERT_TRUE(pf::runUntil(quiet, 60));
    // The corners are holes; every other cell but the rock holds a piece.
    int empty = 0;
    for (auto& c : g->board.cells())
        if (!c->isFilled()) ++empty;
    // Six corner cells are holes and one cell holds the rock. A higher count would mean a cell
    // that was not refilled.
    EXPECT_EQ(empty, 6 + 1);
    // Matches during the refill may clear some glass but can never add any; how much goes depends
    // on the pieces drawn.
    EXPECT_LE(levelRecord().ShaddedpanelCount, glass);
    boardevents::setSink(std::move(prev));
    pf::resetWorld();
    harness::resetStatics();
}
