/*
 * Slides the wheel panel in and out together with its two buttons, and scatters short-lived effect
 * copies as a celebration. Showing enables the panel object before its tweens start; hiding runs
 * the tweens first and disables the object through AfterAnim, called by name. The celebration is
 * separate: enabling its object records where each template stands, then a routine draws templates
 * at random until its counter reaches 0.
 */
#include "economy/SpinWheelAnim.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/rng.h"
#include "platform/routines.h"
#include "platform/tween.h"

namespace tw = pf::tween;
using pf::Ease;

void SpinWheelAnim::resetStatics() { obj.reset(); }

void SpinWheelAnim::awake() { pf::setCurrent(obj, *this); }

void SpinWheelAnim::onEnable() {
    // Runs once: ShowSpinWheel enables the object again, and shrinking the buttons then would work
    // against its own growing tweens.
    if (setUp_) return;
    setUp_ = true;
    for (const auto& b : {SpinBtn, CloseBtn}) {
        if (!b) continue;
        tw::fadeTo(b).alpha(0).local();
        tw::scaleTo(b).xyz({0, 0, 0});
    }
}

void SpinWheelAnim::ShowSpinWheel() {
    gameObject().setActive(true);
    tw::moveTo(object()).local().y(-2.94f).time(1).ease(Ease::EaseOutBack);
    const float delays[2] = {0.3f, 0.4f};
    const pf::Ref<pf::GameObject> buttons[2] = {SpinBtn, CloseBtn};
    for (int i = 0; i < 2; ++i) {
        if (!buttons[i]) continue;
        tw::scaleTo(buttons[i]).xyz({1, 1, 1}).time(1).delay(delays[i]).ease(Ease::EaseOutBack);
        tw::fadeTo(buttons[i]).alpha(1).local().time(1).delay(delays[i]).ease(Ease::EaseOutBack);
    }
}

void SpinWheelAnim::HideSpinWheel() {
    tw::moveTo(object()).local().y(12).time(1).delay(0.4f).ease(Ease::EaseOutBack);
    if (SpinBtn) {
        tw::scaleTo(SpinBtn)
            .xyz({0, 0, 0})
            .time(1)
            .delay(0.1f)
            .ease(Ease::EaseOutBack)
            .onComplete("AfterAnim", object());
        tw::fadeTo(SpinBtn).alpha(0).local().time(1).delay(0.2f).ease(Ease::EaseOutBack);
    } else {
        // Equals the button's 0.1 s delay plus its 1 s shrink, so the panel is switched off at the
        // same moment with or without a spin button.
        invoke("AfterAnim", 1.1f);
    }
    if (CloseBtn) {
        tw::scaleTo(CloseBtn).xyz({0, 0, 0}).time(1).delay(0.15f).ease(Ease::EaseOutBack);
        tw::fadeTo(CloseBtn).alpha(0).local().time(1).delay(0.25f).ease(Ease::EaseOutBack);
    }
}

void SpinWheelAnim::AfterAnim() { gameObject().setActive(false); }

void EffectInstanceSpinwheel::onEnable() {
    pf::log::info("spin wheel celebration");
    // The routine counts Num down to 0, so each enable has to refill it.
    Num = 4;
    posi.assign(4, pf::Vec3{0, 0, 0});
    for (size_t i = 0; i < Effects.size() && i < posi.size(); ++i) {
        // A template's copies go where the template itself stands, when the scene has one.
        if (auto t = pf::findIncludingInactive(Effects[i])) posi[i] = t->transform().position();
    }
    startRoutine("CreateAndBlastEff", CreateAndBlastEff());
}

pf::Routine EffectInstanceSpinwheel::CreateAndBlastEff() {
    // Copies come from the templates there are, at most the first three.
    const int drawn = std::min<int>(3, static_cast<int>(Effects.size()));
    while (Num > 0 && drawn > 0) {
        // The index relies on range leaving out its upper bound: with two templates drawn is 2,
        // and only 0 and 1 are valid.
        const auto i = static_cast<size_t>(pf::rng::range(0, drawn));
        if (auto copy = pf::instantiate(Effects[i], posi[i])) {
            copy->setActive(true);
            // Each copy goes once its effect has played.
            pf::destroy(*copy, copyLifetime);
        }
        // A copy that could not be made is counted too, so the loop ends even when no template can
        // be found.
        --Num;
        co_await pf::seconds(0.5);
    }
}
