#pragma once
// The pre-level booster panel of the map: a press on a booster slot's "+" either
// opens the panel offering three of that booster for 25 coins (none owned) or
// toggles whether the owned booster is used in the next level.
#include <functional>
#include <string>
#include <vector>

#include "platform/core.h"

class BoosterPanel : public pf::Component {
  public:
    static constexpr int kPackPrice = 25;
    static constexpr int kPackCount = 3;

    pf::Ref<pf::GameObject> bg, closebtn, boostername_title;
    pf::Ref<pf::GameObject> booster1, booster2, booster3;  // colour bomb, horizontal, vertical
    std::string selectedButton;
    pf::Ref<pf::GameObject> boosterName, rayObj, startGameTxt, buyObj, availCoinsStrip, totalCoins;

    static inline pf::Current<BoosterPanel> obj;

    // The friends' score strip's scroll camera, when the scene has the strip.
    struct Services {
        std::function<void(bool on)> setStripScrolling;
    };
    static inline Services services;

    void awake() override;
    void onEnable() override;

    void DisplayBooster(const std::string& BoosterName);
    void PurchaseBooster();
    void HidePanel();
    void HidePanel(bool isPurchased, bool skipBoardReopen);
    // The target board closed: the offer goes at once with its dimmer, whatever
    // its opening or closing was doing.
    void closeWithBoard();
    void HideSelectBooster();
    void ShowPanel();
    void makePanelInvisible();
    void showpopup();
    void initScaleValue();

    static void resetStatics();

    PF_METHODS(BoosterPanel, pf::Component, PF_M(BoosterPanel, makePanelInvisible),
               PF_M(BoosterPanel, showpopup), PF_M(BoosterPanel, initScaleValue),
               PF_M(BoosterPanel, ShowPanel), PF_M(BoosterPanel, HideSelectBooster))

  private:
    bool rayTurning_ = false;
    void closingChoreography();
};

// An arrow button that slides the booster row sideways.
class BosterPannelMove : public pf::Component {
  public:
    pf::Ref<pf::GameObject> AllBoosterPannel;
    void onPointerDown() override;
};

// Puts an object tree on render layer 10.
class BoosterPannelCam : public pf::Component {
  public:
    std::vector<pf::Transform*> tt;
    static inline pf::Current<BoosterPannelCam> obj;
    void onEnable() override;
    void AfterHelp();
    static void resetStatics();
    PF_METHODS(BoosterPannelCam, pf::Component, PF_M(BoosterPannelCam, AfterHelp))

  private:
    bool registered_ = false;
};
