#pragma once
// The loading interstitial's title: the letters fade in one by one, a
// "Coloring" line cycles its dots by frame count and a decoration spins.
// loadingScript then opens the scene named by loadState; initialLoadingScript
// only animates (its scene is changed by someone else).
#include <string>

#include "platform/core.h"
#include "platform/render.h"

class initialLoadingScript : public pf::Component {
  public:
    float count = 0;                    // dots counter, one step per frame
    pf::Ref<pf::TextLabel> colorigTxt;  // the "Coloring" line

    void awake() override;
    void start() override;
    void update() override;
    virtual void callToMainMenu();

    PF_METHODS(initialLoadingScript, pf::Component, PF_M(initialLoadingScript, callToMainMenu))

  protected:
    void setText(const char* s);
};

class loadingScript : public initialLoadingScript {
  public:
    void start() override;
    void callToMainMenu() override;

    PF_METHODS(loadingScript, initialLoadingScript, PF_M(loadingScript, callToMainMenu))
};
