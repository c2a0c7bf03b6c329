#pragma once
// The power-up strip's and the tutorial's state that the cell input and the
// swap read. The strip and the tutorial layer own it; until they are in the
// level scene nothing arms a power-up and no tutorial step runs.
#include <array>
#include <string>

class ExtraPack {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics() {
        Switchfreely = false;
        powerPacks = std::array<int, 8>{};
        ColorPowerNumber = 0;
    }
    static inline bool Switchfreely;              // the next swap stays even without a line
    static inline std::array<int, 8> powerPacks;  // owned count of each power-up
    static inline int ColorPowerNumber;
};

class Extrapack_btns {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics() { selectedPowerIs = "None"; }
    static inline std::string selectedPowerIs;
    // An empty text also reads as nothing armed.
    static bool armed() { return !selectedPowerIs.empty() && selectedPowerIs != "None"; }
};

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
