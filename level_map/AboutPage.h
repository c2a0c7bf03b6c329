#pragma once
// The segment map's about page: it drops in once the settings page has left
// and holds the map still while it is shown.
#include "platform/core.h"

class AboutPage : public pf::Component {
  public:
    static inline pf::Current<AboutPage> obj;
    pf::Ref<pf::GameObject> CloseBtn;

    void awake() override;
    void start() override;

    // Brings the page in 1.2 s later, when the settings page is gone.
    void ShowAboutPage();
    void wait();
    void HideAboutPage();
    // Deactivates the page and unlocks the map; the completion of its closing move.
    void AfterAnim();

    static void resetStatics() { obj.reset(); }

    PF_METHODS(AboutPage, pf::Component, PF_M(AboutPage, ShowAboutPage), PF_M(AboutPage, wait),
               PF_M(AboutPage, HideAboutPage), PF_M(AboutPage, AfterAnim))
};
