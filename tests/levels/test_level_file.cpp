/*
 * Checks how level text becomes a level record and a board. parseText loads the document,
 * lookupLevel copies one level's attributes into a LevelVO, and readBoard does that lookup itself
 * and then turns the board's rows into parallel lists, one entry per cell, while it counts the
 * obstacles. An empty attribute can leave the record's earlier value in place, so tests start from
 * a reset record or plant odd values to see what survives. The colour clamp and the integer parser
 * are tested on their own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "levels/LevelFile.h"
#include "levels/LevelVO.h"
#include "levels/LevelValidator.h"
#include "platform/log.h"

namespace {

// A small level file (too small to play, which the reading does not mind):
// level 1 is a tutorial; levels 2, 3 and 7 share board b2; level 7 carries a
// tutorial flag but has no tutorial steps (and lies past the gap after lv4).
const char* kFixture = R"(<?xml version="1.0"?>
<choco boards="3">
  <totallevels count="4"/>
  <lv1 activeObj="4" bid="t1" score="1200" moves="20" timebase="" treasures="" collecttarget="" showhelp="1"/>
  <lv2 activeObj="6" bid="b2" score="250X" moves="" timebase="90" treasures="3_1" collecttarget="10_0_5"/>
  <lv3 activeObj="2" bid="b2" score="" moves="15" timebase="" treasures="3" collecttarget="10__5"/>
  <lv4 activeObj="12" bid="holes" score="900" moves="30" timebase="" treasures="3_" collecttarget=""/>
  <lv7 activeObj="5" bid="b2" score="900" moves="30" timebase="" treasures="" collecttarget="" showhelp="1"/>
  <t1>
    <r panels="012" pStrength="123" piecpowerary="300" pieceColor="120"/>
    <r panels="485" pStrength="111" piecpowerary="004" pieceColor="390"/>
  </t1>
  <b2>
    <row panels="12345678" pStrength="11111111" piecpowerary="00000000"/>
    <row panels="00000000" pStrength="11111111" piecpowerary="01020300" pieceColor="12"/>
  </b2>
  <holes>
    <r panels="111" pStrength="111" piecpowerary="000"/>
    <r panels="101" pStrength="111" piecpowerary="000"/>
    <r panels="111" pStrength="111" piecpowerary="000"/>
  </holes>
</choco>)";

LevelFile fixture() {
    LevelFile f;
    std::string error;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so needs a void
    // function. After a failed parse the test is marked as failed but still runs on.
    EXPECT_TRUE(f.parseText(kFixture, &error)) << error;
    return f;
}

// The record as the target board leaves it before a level is read.
LevelVO resetRecord() {
    LevelVO vo;
    vo.resetTarget();
    return vo;
}

TEST(LevelVORecord, StartsWithItsDefaultsAndTheResetKeepsWhatItShould) {
    LevelVO vo;
    EXPECT_EQ(vo.activeCandyNums, 3);
    EXPECT_EQ(vo.moves, 200);
    EXPECT_EQ(vo.bwidth, 2);
    EXPECT_EQ(vo.bheight, 2);
    EXPECT_EQ(vo.totalAvailbleLevels, 2);
    EXPECT_TRUE(vo.levelName.empty());
    EXPECT_TRUE(vo.collectTargets.empty());

    // These values differ from the defaults checked above, so a field that is reset can be told
    // from one that is kept.
    vo.levelName = "lv7";
    vo.activeCandyNums = 6;
    vo.myBoardID = "b7";
    vo.collectTargets = {4, 5};
    vo.bwidth = 8;
    vo.bheight = 9;
    vo.totalAvailbleLevels = 30;
    vo.takeOutsCounts = 3;
    vo.prevScore = 11;
    vo.moves = 17;
    vo.timebase = vo.score = vo.treasuresCount = vo.treasuresonStage = vo.showhelp = 5;
    vo.starsGained = vo.starsScoreNumber = 5;
    vo.rockCount = vo.lockCount = vo.FrozenCount = vo.BearCount = vo.ShaddedpanelCount = 5;
    vo.isGlassToBreak = true;
    vo.resetTarget();

    // 200 and not 0: a level with an empty moves attribute plays with this value, as level 2 of
    // the fixture does.
    EXPECT_EQ(vo.moves, 200);
    EXPECT_FALSE(vo.isGlassToBreak);
    for (int v : {vo.timebase, vo.score, vo.treasuresCount, vo.treasuresonStage, vo.showhelp, vo.starsGained,
                  vo.starsScoreNumber, vo.rockCount, vo.lockCount, vo.FrozenCount, vo.BearCount,
                  vo.ShaddedpanelCount})
        EXPECT_EQ(v, 0);
    // From here on come the fields that the reset must leave alone. A successful lookup writes the
    // colour count anew, and reading a board writes the size.
    EXPECT_EQ(vo.levelName, "lv7");
    EXPECT_EQ(vo.activeCandyNums, 6);
    EXPECT_EQ(vo.myBoardID, "b7");
    EXPECT_EQ(vo.collectTargets, (std::vector<int>{4, 5}));
    EXPECT_EQ(vo.bwidth, 8);
    EXPECT_EQ(vo.bheight, 9);
    EXPECT_EQ(vo.totalAvailbleLevels, 30);
    EXPECT_EQ(vo.takeOutsCounts, 3);
    EXPECT_EQ(vo.prevScore, 11);
}

TEST(LevelFileParse, ReadsTheCountsAndRefusesBrokenText) {
    LevelFile f = fixture();
    EXPECT_TRUE(f.loaded());
    // The figure comes from totallevels and is no tally: the fixture has five level elements, lv1
    // to lv4 and lv7. The scan two lines down also gives 4, but because lv5 is missing.
    EXPECT_EQ(f.totalLevelsCount(), 4);
    EXPECT_EQ(f.boardsAttribute(), 3);
    EXPECT_EQ(f.countAvailableLevels(2), 4);

    std::string error;
    // totallevels is not closed. The failed parse also ends the loaded state from the fixture, so
    // f no longer counts as holding the old document.
    EXPECT_FALSE(f.parseText("<choco><totallevels count=\"2\"></choco>", &error));
    EXPECT_FALSE(f.loaded());
    EXPECT_FALSE(error.empty());

    // Well-formed text parses whatever its root is; a wrong root shows only in root() and in the
    // missing count.
    ASSERT_TRUE(f.parseText("<other/>"));
    EXPECT_FALSE(f.root());  // the root must be choco
    EXPECT_EQ(f.totalLevelsCount(), std::nullopt);

    // Values that are no numbers fall back in two ways: boards to 0, the level count to no value
    // at all.
    ASSERT_TRUE(f.parseText("<choco boards=\"many\"><totallevels count=\"x\"/></choco>"));
    EXPECT_EQ(f.boardsAttribute(), 0);
    EXPECT_EQ(f.totalLevelsCount(), std::nullopt);
}

TEST(LevelFileParse, CountsLevelsUpToTheFirstGap) {
    LevelFile f;
    ASSERT_TRUE(
        f.parseText("<choco><totallevels count=\"9\"/><lv1/><lv2/><lv3/><lv4/><lv5/><lv7/>"
                    "<b1/><b2/></choco>"));
    // lv6 is missing, so the scan ends at 5 and lv7 is not counted. The argument is the old value,
    // which the next case gets back.
    EXPECT_EQ(f.countAvailableLevels(2), 5);
    EXPECT_EQ(f.totalLevelsCount(), 9);  // the map's count is the file's own figure
    // The scan stops at the root's child count: with only lv1 beside the count it keeps the old value.
    ASSERT_TRUE(f.parseText("<choco><totallevels count=\"1\"/><lv1/></choco>"));
    EXPECT_EQ(f.countAvailableLevels(2), 2);
}

TEST(LevelFileParse, BoardIdsOnlyNameBoards) {
    LevelFile f = fixture();
    EXPECT_TRUE(f.board("b2"));
    EXPECT_FALSE(f.board("lv2"));  // a level element is never a board
    EXPECT_FALSE(f.board("totallevels"));
    // As XPath, this id and those with * and | would match something: a path, any element, a union
    // of two queries. As plain names they match nothing.
    EXPECT_FALSE(f.board("choco/b2"));  // no paths
    EXPECT_FALSE(f.board("*"));
    EXPECT_FALSE(f.board("b2|//lv1"));
    EXPECT_FALSE(f.board(""));
}

// A target past half the int range (found by the fuzzer) keeps the largest star scale.
TEST(LevelLookup, AHugeScoreTargetKeepsTheLargestStarScale) {
    LevelFile f;
    ASSERT_TRUE(f.parseText(R"(<choco boards="1"><totallevels count="1"/>
<lv1 activeObj="4" bid="b1" score="1500111111" moves="20" timebase="" treasures="" collecttarget=""/>
<b1><r panels="000" pStrength="111" piecpowerary="000"/></b1></choco>)"));
    LevelVO vo = resetRecord();
    ASSERT_TRUE(f.lookupLevel(1, vo));
    // The star scale is twice the target. 2 x 1500111111 = 3000222222 would pass INT_MAX,
    // 2147483647, so the scale is held there while the target stays as written.
    EXPECT_EQ(vo.score, 1500111111);
    EXPECT_EQ(vo.starsScoreNumber, INT_MAX);
    (void)LevelValidator::validateDocument(f);  // no overflow on the way
}

TEST(LevelLookup, FillsTheRecordFieldByField) {
    LevelFile f = fixture();
    LevelVO vo = resetRecord();
    ASSERT_TRUE(f.lookupLevel(1, vo));
    EXPECT_EQ(vo.levelName, "lv1");
    EXPECT_EQ(vo.myBoardID, "t1");
    EXPECT_EQ(vo.activeCandyNums, 4);
    EXPECT_EQ(vo.score, 1200);
    // Twice the target of 1200. The X form is not doubled: 250X in level 2 gives a scale of 250.
    EXPECT_EQ(vo.starsScoreNumber, 2400);
    EXPECT_EQ(vo.moves, 20);
    EXPECT_EQ(vo.timebase, 0);
    EXPECT_EQ(vo.showhelp, 1);
    EXPECT_TRUE(vo.collectTargets.empty());

    vo = resetRecord();
    ASSERT_TRUE(f.lookupLevel(2, vo));
    EXPECT_EQ(vo.score, 0);  // "250X": a star scale and no target
    EXPECT_EQ(vo.starsScoreNumber, 250);
    EXPECT_EQ(vo.moves, 200);  // empty: the reset value stays
    EXPECT_EQ(vo.timebase, 90);
    EXPECT_EQ(vo.treasuresCount, 3);
    EXPECT_EQ(vo.treasuresonStage, 1);
    // A 0 keeps its place in the list. An empty part, as in 10__5 of level 3, is dropped and the
    // later entries move down.
    EXPECT_EQ(vo.collectTargets, (std::vector<int>{10, 0, 5}));
    EXPECT_EQ(vo.activeCandyNums, 6);
    EXPECT_EQ(vo.showhelp, 0);
}

TEST(LevelLookup, LenientValuesLeaveFieldsAlone) {
    LevelFile f = fixture();
    pf::log::Capture log;
    LevelVO vo = resetRecord();
    // Planted so that a field left alone can be told from one set to 0.
    vo.score = 77;
    vo.starsScoreNumber = 88;
    ASSERT_TRUE(f.lookupLevel(3, vo));
    EXPECT_EQ(vo.score, 77);  // empty score: both stay
    EXPECT_EQ(vo.starsScoreNumber, 88);
    EXPECT_EQ(vo.treasuresCount, 0);  // "3": logged, unchanged
    EXPECT_EQ(log.count("Error in Treasure values should be like 3_1 or 4_2"), 1);
    EXPECT_EQ(vo.collectTargets, (std::vector<int>{10, 5}));  // "10__5"

    // Cleared so that the line logged for level 3 is not counted again. Level 4's value has the
    // underscore but no second number, and the count set here must survive it.
    log.clear();
    vo.treasuresCount = 4;
    ASSERT_TRUE(f.lookupLevel(4, vo));  // "3_": unchanged, no log
    EXPECT_EQ(vo.treasuresCount, 4);
    EXPECT_EQ(log.count("Treasure"), 0);
}

TEST(LevelLookup, TutorialFlagRules) {
    LevelFile f = fixture();
    LevelVO vo = resetRecord();
    ASSERT_TRUE(f.lookupLevel(7, vo));
    EXPECT_EQ(vo.showhelp, 0);  // no steps to show: played as an ordinary level
    // readBoard looks the level up again, so the flag is dropped here too and pieceColor is not
    // used: all 8 x 2 = 16 entries say that there is no preset colour.
    auto plain = f.readBoard(7, vo);
    ASSERT_TRUE(plain);
    EXPECT_EQ((*plain)[kPresetColours], std::vector<int>(16, kNoPresetColours));

    // A missing flag keeps the value of the lookup before (the target board's
    // reset normally clears it). Level 3's rows never checked pieceColor, so the
    // reading must not trip over them.
    vo.showhelp = 1;
    auto lists = f.readBoard(3, vo);
    ASSERT_TRUE(lists);
    EXPECT_EQ(vo.showhelp, 1);
    // The first row has no pieceColor and gives eight zeros; the second has only 12, which fills
    // entries 8 and 9. Both digits are below the colour count, 2 raised to 3, so they are kept. A
    // missing pieceColor passes here because the flag is left over; when the level sets the flag
    // itself, it is an error, as the table of unreadable levels shows.
    std::vector<int> colours(16, 0);
    colours[8] = 1;
    colours[9] = 2;
    EXPECT_EQ((*lists)[kPresetColours], colours);
}

TEST(LevelLookup, EachLevelPlaysWithItsOwnColourCount) {
    LevelFile f = fixture();
    LevelVO vo = resetRecord();
    // The record is not reset between these lookups, so each one must set the count downwards as
    // well as upwards.
    ASSERT_TRUE(f.lookupLevel(2, vo));
    EXPECT_EQ(vo.activeCandyNums, 6);
    ASSERT_TRUE(f.lookupLevel(1, vo));
    EXPECT_EQ(vo.activeCandyNums, 4);  // lowered: a 4-colour level after a 6-colour one
    ASSERT_TRUE(f.lookupLevel(3, vo));
    EXPECT_EQ(vo.activeCandyNums, 3);  // 2 is raised to the least there is
    ASSERT_TRUE(f.lookupLevel(4, vo));
    EXPECT_EQ(vo.activeCandyNums, 9);  // 12 is cut to the most there is
    // The skins cut the count after the fixed limit: 12 becomes 9, then 5.
    f.setColourSkins(5);
    ASSERT_TRUE(f.lookupLevel(4, vo));
    EXPECT_EQ(vo.activeCandyNums, 5);  // never past the skins
}

TEST(ColourCount, ClampTable) {
    // The count is held to 3..9, then cut to the skins, then kept at 1 or more. So 7 with 6 skins
    // gives 6, 4 with 2 skins gives 2 although that is below 3, and 4 with no skins gives 1.
    struct Case {
        int activeObj, skins, expected;
    } cases[] = {
        {2, 9, 3}, {3, 9, 3}, {6, 9, 6},  {9, 9, 9}, {10, 9, 9}, {-4, 9, 3},
        {7, 6, 6}, {5, 6, 5}, {9, 12, 9}, {4, 3, 3}, {4, 2, 2},  {4, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampColourCount(c.activeObj, c.skins), c.expected) << c.activeObj << " with " << c.skins;
}

TEST(LevelLookup, MissingLevelLeavesTheRecordUntouched) {
    LevelFile f = fixture();
    LevelVO vo = resetRecord();
    vo.levelName = "lv9";
    std::string why;
    // lv5 lies in the fixture's gap. The reason must name the level asked for, and the record
    // keeps the levelName it had.
    EXPECT_FALSE(f.lookupLevel(5, vo, &why));
    EXPECT_NE(why.find("lv5"), std::string::npos);
    EXPECT_EQ(vo.levelName, "lv9");
    // Level numbers start at 1, so these are refused like a missing level. The reason pointer may
    // be left out.
    EXPECT_FALSE(f.lookupLevel(0, vo));
    EXPECT_FALSE(f.lookupLevel(-3, vo));
}

TEST(BoardReading, ListsRunFromTheTopRowLeftToRight) {
    LevelFile f = fixture();
    LevelVO vo = resetRecord();
    // No lookup comes first: readBoard fills the level fields itself and so knows the tutorial
    // flag and the 4 colours.
    auto lists = f.readBoard(1, vo);
    ASSERT_TRUE(lists);
    EXPECT_EQ(vo.bwidth, 3);
    EXPECT_EQ(vo.bheight, 2);
    EXPECT_EQ((*lists)[kPanelCodes], (std::vector<int>{0, 1, 2, 4, 8, 5}));
    EXPECT_EQ((*lists)[kPanelStrengths], (std::vector<int>{1, 2, 3, 1, 1, 1}));
    EXPECT_EQ((*lists)[kPresetSpecials], (std::vector<int>{3, 0, 0, 0, 0, 4}));
    // Tutorial colours: digits 1..colours-1 are kept; 3 (with 4 colours) is fine,
    // 9 is no colour in play and 0 means none.
    EXPECT_EQ((*lists)[kPresetColours], (std::vector<int>{1, 2, 0, 3, 0, 0}));

    // Cell (x, y) is entry (H - 1 - y) * W + x: (0, 1) is the top-left cell, (2, 0) the bottom-right.
    auto at = [&](int list, int x, int y) { return (*lists)[list][(vo.bheight - 1 - y) * vo.bwidth + x]; };
    // With W = 3 and H = 2, cell (0, 1) is entry (2 - 1 - 1) * 3 + 0 = 0, (1, 0) is 1 * 3 + 1 = 4,
    // and (2, 0) is 1 * 3 + 2 = 5, the last.
    EXPECT_EQ(at(kPresetSpecials, 0, 1), 3);
    EXPECT_EQ(at(kPanelCodes, 1, 0), 8);
    EXPECT_EQ(at(kPresetSpecials, 2, 0), 4);

    EXPECT_EQ(vo.FrozenCount, 1);
    EXPECT_EQ(vo.rockCount, 1);
    EXPECT_EQ(vo.BearCount, 1);
    EXPECT_EQ(vo.ShaddedpanelCount, 1);
    // t1 has no panel code 3, 6 or 7. b2 has each code from 1 to 8, and there the lock count is 1.
    EXPECT_EQ(vo.lockCount, 0);
    EXPECT_TRUE(vo.isGlassToBreak);
}

TEST(BoardReading, CountsEveryObstacleAndGivesNoColoursOutsideTutorials) {
    LevelFile f = fixture();
    LevelVO vo = resetRecord();
    pf::log::Capture log;
    auto lists = f.readBoard(2, vo);
    ASSERT_TRUE(lists);
    EXPECT_EQ(vo.bwidth, 8);
    EXPECT_EQ(vo.bheight, 2);
    // The first row of b2 holds each code from 1 to 8 once and the second row only 0, so each
    // counter must end at exactly 1.
    EXPECT_EQ(vo.FrozenCount, 1);
    EXPECT_EQ(vo.lockCount, 1);
    EXPECT_EQ(vo.rockCount, 1);
    EXPECT_EQ(vo.ShaddedpanelCount, 1);
    EXPECT_EQ(vo.BearCount, 1);
    EXPECT_TRUE(vo.isGlassToBreak);
    EXPECT_EQ((*lists)[kPresetColours], std::vector<int>(16, kNoPresetColours));  // pieceColor not read
    EXPECT_TRUE(log.contains("rock count 1"));

    // Reading again (a replay, no reset) counts afresh instead of adding up.
    ASSERT_TRUE(f.readBoard(2, vo));
    EXPECT_EQ(vo.rockCount, 1);
    EXPECT_EQ(vo.FrozenCount, 1);
    EXPECT_EQ(vo.BearCount, 1);
}

TEST(BoardReading, HolesCountNothing) {
    LevelFile f = fixture();
    LevelVO vo = resetRecord();
    auto lists = f.readBoard(4, vo);
    ASSERT_TRUE(lists);
    EXPECT_EQ(vo.bheight, 3);
    EXPECT_EQ(vo.bwidth, 3);
    // Eight cells of code 1 stand around a single 0 in the middle. Neither code may add to a
    // counter or set the glass flag.
    EXPECT_EQ(std::count((*lists)[kPanelCodes].begin(), (*lists)[kPanelCodes].end(), 1), 8);
    EXPECT_EQ(vo.rockCount + vo.lockCount + vo.FrozenCount + vo.BearCount + vo.ShaddedpanelCount, 0);
    EXPECT_FALSE(vo.isGlassToBreak);
}

TEST(BoardReading, AnUnreadableLevelIsNeverHalfRead) {
    // The message names the board for bad rows or a missing board, and the level for a missing
    // attribute. That case leaves moves out altogether; an empty moves, as in the fixture's level
    // 2, is accepted. In the case of unequal rows each row agrees with itself, and only the widths
    // 3 and 2 clash.
    struct Case {
        const char* what;
        const char* level;
        const char* rows;
        const char* message;
    } cases[] = {
        {"short strength",
         R"(activeObj="4" bid="b" score="1" moves="5" timebase="" treasures="" collecttarget="")",
         R"(<r panels="000" pStrength="11" piecpowerary="000"/>)", "Digits Error in b"},
        {"unequal rows",
         R"(activeObj="4" bid="b" score="1" moves="5" timebase="" treasures="" collecttarget="")",
         R"(<r panels="000" pStrength="111" piecpowerary="000"/><r panels="00" pStrength="11" piecpowerary="00"/>)",
         "Digits Error in b"},
        {"letter in a row",
         R"(activeObj="4" bid="b" score="1" moves="5" timebase="" treasures="" collecttarget="")",
         R"(<r panels="0a0" pStrength="111" piecpowerary="000"/>)", "Digits Error in b"},
        {"missing pieceColor",
         R"(activeObj="4" bid="b" score="1" moves="5" timebase="" treasures="" collecttarget="" showhelp="1")",
         R"(<r panels="000" pStrength="111" piecpowerary="000"/>)", "Digits Error in b"},
        {"missing attribute", R"(activeObj="4" bid="b" score="1" timebase="" treasures="" collecttarget="")",
         R"(<r panels="000" pStrength="111" piecpowerary="000"/>)", "Level data error in lv1"},
        {"missing board",
         R"(activeObj="4" bid="nope" score="1" moves="5" timebase="" treasures="" collecttarget="")",
         R"(<r panels="000" pStrength="111" piecpowerary="000"/>)", "Digits Error in nope"},
    };
    for (const Case& c : cases) {
        // The board element is b in each document, so the bid nope finds no board.
        std::string text = std::string("<choco><totallevels count=\"1\"/><lv1 ") + c.level + "/><b>" +
                           c.rows + "</b></choco>";
        LevelFile f;
        ASSERT_TRUE(f.parseText(text)) << c.what;
        LevelVO vo = resetRecord();
        // Marks in the record: a lookup would overwrite levelName and the obstacle count would
        // overwrite rockCount. Both must survive, so nothing may be written to the record before
        // the whole level has been accepted.
        vo.levelName = "before";
        vo.rockCount = 42;
        std::string message;
        pf::log::Capture log;
        EXPECT_FALSE(f.readBoard(1, vo, &message)) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_EQ(vo.levelName, "before") << c.what;
        EXPECT_EQ(vo.rockCount, 42) << c.what;
        EXPECT_FALSE(log.lines().empty()) << c.what;
    }

    LevelFile none;
    LevelVO vo;
    std::string message;
    EXPECT_FALSE(none.readBoard(1, vo, &message));
    EXPECT_TRUE(message.empty());  // nothing loaded: no lists and nothing to say
    LevelFile f = fixture();
    EXPECT_FALSE(f.readBoard(5, vo, &message));
    EXPECT_EQ(message, "Level 5 is not in the level file");
}

TEST(LevelInt, StrictDecimal) {
    EXPECT_EQ(parseLevelInt("42"), 42);
    EXPECT_EQ(parseLevelInt("-3"), -3);
    EXPECT_EQ(parseLevelInt("007"), 7);
    // The whole text must be digits with at most a leading minus; spaces, a plus, a fraction or a
    // hex prefix make it no number. 2147483648 is one past INT_MAX and gives no value instead of
    // wrapping, while the largest int below is still read.
    for (const char* bad : {"", "-", "4 ", " 4", "4.0", "+4", "0x10", "99999999999", "2147483648"})
        EXPECT_EQ(parseLevelInt(bad), std::nullopt) << bad;
    EXPECT_EQ(parseLevelInt("2147483647"), 2147483647);
}

}  // namespace
