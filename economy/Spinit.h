#pragma once
// The map's prize wheel: a free spin whenever the cool-down has restored it, more
// spins for 20 coins. The disc gets a random start speed, speeds up and slows
// down by fixed steps each frame, and the angle it rests at picks one of seven
// unequal segments, whose prize is paid and shown.
#include <array>
#include <functional>
#include <string>

#include "platform/core.h"

class Spinit : public pf::Component {
  public:
    static constexpr int kSpinPrice = 20;
    static constexpr int kMaxSpinCount = 10;
    static constexpr const char* kSpinCountKey = "SpinCount";

    // Spins started in this run (at most 10); 0 until one is made or the store says one was.
    static inline int spincount;
    static inline pf::Current<Spinit> mee;

    // Whether the wheel's frame was closed (or is closing); set and cleared by the frame.
    struct Services {
        std::function<bool()> frameClosed;
        std::function<void()> clearFrameClosed;
    };
    static inline Services services;

    float speed = 0;
    pf::Ref<pf::GameObject> spinpopup;
    int spinAngle = 0;
    int rott = 2;  // 0 speeding up, 1 slowing down, 2 idle
    pf::Ref<pf::GameObject> spinBtn, spinAgainBtn;
    bool wheelIdlePos = true;
    bool spinActive = false;
    std::array<std::string, 7> spinBonusObjList;
    pf::Ref<pf::GameObject> spinFianlObj, spinFinalBonusObj, spinRotObj, spinTransBG;
    pf::Ref<pf::GameObject> spinFinalBonusObjName, spinFinalTxt1, spinFinalTxt2, spinFinalTxt3;
    pf::Ref<pf::GameObject> totalCoins;
    int anglemin = 0, anglemax = 0;
    int maxparts = 7;
    int partnum = 0;
    int angll = 0;

    void awake() override;
    void onEnable() override;
    void update() override;

    void initall();
    void runSpinWheel(int spinType);
    void showFinalSpin(int bonusIndex);
    void closeSpinFinalDisplay();
    void hideTransBG();
    void purchaseSpin();
    // The prize of a spin that stopped while the frame was closed, shown now.
    void showPendingPrize();
    void checkhours();
    void findAngle();
    int getangle(int rr);
    int getangle2(int tt);

    // The whole degree a disc angle rests at: halves to even, 360 is 0.
    static int restingAngle(float degrees);
    // The segment (0..6) of a resting angle.
    static int segmentOf(int angle);

    static void resetStatics();

    PF_METHODS(Spinit, pf::Component, PF_M(Spinit, hideTransBG), PF_M(Spinit, closeSpinFinalDisplay),
               PF_M(Spinit, purchaseSpin), PF_M(Spinit, checkhours), PF_M(Spinit, findAngle),
               PF_M(Spinit, initall))

  private:
    bool setUp_ = false;
    int pendingPrize_ = -1;
    bool pendingFull_ = false;
    static bool stackFull(int bonusIndex);
    void fadeButtons(bool spinAvailable, float time);
    void stop();
    void openDisplay(int bonusIndex, bool full);
    void pay(int bonusIndex);
};
