#pragma once
// The progress-bar scene "Loading": the bar fills over 201 fixed steps while a
// random tip shows every 3.2 s, then the next scene opens: "Menu" the first
// time in a run, the level map every time after.
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/render.h"

class Loading : public pf::Component {
  public:
    static inline std::string LoadScene;
    static void resetStatics() { LoadScene = "Menu"; }

    pf::Ref<pf::GameObject> LoadingBar;  // stretched in x
    pf::Ref<pf::TextLabel> Loadingtxt;   // the tip line
    std::vector<std::string> Loadtext = {"Baking the dolcets...", "Filling the icing...",
                                         "Boxing the treats...", "Tasting the dough...",
                                         "Glazing the donuts..."};
    float barwidth = 0;

    void start() override;
    void fixedUpdate() override;
    void Randomtext();

    PF_METHODS(Loading, pf::Component, PF_M(Loading, Randomtext))

  private:
    void showRandomTip();
};
