#pragma once
// The combo banner: a long chain of matches brings a banner up over the board,
// with a jingle; longer chains pick later banners. The character on a banner
// waves with ComboCharAnim.
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/routines.h"

class ComboPopUp : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics() {
        obj = {};
        IsColorBombUsed = false;
    }
    // Banner templates: entry k for a chain of k + 4, the last for every longer
    // chain; entry 1 also after a colour-clearer combination.
    std::vector<std::string> skin;
    pf::Ref<pf::GameObject> comboObj;  // the banner on screen
    int skinIndex = 0;
    static inline pf::Current<ComboPopUp> obj;
    // Set when a colour-clearer combination starts: the next banner shown is the
    // colour-clearer picture. Kept across levels.
    static inline bool IsColorBombUsed;

    void awake() override;
    void start() override;

    // Starts the routine "displayCombo" with the chain length (stopped by name).
    void displayCombo(int num);
    pf::Routine displayComboRoutine(int num);

    PF_METHODS(ComboPopUp, pf::Component, PF_M(ComboPopUp, displayCombo))
};

// Waves a joint of the character on a banner: out, then back up.
class ComboCharAnim : public pf::Component {
  public:
    pf::Ref<pf::GameObject> Ch_Joint;

    void start() override;
    void AngleOne();
    void AngleTwo();

    PF_METHODS(ComboCharAnim, pf::Component, PF_M(ComboCharAnim, AngleOne), PF_M(ComboCharAnim, AngleTwo))
};
