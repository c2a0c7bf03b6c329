/*
 * Drives the settings page from one button table: awake shrinks and fades the buttons, start hides
 * the page, ShowSettingPage locks the map and brings everything in, and HideSettingPage sends it
 * out again. The lock is the shared LController::isEnabled, which is given back here by AfterAnim
 * and not by HideSettingPage itself.
 */
#include "level_map/SettingPageAnim.h"

#include "level_map/LController.h"
#include "platform/tween.h"

namespace {
using pf::Ease;
using pf::tween::fadeTo;
using pf::tween::scaleTo;

struct Button {
    pf::Ref<pf::GameObject> SettingPageAnim::*field;
    bool allAxes;       // group A: x, y and z; group B: x and y
    float showDelay;    // in
    float hideDelay;    // out
    bool fadesOut;      // the help button only shrinks
    bool completesOut;  // its fade-out unlocks the map
};

// One row carries completesOut, so a hide unlocks the map once. Its 0.1 s delay and 1 s fade put
// that at about 1.1 s, just before the page's own slide ends at 1.2 s.
constexpr Button kButtons[] = {
    {&SettingPageAnim::SoundBtn, true, 0.2f, 0.1f, true, true},
    {&SettingPageAnim::MuteBtn, true, 0.3f, 0.15f, true, false},
    {&SettingPageAnim::NotificationBtn, true, 0.4f, 0.2f, true, false},
    {&SettingPageAnim::HintsBtn, true, 0.5f, 0.25f, true, false},
    {&SettingPageAnim::CloseBtn, true, 0.6f, 0.3f, true, false},
    {&SettingPageAnim::FbshareBtn, false, 0.7f, 0.35f, true, false},
    {&SettingPageAnim::HomeBtn, false, 0.8f, 0.4f, true, false},
    {&SettingPageAnim::AboutBtn, false, 0.9f, 0.2f, true, false},
    {&SettingPageAnim::Hellp, false, 0.9f, 0.2f, false, false},
};

// Returns the builder unfinished, so callers add their own time, delay and ease.
pf::tween::Builder scaled(const pf::Ref<pf::GameObject>& g, bool allAxes, float s) {
    auto b = scaleTo(g);
    b.xy(s, s);
    if (allAxes) b.z(s);
    return b;
}
}  // namespace

void SettingPageAnim::awake() {
    pf::setCurrent(obj, *this);
    for (const Button& b : kButtons) {
        const auto& g = this->*b.field;
        if (!g.alive()) continue;
        fadeTo(g).alpha(0).time(1).ease(Ease::EaseOutExpo);
        scaled(g, b.allAxes, 0).time(1).ease(Ease::EaseOutExpo);
    }
}

void SettingPageAnim::start() { gameObject().setActive(false); }

void SettingPageAnim::ShowSettingPage() {
    LController::isEnabled = false;
    // start left the page inactive, so it has to be switched on for its entrance to be seen.
    gameObject().setActive(true);
    pf::tween::moveTo(object()).y(-2.032f).time(1).local().ease(Ease::EaseOutBack);
    for (const Button& b : kButtons) {
        const auto& g = this->*b.field;
        if (!g.alive()) continue;
        scaled(g, b.allAxes, 1).time(1).delay(b.showDelay).ease(Ease::EaseOutBack);
        fadeTo(g).alpha(1).time(1).delay(b.showDelay).ease(Ease::EaseOutBack);
    }
}

void SettingPageAnim::HideSettingPage() {
    for (const Button& b : kButtons) {
        const auto& g = this->*b.field;
        if (!g.alive()) continue;
        scaled(g, b.allAxes, 0).time(1).delay(b.hideDelay).ease(Ease::EaseOutBack);
        // The help button stops here, with its shrink already started.
        if (!b.fadesOut) continue;
        auto fade = fadeTo(g);
        fade.alpha(0).time(1).delay(b.hideDelay).ease(Ease::EaseOutBack);
        if (b.completesOut) fade.onComplete("AfterAnim", object());
    }
    pf::tween::moveTo(object()).y(12).time(0.6f).delay(0.6f).local().ease(Ease::EaseOutBack);
}

void SettingPageAnim::AfterAnim() { LController::isEnabled = true; }
