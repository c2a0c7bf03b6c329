#pragma once
// The in-level star bar: a gauge that grows with every score gain and three
// star marks that pop up when it passes 15, 35 and 60. The level loop raises
// it; the result pages read its statics.
#include <array>

#include "platform/core.h"

class bar : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    static inline float barDisplay;                  // length in scale units, 0 .. 65
    static inline int StarCount;                     // marks shown, 0 .. 3
    static inline float gemscore;                    // points of the latest gain
    static inline float scalevalue;                  // length the latest gain added
    static inline pf::Current<pf::GameObject> bars;  // "Barscale"
    static inline pf::Current<bar> obj;
    // A score gain moves the bar by its share of the level's star score; returns the fill after it.
    static float gain(int points, int starScore);

    std::array<pf::Ref<pf::GameObject>, 3> Stars;
    float StarScaleval = 0.3f;
    float BeforeScaleval = 5;

    void onEnable() override;
    void ShowOneStar() { showStar(1); }
    void ShowTwoStar() { showStar(2); }
    void ShowThreeStar() { showStar(3); }
    void OneStar() { flyStar(1); }
    void TwoStar() { flyStar(2); }
    void ThreeStar() { flyStar(3); }

    PF_METHODS(bar, pf::Component, PF_M(bar, ShowOneStar), PF_M(bar, ShowTwoStar), PF_M(bar, ShowThreeStar),
               PF_M(bar, OneStar), PF_M(bar, TwoStar), PF_M(bar, ThreeStar))

  private:
    bool setUp_ = false;
    void showStar(int k);
    void flyStar(int k);
};
