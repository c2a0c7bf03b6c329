#pragma once
// The pre-level target board's hand-over to the level scene: the chosen level's
// number and its four per-cell lists (panel codes, panel strengths, preset
// specials, preset colours; rows from the top row down, left to right), with
// the current level record reset and refilled by the level reader.
// The board's screen is not built yet; this is the logic of its opening step.
#include <vector>

#include "platform/core.h"

class TargetBoard : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    static inline std::vector<std::vector<int>> PregameValues;
    // The level number of the last opening. Kept as a run-wide value so that the
    // level scene still reads it after the map scene is gone.
    static inline int LevelNo;

    // The logic of opening the board for level no: the record reset, the number,
    // and the chosen level (LoadThisLevel::lvlnum) parsed into the record and the
    // lists. False when the level cannot be read (the lists are then empty).
    static bool OpenLevel(int no);
    // The record's reset before the reader fills it; also disarms the in-level
    // power-ups and the free swap.
    static void Resettarget();
};
