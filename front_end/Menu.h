#pragma once
// The older title scene "Menu": builds its screen up with tweens, keeps the
// mascot acting, and on play opens the progress-bar scene "Loading" 1 s later.
#include "platform/anim.h"
#include "platform/core.h"

class Menu : public pf::Component {
  public:
    // The scene's controller while "Menu" is loaded; test it first.
    static inline pf::Current<Menu> obj;
    static void resetStatics() { obj = {}; }

    pf::Ref<pf::GameObject> Tittle;  // its animator waits for the title to scale in
    pf::Ref<pf::Animator> TittleAnimation;
    pf::Ref<pf::Animator> CharAnimation;  // the mascot, bool "CharAnim"
    pf::Ref<pf::GameObject> Play;
    pf::Ref<pf::GameObject> FbShare;
    pf::Ref<pf::GameObject> Cloud1;
    pf::Ref<pf::GameObject> Cloud2;
    pf::Ref<pf::GameObject> fanL;
    pf::Ref<pf::GameObject> fanR;
    pf::Ref<pf::GameObject> PaperParticle;
    int count = 1;  // 2 once the paper effect was shown

    void awake() override;
    void start() override;

    void CloudAnim();
    void Loading();
    void TittleAnim();
    void CharPlayAnim();
    void StopAnim();
    void LoadLevels();
    void GotoLevels() {}

    PF_METHODS(Menu, pf::Component, PF_M(Menu, CloudAnim), PF_M(Menu, Loading), PF_M(Menu, TittleAnim),
               PF_M(Menu, CharPlayAnim), PF_M(Menu, StopAnim), PF_M(Menu, LoadLevels), PF_M(Menu, GotoLevels))
};
