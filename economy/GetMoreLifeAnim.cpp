/*
 * Moves the page's four elements between hidden and shown with fade and scale tweens. start puts
 * them in the hidden state, and ShowLifePage and HideLifePage each schedule the matching animation
 * by name. LifeCoin only fades; its size is never touched.
 */
#include "economy/GetMoreLifeAnim.h"

#include "platform/tween.h"

namespace {
using pf::Ease;
using pf::tween::fadeTo;
using pf::tween::scaleTo;

void fade(const pf::Ref<pf::GameObject>& g, float alpha, float time, float delay = 0) {
    if (g.alive()) fadeTo(g).alpha(alpha).time(time).delay(delay);
}

void scale(const pf::Ref<pf::GameObject>& g, float s, float time, Ease e, float delay = 0) {
    if (g.alive()) scaleTo(g).xyz({s, s, s}).time(time).delay(delay).ease(e);
}
}  // namespace

void GetMoreLifeAnim::awake() { pf::setCurrent(obj, *this); }

void GetMoreLifeAnim::start() {
    // The tween defaults: 1 s, no delay, easeOutExpo.
    fade(LifeCoin, 0, 1);
    fade(CloseBt, 0, 1);
    // The close button hides by growing to double size while it fades, so showing it shrinks it
    // back to 1.
    scale(CloseBt, 2, 1, Ease::EaseOutExpo);
    fade(FbBtn, 0, 1);
    scale(FbBtn, 0, 1, Ease::EaseOutExpo);
    fade(GetmorelifeBT, 0, 1);
    scale(GetmorelifeBT, 0, 1, Ease::EaseOutExpo);
}

void GetMoreLifeAnim::ShowLifePage() { invoke("LifeShowAnim", 0.5f); }

void GetMoreLifeAnim::HideLifePage() { invoke("LifeHideAnim", 0.5f); }

// The delays stagger the entrance: the first button starts at 0.7 s and the close button ends at
// 1.0 + 0.4 = 1.4 s, which is 1.9 s after ShowLifePage.
void GetMoreLifeAnim::LifeShowAnim() {
    fade(GetmorelifeBT, 1, 0.3f, 0.7f);
    scale(GetmorelifeBT, 1, 0.4f, Ease::EaseOutBack, 0.7f);
    fade(LifeCoin, 1, 0.3f, 0.8f);
    fade(FbBtn, 1, 0.3f, 0.9f);
    scale(FbBtn, 1, 0.4f, Ease::EaseOutBack, 0.9f);
    fade(CloseBt, 1, 0.3f, 1.0f);
    scale(CloseBt, 1, 0.4f, Ease::EaseOutBack, 1.0f);
}

void GetMoreLifeAnim::LifeHideAnim() {
    fade(GetmorelifeBT, 0, 0.4f);
    scale(GetmorelifeBT, 0, 0.4f, Ease::EaseInBack);
    fade(FbBtn, 0, 0.4f);
    scale(FbBtn, 0, 0.4f, Ease::EaseInBack);
    fade(CloseBt, 0, 0.4f);
    scale(CloseBt, 2, 0.4f, Ease::EaseInBack);
    fade(LifeCoin, 0, 0.3f);
}
