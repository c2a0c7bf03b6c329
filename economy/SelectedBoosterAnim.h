#pragma once
// The overlay that confirms a booster choice on the target board: the booster's
// large picture grows with a tick (chosen) or a cross (not chosen), then both
// shrink and the overlay hides itself. The choice itself is the store's
// selection flag, set at the press.
#include "platform/core.h"

class SelectedBoosterAnim : public pf::Component {
  public:
    pf::Ref<pf::GameObject> WrongMark, WrongMark_V, WrongMark_H;
    pf::Ref<pf::GameObject> RightMark, RightMark_V, RightMark_H;
    pf::Ref<pf::GameObject> ColorBomb, VR_Power, HR_Power;

    static inline pf::Current<SelectedBoosterAnim> obj;

    void awake() override;
    void onEnable() override;

    void ShowColorBooster();
    void DeslectColorBooster();
    void HideColorBooster();
    void ShowHorizontalPower();
    void DeselectHorizontalPower();
    void HideHorizontalPower();
    void ShowVerticlePower();
    void DeselectVerticlePower();
    void HideVerticlePower();
    void Hidethis();

    static void resetStatics();

    PF_METHODS(SelectedBoosterAnim, pf::Component, PF_M(SelectedBoosterAnim, HideColorBooster),
               PF_M(SelectedBoosterAnim, HideHorizontalPower), PF_M(SelectedBoosterAnim, HideVerticlePower),
               PF_M(SelectedBoosterAnim, Hidethis))

  private:
    bool collapsed_ = false;
    void grow(int* flag, int value, const pf::Ref<pf::GameObject>& mark, float markDelay,
              const pf::Ref<pf::GameObject>& picture, const char* hideName);
    void shrink(const pf::Ref<pf::GameObject>& tick, const pf::Ref<pf::GameObject>& cross,
                const pf::Ref<pf::GameObject>& picture);
};
