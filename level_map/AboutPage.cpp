/*
 * Slides the about page into and out of the map with tweens. ShowAboutPage schedules wait, which
 * locks map dragging and activates the page before moving it. HideAboutPage unlocks dragging at
 * once, but leaves the deactivation to AfterAnim, so the page stays visible while it moves out.
 */
#include "level_map/AboutPage.h"

#include "level_map/LController.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"

using pf::Ease;

void AboutPage::awake() { pf::setCurrent(obj, *this); }

void AboutPage::start() {
    gameObject().setActive(false);
    if (!CloseBtn.alive()) return;
    pf::tween::fadeTo(CloseBtn).alpha(0).time(1).ease(Ease::EaseOutExpo);
    pf::tween::scaleTo(CloseBtn).xyz({0, 0, 0}).time(1).ease(Ease::EaseOutExpo);
}

void AboutPage::ShowAboutPage() { invoke("wait", 1.2f); }

void AboutPage::wait() {
    LController::isEnabled = false;
    gameObject().setActive(true);
    RPlayer::PlayClipIfAny(0);
    pf::tween::moveTo(object()).y(-1.5f).time(0.6f).local().ease(Ease::EaseOutBack);
    if (!CloseBtn.alive()) return;
    pf::tween::scaleTo(CloseBtn).xyz({1, 1, 1}).time(1).ease(Ease::EaseOutBack);
    pf::tween::fadeTo(CloseBtn).alpha(1).time(1).delay(0.3f).ease(Ease::EaseOutBack);
}

void AboutPage::HideAboutPage() {
    LController::isEnabled = true;
    if (CloseBtn.alive()) {
        pf::tween::fadeTo(CloseBtn).alpha(0).time(1).ease(Ease::EaseOutExpo);
        pf::tween::scaleTo(CloseBtn).xyz({0, 0, 0}).time(1).ease(Ease::EaseOutExpo);
    }
    // The delay gives the close button's 1 s fade a head start; 0.6 s of delay plus 0.6 s of move
    // brings AfterAnim about 1.2 s after the call.
    pf::tween::moveTo(object())
        .y(9.5f)
        .time(0.6f)
        .delay(0.6f)
        .local()
        .ease(Ease::EaseOutBack)
        .onComplete("AfterAnim", object());
}

void AboutPage::AfterAnim() {
    gameObject().setActive(false);
    LController::isEnabled = true;
}
