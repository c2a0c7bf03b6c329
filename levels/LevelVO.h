#pragma once
// The current level record: what the level being prepared or played asks for.
// One instance lives for the whole run (VeskLevelParserXML::currentLevelVo); it
// is overwritten field by field, never replaced.
#include <string>
#include <vector>

class LevelVO {
  public:
    std::string levelName;            // "lv" + number of the last lookup
    int activeCandyNums = 3;          // piece colours in play
    std::string myBoardID;            // the level's board element
    int takeOutsCounts = 0;           // kept for the saved layout of the record; unused
    int moves = 200;                  // move limit
    int timebase = 0;                 // seconds of a timed level, 0 = not timed
    std::vector<int> collectTargets;  // collect counts; empty = no collect goal
    int bwidth = 2;                   // board width in cells
    int bheight = 2;                  // board height in cells
    int score = 0;                    // target score, 0 = no score goal
    int treasuresCount = 0;           // treasures to collect, 0 = no treasure goal
    int treasuresonStage = 0;         // treasures on the board at once
    int totalAvailbleLevels = 2;      // levels lv1.. present without a gap
    int showhelp = 0;                 // 1 = tutorial level
    bool isGlassToBreak = false;      // the board holds shaded glass
    int starsGained = 0;
    int starsScoreNumber = 0;   // score scale of the star bar
    int rockCount = 0;          // obstacles left, by panel digit: 4
    int lockCount = 0;          // 3
    int FrozenCount = 0;        // 2
    int BearCount = 0;          // 8
    int prevScore = 0;          // unused
    int ShaddedpanelCount = 0;  // 5

    // The record's part of the target board's reset before a level is shown:
    // goals, limits, counters and flags go back to their "nothing" values; the
    // name, colour count, board id and size, collect targets and level count stay.
    void resetTarget() {
        treasuresCount = 0;
        treasuresonStage = 0;
        score = 0;
        timebase = 0;
        FrozenCount = 0;
        lockCount = 0;
        ShaddedpanelCount = 0;
        rockCount = 0;
        showhelp = 0;
        BearCount = 0;
        moves = 200;
        isGlassToBreak = false;
        starsScoreNumber = 0;
        starsGained = 0;
    }
};
