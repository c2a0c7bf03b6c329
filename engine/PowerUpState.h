#pragma once
// The power-up strip's and the tutorial's state that the cell input and the
// swap read. The strip and the tutorial layer own it; until they are in the
// level scene nothing arms a power-up and no tutorial step runs.
#include <array>
#include <string>

class ExtraPack {
  public:
    static inline bool Switchfreely = false;        // the next swap stays even without a line
    static inline std::array<int, 8> powerPacks{};  // owned count of each power-up
    static inline int ColorPowerNumber = 0;
};

class Extrapack_btns {
  public:
    static inline std::string selectedPowerIs = "None";
    // An empty text also reads as nothing armed.
    static bool armed() { return !selectedPowerIs.empty() && selectedPowerIs != "None"; }
};

class NewUserHelp {
  public:
    static inline int CurrenthelpNumber = 100;  // 100: no tutorial step in progress
    static inline int helpCount = 0;            // tutorial steps left; hints wait while >= 1
};
