#pragma once
// The tutorial's state that the swap and the hints read. The tutorial layer
// owns it; until it is in the level scene no tutorial step runs.

class NewUserHelp {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics() {
        CurrenthelpNumber = 100;
        helpCount = 0;
    }
    static inline int CurrenthelpNumber;  // 100: no tutorial step in progress
    static inline int helpCount;          // tutorial steps left; hints wait while >= 1
};
