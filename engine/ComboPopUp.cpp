/*
 * Turns a chain length into a banner that flies in, waits and flies out again, and makes the
 * banner's character wave. displayComboRoutine replaces a banner still on screen before showing
 * its own. The wave is chained by method name: start invokes AngleOne, and the end of that turn
 * calls AngleTwo.
 */
#include "engine/ComboPopUp.h"

#include <algorithm>

#include "engine/Outbound.h"
#include "platform/log.h"
#include "platform/tween.h"

void ComboPopUp::awake() { pf::setCurrent(obj, *this); }

void ComboPopUp::start() {
    // The holder itself shows nothing; its banners are copies of the templates.
    transform().setLocalScale({0, 0, 0});
}

void ComboPopUp::displayCombo(int num) { startRoutine("displayCombo", displayComboRoutine(num)); }

pf::Routine ComboPopUp::displayComboRoutine(int num) {
    pf::log::info("---------displayCombo:::" + std::to_string(num));
    if (num < 5) co_return;
    pf::log::info("--- display combo ready to show");
    // Clamped to the banners there are; without any there is nothing to show.
    const int count = static_cast<int>(skin.size());
    // With 4 banners a chain of 6 gives entry 2, while a chain of 9 gives 5 and is cut to 3.
    skinIndex = std::max(0, std::min(num - 4, count - 1));
    pf::log::info("--- display combo ready to show 222::" + std::to_string(skinIndex));
    if (count == 0) co_return;
    if (comboObj.alive()) pf::destroy(comboObj);
    int pick = skinIndex;
    if (IsColorBombUsed) {
        // Used up only when a banner is really shown: a chain below 5 has returned earlier and
        // leaves the flag set.
        IsColorBombUsed = false;
        pick = std::min(1, count - 1);
    }
    pf::Ref<pf::GameObject> banner = pf::instantiate(skin[static_cast<size_t>(pick)], {0, -30, -7});
    comboObj = banner;
    outbound::comboBannerSound();
    if (banner.alive()) {
        pf::tween::moveTo(banner).y(0).time(0.5f).ease(pf::Ease::Spring);
        pf::tween::moveTo(banner).y(30).time(0.3f).delay(1.2f).ease(pf::Ease::EaseInBack);
    }
    // The second move starts at 1.2 s and lasts 0.3 s, so the banner has left by 1.5 s, before it
    // is destroyed.
    co_await pf::seconds(1.6);
    if (banner.alive()) pf::destroy(banner);
    comboObj = {};
}

void ComboCharAnim::start() { invoke("AngleOne", 1.0f); }

void ComboCharAnim::AngleOne() {
    if (!Ch_Joint.alive()) return;
    pf::tween::rotateTo(Ch_Joint).z(-10).time(0.5f).local().onComplete("AngleTwo", object());
}

void ComboCharAnim::AngleTwo() {
    if (Ch_Joint.alive()) pf::tween::rotateTo(Ch_Joint).z(60).time(0.5f).delay(1.0f).local();
}
