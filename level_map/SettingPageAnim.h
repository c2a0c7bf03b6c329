#pragma once
// The segment map's settings page: it drops in over the map with its buttons
// growing from nothing, and leaves again; while it is shown the map does not
// scroll. What the buttons do belongs to the button dispatcher.
#include "platform/core.h"

class SettingPageAnim : public pf::Component {
  public:
    static inline pf::Current<SettingPageAnim> obj;

    // Scaled on all three axes.
    pf::Ref<pf::GameObject> SoundBtn, MuteBtn, NotificationBtn, HintsBtn, CloseBtn;
    // Scaled on x and y only.
    pf::Ref<pf::GameObject> FbshareBtn, HomeBtn, AboutBtn, Hellp;
    pf::Ref<pf::GameObject> SettingBg;

    void awake() override;
    void start() override;

    void ShowSettingPage();
    void HideSettingPage();
    // Unlocks the map; the completion of the sound button's fade-out.
    void AfterAnim();

    static void resetStatics() { obj.reset(); }

    PF_METHODS(SettingPageAnim, pf::Component, PF_M(SettingPageAnim, ShowSettingPage),
               PF_M(SettingPageAnim, HideSettingPage), PF_M(SettingPageAnim, AfterAnim))
};
