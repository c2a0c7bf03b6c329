#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/LevelRecord.h"
#include "levels/BoardLayout.h"
#include "levels/LevelVO.h"
#include "platform/rng.h"
#include "support/engine_harness.h"

namespace {

using harness::BoardSetup;
using harness::EngineHarness;

// Column 2 holds one colour three high; the rest differ.
BoardSetup stackedColumn() {
    BoardSetup s;
    s.colours = 7;
    s.rows = {"3 4 1", "5 6 1", "3 4 1"};
    return s;
}

TEST(BoardLayoutRemoval, PresetCellsAreSparedWhileAPlainOneIsLeft) {
    struct Case {
        const char* what;
        std::vector<CellPos> manual;
        CellPos recreated;
    } cases[] = {
        {"none preset: the far cell", {}, {2, 2}},
        {"far cell preset: the near one", {{2, 2}}, {2, 1}},
        {"both preset: the cell where the line starts", {{2, 2}, {2, 1}}, {2, 0}},
        {"all preset: still the start cell", {{2, 2}, {2, 1}, {2, 0}}, {2, 0}},
    };
    for (const auto& c : cases) {
        EngineHarness h(stackedColumn(), false);
        BoardLayout* layout = h.gm().getComponent<BoardLayout>().get();
        ASSERT_NE(layout, nullptr);
        layout->isManual.assign(3, std::vector<bool>(3, false));
        for (CellPos p : c.manual)
            layout->isManual[static_cast<size_t>(p[0])][static_cast<size_t>(p[1])] = true;
        auto* before = h.gm().iBoard(c.recreated)->piece.get();
        pf::rng::script({5});
        EXPECT_TRUE(layout->findPrematches(2, 0)) << c.what;
        EXPECT_NE(h.gm().iBoard(c.recreated)->piece.get(), before) << c.what;
        EXPECT_EQ(h.gm().iBoard(c.recreated)->piece->slotNum, 5) << c.what;
        EXPECT_FALSE(layout->findPrematches(0, 0)) << c.what;  // no line starts there
    }
}

TEST(BoardLayoutPresets, ColourDigitsOnTutorialAndOtherLevels) {
    struct Case {
        const char* what;
        int showhelp;
        int digit;
        int slot;  // of cell (0, 2), the first list entry
    } cases[] = {
        {"tutorial: the digit itself", 1, 3, 3},
        {"other level: shifted by the board's offset", 0, 3, (4 + 3) % 7},
        {"past the colours in play: none", 1, 7, 3},
    };
    for (const auto& c : cases) {
        EngineHarness h(stackedColumn(), false);
        BoardLayout* layout = h.gm().getComponent<BoardLayout>().get();
        levelRecord().showhelp = c.showhelp;
        layout->colorArray.assign(9, 0);
        layout->colorArray[0] = c.digit;
        layout->pieceArray.assign(9, 0);
        h.gm().eliminatePreStartMatch = false;
        pf::rng::script({4});  // the board's colour offset
        layout->setupGamePieces();
        EXPECT_EQ(h.gm().board(0, 2)->piece->slotNum, c.slot) << c.what;
        EXPECT_EQ(layout->isManual[0][2], c.digit < 7) << c.what;
    }
}

}  // namespace
