#pragma once
// The power-up inventory of a level: the eight counts and their labels on the
// strip, the free-swap flag and the colour the colour changer paints with.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/render.h"

class ExtraPack : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    // The board's colours, for the colour changer; start-up fills them.
    struct Services {
        std::function<int()> coloursInPlay;                // -1: no level on the board
        std::function<std::string(int colour)> pieceSkin;  // empty: no normal piece to copy
    };
    static inline Services services;

    static void resetStatics() {
        services = {};
        mee = {};
        Switchfreely = false;
        powerPacks = std::array<int, 8>{};
        ColorPowerNumber = 0;
    }

    // One label per power-up, by the index of the counts.
    std::vector<pf::Ref<pf::TextLabel>> specialPacks_txt;
    std::vector<pf::Ref<pf::GameObject>> specialPacks_btns;
    static inline pf::Current<ExtraPack> mee;
    // The colour changer's icon picture: the colour it will paint with.
    pf::Ref<pf::GameObject> colorchangerPwr;
    static inline bool Switchfreely;              // the next swap stays even without a line
    static inline std::array<int, 8> powerPacks;  // owned count of each power-up
    static inline int ColorPowerNumber;           // colour slot of the next repaint
    int randomcheck = 0;

    void awake() override;
    void start() override;

    // Every label: its count, or "+" when none is owned.
    void updatePowerpackText();
    // Label i shows its count as it is, 0 included (the purchase event's refresh).
    void showCount(int i);
    // Draws the colour changer's next colour among the colours in play.
    void colorbomb();

    // Stores the counts at once.
    static void saveCounts();
    // One of power-up i used: the count drops and is stored at once.
    static void spend(int i);
    // "+" on label i when none of power-up i is left.
    static void showPlusWhenEmpty(int i);
    // Both: one used, stored, and "+" when none is left.
    static void spendOne(int i) {
        spend(i);
        showPlusWhenEmpty(i);
    }

    PF_METHODS(ExtraPack, pf::Component, PF_M(ExtraPack, colorbomb), PF_M(ExtraPack, updatePowerpackText))

  private:
    void setLabel(int i, const std::string& text);
};
