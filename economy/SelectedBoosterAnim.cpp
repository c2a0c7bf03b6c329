/*
 * Plays the booster-choice overlay as a chain of timed tweens. A Show or Deselect method hands its
 * booster's flag, mark and picture to grow, which stores the choice and starts the growth. The end
 * of the picture's tween calls the matching Hide method by name, and the shrink that follows ends
 * in Hidethis. Since the chain runs on names, those callbacks must stay listed in PF_METHODS.
 */
#include "economy/SelectedBoosterAnim.h"

#include "economy/StoreManager.h"
#include "platform/tween.h"

namespace tw = pf::tween;

void SelectedBoosterAnim::resetStatics() { obj.reset(); }

void SelectedBoosterAnim::awake() { pf::setCurrent(obj, *this); }

void SelectedBoosterAnim::onEnable() {
    // The collapse belongs to the first enable only. grow enables the object again for later
    // presses, and a second pass here would hide the overlay just as it opens.
    if (collapsed_) return;
    collapsed_ = true;
    for (const auto& g : {WrongMark, WrongMark_V, WrongMark_H, RightMark, RightMark_V, RightMark_H, ColorBomb,
                          VR_Power, HR_Power})
        if (g) g->transform().setLocalScale({0, 0, 0});
    Hidethis();
}

void SelectedBoosterAnim::grow(int* flag, int value, const pf::Ref<pf::GameObject>& mark, float markDelay,
                               const pf::Ref<pf::GameObject>& picture, const char* hideName) {
    gameObject().setActive(true);
    *flag = value;
    if (mark) tw::scaleTo(mark).xyz({1, 1, 1}).time(1).delay(markDelay).ease(pf::Ease::EaseOutBack);
    // The picture's tween carries the chain on: hideName is called after 0.4 + 1 = 1.4 s.
    if (picture)
        tw::scaleTo(picture)
            .xyz({3, 3, 3})
            .time(1)
            .delay(0.4f)
            .ease(pf::Ease::EaseOutBack)
            .onComplete(hideName, object());
}

void SelectedBoosterAnim::shrink(const pf::Ref<pf::GameObject>& tick, const pf::Ref<pf::GameObject>& cross,
                                 const pf::Ref<pf::GameObject>& picture) {
    // Both marks are shrunk because this method is not told which one grow enlarged.
    for (const auto& m : {tick, cross})
        if (m) tw::scaleTo(m).xyz({0, 0, 0}).time(0.6f).delay(0.1f).ease(pf::Ease::EaseInBack);
    // The picture finishes last, at 0.3 + 0.6 = 0.9 s against 0.7 s for the marks, so Hidethis
    // cuts neither shrink short.
    if (picture)
        tw::scaleTo(picture)
            .xyz({0, 0, 0})
            .time(0.6f)
            .delay(0.3f)
            .ease(pf::Ease::EaseInBack)
            .onComplete("Hidethis", object());
}

void SelectedBoosterAnim::ShowColorBooster() {
    grow(&StoreManager::isBooster1_selected, 1, RightMark, 0.8f, ColorBomb, "HideColorBooster");
}
void SelectedBoosterAnim::DeslectColorBooster() {
    grow(&StoreManager::isBooster1_selected, 0, WrongMark, 0.8f, ColorBomb, "HideColorBooster");
}
void SelectedBoosterAnim::HideColorBooster() { shrink(RightMark, WrongMark, ColorBomb); }

void SelectedBoosterAnim::ShowHorizontalPower() {
    grow(&StoreManager::isBooster3_selected, 1, RightMark_H, 0.6f, HR_Power, "HideHorizontalPower");
}
void SelectedBoosterAnim::DeselectHorizontalPower() {
    grow(&StoreManager::isBooster3_selected, 0, WrongMark_H, 0.6f, HR_Power, "HideHorizontalPower");
}
void SelectedBoosterAnim::HideHorizontalPower() { shrink(RightMark_H, WrongMark_H, HR_Power); }

void SelectedBoosterAnim::ShowVerticlePower() {
    grow(&StoreManager::isBooster2_selected, 1, RightMark_V, 0.6f, VR_Power, "HideVerticlePower");
}
void SelectedBoosterAnim::DeselectVerticlePower() {
    grow(&StoreManager::isBooster2_selected, 0, WrongMark_V, 0.6f, VR_Power, "HideVerticlePower");
}
void SelectedBoosterAnim::HideVerticlePower() { shrink(RightMark_V, WrongMark_V, VR_Power); }

void SelectedBoosterAnim::Hidethis() { gameObject().setActive(false); }
