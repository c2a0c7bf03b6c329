#pragma once
// The pre-level target board's hand-over to the level scene: the chosen
// level's four per-cell lists (panel codes, panel strengths, preset specials,
// preset colours; rows from the top row down, left to right).
#include <array>
#include <vector>

#include "platform/core.h"

class TargetBoard : public pf::Component {
public:
    static inline std::vector<std::vector<int>> PregameValues;
};
