#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/LevelRecord.h"
#include "levels/BoardFrame.h"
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

namespace {

// The layout editor's steps wrap round the type counts, a step below 0 lands
// on the last type, a panel change takes the new type's strength, and the
// resets clear only their own lists.
TEST(BoardLayoutEditor, StepsWrapAndResetsClearTheirOwnLists) {
    EngineHarness h(stackedColumn(), false);
    BoardLayout& l = *h.gm().getComponent<BoardLayout>();
    const int panels = static_cast<int>(l.panelScripts.size());
    const int pieces = static_cast<int>(l.pieceScripts.size());
    ASSERT_GT(panels, 3);
    ASSERT_GT(pieces, 2);
    l.togglePanel(4, 1);
    EXPECT_EQ(l.panelArray[4], 1);
    l.togglePanel(4, panels);
    EXPECT_EQ(l.panelArray[4], 1);
    l.setPanel(4, 0);
    l.togglePanel(4, -1);
    EXPECT_EQ(l.panelArray[4], panels - 1);
    EXPECT_EQ(l.pStrength[4], l.panelScripts[static_cast<size_t>(panels - 1)]->defaultStrength);
    l.togglePiece(2, -1);
    EXPECT_EQ(l.pieceArray[2], pieces - 1);
    l.setPiece(3, 2);
    EXPECT_EQ(l.pieceArray[3], 2);
    const int colours = h.gm().NumOfActiveType;
    l.colorArray.assign(9, 0);
    l.toggleColor(5, -1);
    EXPECT_EQ(l.colorArray[5], colours);
    l.toggleColor(5, 1);
    EXPECT_EQ(l.colorArray[5], 0);
    l.togglePanel(99, 1);  // outside the board: nothing
    EXPECT_EQ(l.panelArray.size(), 9u);

    l.clickAll(1);
    EXPECT_EQ(l.panelArray[4], 0);  // last type stepped round
    EXPECT_EQ(l.panelArray[0], 1);
    l.toggleColor(1, 1);
    l.resetPanelOnly();
    for (int d : l.panelArray) EXPECT_EQ(d, 0);
    for (int s : l.pStrength) EXPECT_EQ(s, l.panelScripts[0]->defaultStrength);
    EXPECT_EQ(l.pieceArray[3], 2);
    EXPECT_EQ(l.colorArray[1], 1);
    l.resetColorOnly();
    EXPECT_EQ(l.colorArray[1], 0);
    EXPECT_EQ(l.pieceArray[3], 2);
    l.setPanel(0, 3);
    l.resetMe();
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(l.panelArray[i], 0);
        EXPECT_EQ(l.pieceArray[i], 0);
        EXPECT_EQ(l.colorArray[i], 0);
    }
}

// The outline frame: each framed cell shows the edges and corners that face
// an empty cell or the board's edge, and no box.
TEST(BoardLayoutEditor, OutlineFrameShowsOnlyOuterEdgesAndCorners) {
    EngineHarness h(stackedColumn());
    BoardLayout& l = *h.gm().getComponent<BoardLayout>();
    ASSERT_TRUE(pf::templateExists("BorderPanal"));
    h.stepSeconds(0.1);  // the level start's own box frames
    l.panelArray.assign(9, 0);
    l.panelArray[2] = 1;  // top right cell empty
    std::set<const pf::GameObject*> boxFrames;
    for (const auto& root : pf::rootObjects()) boxFrames.insert(root.get());
    l.RamScript();
    h.stepSeconds(0.05);
    std::vector<pf::Ref<BorderController>> c;
    for (const auto& root : pf::rootObjects())
        if (auto b = root->getComponent<BorderController>(); !b.isNull() && !boxFrames.count(root.get()))
            c.push_back(b);
    ASSERT_EQ(c.size(), 8u);
    int tops = 0, corners = 0, boxes = 0;
    for (const auto& b : c) {
        tops += b->boader_top->activeSelf();
        corners += b->top_left_curve->activeSelf() + b->top_right_curve->activeSelf() +
                   b->bottom_left_curve->activeSelf() + b->bottom_right_curve->activeSelf();
        boxes += b->BoarderBox->activeSelf();
    }
    EXPECT_EQ(tops, 3);     // (0, 2), (1, 2) and (2, 1) under the empty cell
    EXPECT_EQ(corners, 5);  // the four board corners but the empty one, and two by the gap
    EXPECT_EQ(boxes, 0);
}

}  // namespace
