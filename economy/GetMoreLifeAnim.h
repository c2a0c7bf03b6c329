#pragma once
// The elements of the segment map's get-more-lives page growing in one after
// another, and shrinking away again.
#include "platform/core.h"

class GetMoreLifeAnim : public pf::Component {
  public:
    static inline pf::Current<GetMoreLifeAnim> obj;
    pf::Ref<pf::GameObject> GetmorelifeBT, FbBtn, CloseBt, LifeCoin;

    void awake() override;
    void start() override;

    void ShowLifePage();  // the elements come in 0.5 s later
    void HideLifePage();  // and go 0.5 s later
    void LifeShowAnim();
    void LifeHideAnim();

    static void resetStatics() { obj.reset(); }

    PF_METHODS(GetMoreLifeAnim, pf::Component, PF_M(GetMoreLifeAnim, ShowLifePage),
               PF_M(GetMoreLifeAnim, HideLifePage), PF_M(GetMoreLifeAnim, LifeShowAnim),
               PF_M(GetMoreLifeAnim, LifeHideAnim))
};
