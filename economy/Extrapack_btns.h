#pragma once
// The icons of the power-up strip: the armed power-up.
#include <string>

class Extrapack_btns {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics() { selectedPowerIs = "None"; }
    static inline std::string selectedPowerIs;
    // An empty text also reads as nothing armed.
    static bool armed() { return !selectedPowerIs.empty() && selectedPowerIs != "None"; }
};
