#pragma once
// Dressing of the prize wheel: a wheel panel that slides in and out with its spin
// and close buttons, and a short celebration of effect copies.
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/routines.h"

class SpinWheelAnim : public pf::Component {
  public:
    pf::Ref<pf::GameObject> SpinBtn, CloseBtn;
    static inline pf::Current<SpinWheelAnim> obj;

    void awake() override;
    void onEnable() override;
    void ShowSpinWheel();
    void HideSpinWheel();
    void AfterAnim();

    static void resetStatics();

    PF_METHODS(SpinWheelAnim, pf::Component, PF_M(SpinWheelAnim, ShowSpinWheel),
               PF_M(SpinWheelAnim, HideSpinWheel), PF_M(SpinWheelAnim, AfterAnim))

  private:
    bool setUp_ = false;
};

// Each time its object is enabled: four copies of the effect templates, one every 0.5 s.
class EffectInstanceSpinwheel : public pf::Component {
  public:
    std::vector<std::string> Effects;  // templates; the first three are copied
    std::vector<pf::Vec3> posi;        // where each template's copies go
    int Num = 4;
    float copyLifetime = 2;  // seconds each copy stays

    void onEnable() override;
    pf::Routine CreateAndBlastEff();
};
