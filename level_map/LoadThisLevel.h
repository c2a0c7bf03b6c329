#pragma once
// A level node on the map. For now only the run-wide choice of a level: the
// number that the board reading parses and the level scene plays.
#include "platform/core.h"

class LoadThisLevel : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics() { lvlnum = 0; }
    // The level chosen by the last accepted tap (0 until one is chosen).
    static inline int lvlnum;
};
