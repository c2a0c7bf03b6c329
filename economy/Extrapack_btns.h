#pragma once
// One icon of the power-up strip; the icon object's name is its power-up id.
// The statics hold the armed power-up and which icon is highlighted; the
// confirm box's answers end here too.
#include <array>
#include <string>

#include "platform/core.h"

class Extrapack_btns : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics() {
        selectedPowerIs = "None";
        powerOnpanel = "None";
        clickcount = {};
    }
    static inline std::string selectedPowerIs;  // the armed power-up's id, or "None"
    static inline std::string powerOnpanel;
    static inline std::array<int, 8> clickcount;  // 1 while that icon is highlighted
    // An empty text also reads as nothing armed.
    static bool armed() { return !selectedPowerIs.empty() && selectedPowerIs != "None"; }

    void start() override;
    // A release over the icon it was pressed on: arm, disarm or offer a pack.
    void onPointerClick() override;

    static void ClearPurchases();
    static void clearSelections();
    // The confirm box's yes: buys three of the power-up the box offers.
    static void ConformPurchasesBooster();
};
