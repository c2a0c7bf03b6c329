/*
 * Start queues the whole build-up at once, as tweens whose delays all count from the same moment,
 * so the order on screen comes from those numbers and not from the order of the calls. Afterwards
 * only the mascot's two timed methods keep running, each scheduling the other by name. Scene
 * references that are unset are skipped.
 */
#include "front_end/Menu.h"

#include "platform/tween.h"
#include "screen_services/FadeImage.h"

namespace tw = pf::tween;
using pf::Ease;

void Menu::awake() { FadeImage::SetFadeIfAny(false); }

void Menu::start() {
    pf::setCurrent(obj, *this);
    count = 1;
    if (PaperParticle) PaperParticle->setActive(false);
    if (Tittle)
        if (auto a = Tittle->getComponent<pf::Animator>()) a->setEnabled(false);

    tw::moveTo(object()).z(-10).time(3).delay(0.6f);
    for (auto* cloud : {&Cloud1, &Cloud2})
        if (*cloud) {
            tw::moveTo(*cloud).y(cloud == &Cloud1 ? -10.0f : 12.0f).time(7).delay(1.6f);
            tw::fadeTo(*cloud).alpha(0.2f).time(7).delay(1.6f);
        }
    // The tween runs on another object, so its completion call is addressed to this one, which
    // owns TittleAnim. It arrives 2.5 + 3 = 5.5 s after start and re-enables the animator switched
    // off above.
    if (TittleAnimation)
        tw::scaleTo(TittleAnimation->object())
            .xyz({0.8f, 0.8f, 0.8f})
            .time(3)
            .delay(2.5f)
            .onComplete("TittleAnim", object());
    if (Play) tw::moveTo(Play).xyz({-0.0233f, -1.9f, -0.96f}).time(1).delay(3.1f);
    if (FbShare) tw::moveTo(FbShare).xyz({-0.042f, -3.14f, -1.16f}).time(1).delay(3.4f);
    if (CharAnimation) tw::moveTo(CharAnimation->object()).x(-2.252551f).time(1).delay(3.6f);
    for (auto* fan : {&fanL, &fanR})
        if (*fan) tw::rotateBy(*fan).z(-7).time(20).delay(0.4f).ease(Ease::Linear).loop(pf::Loop::Loop);
    invoke("CharPlayAnim", 5);
}

void Menu::CloudAnim() { invoke("Loading", 1); }

void Menu::Loading() { pf::loadScene("Loading"); }

void Menu::TittleAnim() {
    if (Tittle)
        if (auto a = Tittle->getComponent<pf::Animator>()) a->setEnabled(true);
}

void Menu::CharPlayAnim() {
    if (count == 1) {
        // Later rounds of the acting loop find 2 here and leave the paper effect alone.
        count = 2;
        if (PaperParticle) PaperParticle->setActive(true);
    }
    if (CharAnimation) CharAnimation->setBool("CharAnim", true);
    // Acts for 2.2 s and rests for 2 s, so a round takes 4.2 s.
    invoke("StopAnim", 2.2f);
}

void Menu::StopAnim() {
    if (CharAnimation) CharAnimation->setBool("CharAnim", false);
    invoke("CharPlayAnim", 2);
}

void Menu::LoadLevels() {
    tw::moveTo(object())
        .xyz({0.2169571f, 0.2450418f, 0.2450418f})
        .time(1)
        .delay(0.5f)
        .onComplete("GotoLevels");
}
