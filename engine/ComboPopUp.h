#pragma once
// The combo banner. The engine uses only its colour-clearer flag so far.
#include "platform/core.h"

class ComboPopUp : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics() { IsColorBombUsed = false; }
    // Set when a colour-clearer combination starts: the next banner shown is the
    // colour-clearer picture. Kept across levels.
    static inline bool IsColorBombUsed;
};
