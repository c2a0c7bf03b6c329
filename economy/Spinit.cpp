/*
 * Runs a spin from the press to the prize. runSpinWheel checks that the wheel is idle and a spin
 * is available, then sets rott to 0; update turns the disc through the two moving phases and calls
 * stop, which maps the resting angle to a segment and pays it. The prize is shown at once, or kept
 * for showPendingPrize when the frame is closed. wheelIdlePos stays false from the start until the
 * prize display is closed, while spinActive says whether a spin is available.
 */
#include "economy/Spinit.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "economy/StoreManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "platform/tween.h"

namespace tw = pf::tween;

namespace {

// Inclusive bounds in whole degrees for segments 0 to 5. Each segment starts one degree after the
// previous one ends, so a whole angle cannot fall between two. Segment 6 has no entry: it is the
// remaining 90 degrees, 324 to 359 and 0 to 53, across the zero point.
constexpr int kLower[6] = {54, 103, 123, 159, 225, 259};
constexpr int kUpper[6] = {102, 122, 158, 224, 258, 323};

struct Message {
    const char* title;
    const char* line1;  // nullptr: hidden
    const char* line2;
    const char* line3;
};
// Indexed by segment, so the order must match the cases in pay and the sprites in
// spinBonusObjList.
constexpr Message kMessages[7] = {
    {"FREE COINS", nullptr, "Congrats!", "You got free coins"},
    {"BOOMBASTIC!", nullptr, "Congrats!", "You got a Boombastic"},
    {"FREE COINS", nullptr, "Congrats!", "You got free coins"},
    {"clorSwitcher!", nullptr, "Congrats!", "You got a swap booster"},
    {"FREE SPIN", "Congrats!", "You got a chance to", "spin again"},
    {"FREE COINS", nullptr, "Congrats!", "You got free coins"},
    {"NO LUCK", "Ooops!", "Try your luck", "in next spin"},
};

void setText(const pf::Ref<pf::GameObject>& g, const std::string& t) {
    if (!g) return;
    if (auto l = g->getComponent<pf::TextLabel>()) l->text = t;
}
void show(const pf::Ref<pf::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
void fade(const pf::Ref<pf::GameObject>& g, float a, float time) {
    if (g) tw::fadeTo(g).alpha(a).time(time);
}

}  // namespace

void Spinit::resetStatics() {
    spincount = 0;
    mee.reset();
    services = {};
}

int Spinit::restingAngle(float degrees) {
    // fmod keeps the sign, so negative angles are shifted up by one turn: -0.3 becomes 359.7,
    // rounds to 360 and is returned as 0. An angle of 102.5 rounds to the even 102 and so still
    // belongs to segment 0.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    const int saved = std::fegetround();
    // nearbyint follows the current rounding mode, so the mode is fixed for this one call and then
    // put back for the rest of the program.
    std::fesetround(FE_TONEAREST);
    int a = static_cast<int>(std::nearbyint(d));
    std::fesetround(saved);
    return a >= 360 ? 0 : a;
}

int Spinit::segmentOf(int angle) {
    for (int k = 0; k < 6; ++k)
        if (angle >= kLower[k] && angle <= kUpper[k]) return k;
    return 6;
}

void Spinit::awake() { pf::setCurrent(mee, *this); }

void Spinit::onEnable() {
    // Enabling the object again must not run initall, which would set a turning wheel back to idle
    // and drop its prize.
    if (setUp_) return;
    setUp_ = true;
    initall();
    if (spinRotObj) tw::rotateBy(spinRotObj).z(-1).time(20).ease(pf::Ease::Linear).loop(pf::Loop::Loop);
}

void Spinit::fadeButtons(bool spinAvailable, float time) {
    fade(spinBtn, spinAvailable ? 1.0f : 0.5f, time);
    fade(spinAgainBtn, spinAvailable ? 0.5f : 1.0f, time);
}

void Spinit::initall() {
    spinAngle = 0;
    wheelIdlePos = true;
    // A missing key falls back to the spins of this run, so a spin already made still counts as
    // the free one being used.
    const int stored = pf::prefs::getInt(kSpinCountKey, spincount);
    pf::log::info("SpinCount " + std::to_string(stored));
    spinpopup = pf::find("spinpopup");
    if (stored > 0) {
        spincount = std::min(stored, kMaxSpinCount);
        fadeButtons(false, 0.1f);
        spinActive = false;
    } else {
        fadeButtons(true, 0.1f);
        spinActive = true;
    }
    rott = 2;
}

void Spinit::runSpinWheel(int /*spinType*/) {
    if (services.clearFrameClosed) services.clearFrameClosed();
    pf::log::info("spin: idle " + std::to_string(wheelIdlePos) + ", available " + std::to_string(spinActive));
    // The first flag blocks a press while the disc turns or a prize is still open; the second
    // blocks it when no free, bought or won spin is left.
    if (!wheelIdlePos || !spinActive) return;
    // Every spin that uses the free spin starts a new cool-down, whichever spin
    // of the run it is; bought and won spins leave the running one alone.
    if (pf::prefs::getInt(kSpinCountKey, 0) < 1) pf::sendMessage(object(), "NewAcheivement");
    if (rott != 2) return;
    spincount = std::min(spincount + 1, kMaxSpinCount);
    // Must come after the read above: a stored 0 marks the free spin, and writing 1 first would
    // keep the cool-down message from being sent.
    pf::prefs::setInt(kSpinCountKey, 1);
    fadeButtons(false, 0.5f);
    // The start speed lies between 3 and 7. From 3 the disc needs about 34 frames to pass 4, then
    // loses 0.01 a frame for about 400 more; from 7 it starts slowing in its first frame.
    speed = pf::rng::range(2.0f, 6.0f) + 1;
    rott = 0;
    wheelIdlePos = false;
    spinActive = false;
}

void Spinit::update() {
    if (rott == 0) {
        if (spinpopup) {
            auto e = spinpopup->transform().localEulerRaw();
            spinpopup->transform().setLocalEulerAngles({e.x, e.y, e.z - speed});
        }
        speed += 0.03f;
        if (speed >= 4) rott = 1;
    }
    if (rott == 1) {
        if (spinpopup) {
            auto e = spinpopup->transform().localEulerRaw();
            spinpopup->transform().setLocalEulerAngles({e.x, e.y, e.z - speed});
        }
        speed -= 0.01f;
    }
    // The rott test lets stop run once per spin. Without it every idle frame, with speed at 0,
    // would pay a prize again.
    if (speed <= 0 && rott != 2) stop();
}

void Spinit::stop() {
    speed = 0;
    rott = 2;
    spinAngle = restingAngle(spinpopup ? spinpopup->transform().localEulerAngles().z : 0);
    pf::log::info("spin rests at " + std::to_string(spinAngle));
    // Leaves the bounds of the segment hit in anglemin and anglemax; for segment 6 they stay at
    // the last pair, 259 and 323. maxparts - 1 must not exceed the six entries of the tables.
    for (partnum = 0; partnum < maxparts - 1; ++partnum) {
        anglemin = kLower[partnum];
        anglemax = kUpper[partnum];
        if (anglemin <= spinAngle && spinAngle <= anglemax) break;
    }
    partnum = segmentOf(spinAngle);
    pf::log::info("spin segment " + std::to_string(partnum));
    const bool closed = services.frameClosed && services.frameClosed();
    if (!closed) {
        showFinalSpin(partnum);
        return;
    }
    // Closed mid-spin: the prize is still paid, and shown when the wheel opens again.
    pendingFull_ = stackFull(partnum);
    // Paying comes after the full check: with 2 boosters held it makes 3, and a later check would
    // call the stack full although the prize was given. showFinalSpin keeps the same order.
    pay(partnum);
    pendingPrize_ = partnum;
    wheelIdlePos = false;
}

void Spinit::showFinalSpin(int bonusIndex) {
    // The messages and sprites have seven entries, so any other index has to be turned away here.
    if (bonusIndex < 0 || bonusIndex > 6) return;
    openDisplay(bonusIndex, stackFull(bonusIndex));
    pay(bonusIndex);
}

bool Spinit::stackFull(int bonusIndex) {
    if (bonusIndex == 1) return StoreManager::getBoosterSaved(1) >= 3;
    if (bonusIndex == 3) return StoreManager::getBoosterSaved(3) >= 3;
    return false;
}

void Spinit::openDisplay(int bonusIndex, bool full) {
    // The previous prize may have hidden some of these, so all are shown again before this one
    // hides its own.
    show(spinFinalTxt1, true);
    show(spinFinalTxt2, true);
    show(spinFinalTxt3, true);
    show(spinRotObj, true);
    if (spinFinalBonusObj)
        if (auto r = spinFinalBonusObj->getComponent<pf::SpriteRenderer>())
            r->sprite = spinBonusObjList[static_cast<size_t>(bonusIndex)];
    show(spinTransBG, true);
    if (spinFianlObj) tw::scaleTo(spinFianlObj).x(1).y(1).time(0.3f).ease(pf::Ease::Spring);
    pf::log::info("prize shown; idle " + std::to_string(wheelIdlePos));
    const Message& m = kMessages[bonusIndex];
    setText(spinFinalBonusObjName, m.title);
    if (m.line1)
        setText(spinFinalTxt1, m.line1);
    else
        show(spinFinalTxt1, false);
    setText(spinFinalTxt2, m.line2);
    setText(spinFinalTxt3, m.line3);
    if (full) {
        show(spinFinalTxt2, false);
        setText(spinFinalTxt3,
                bonusIndex == 1 ? "Your Boombastic stack is full" : "swap booster stack is full");
    }
    if (bonusIndex == 6) show(spinRotObj, false);
}

void Spinit::pay(int bonusIndex) {
    switch (bonusIndex) {
        case 0:
        case 2:
        case 5: {
            const int prize = bonusIndex == 0 ? 5 : bonusIndex == 2 ? 20 : 10;
            // Goes straight to the stored count and sends no coin event, which is why the label is
            // set here.
            const int held = pf::prefs::getInt(StoreManager::KEY_COINS, 0);
            pf::prefs::setInt(StoreManager::KEY_COINS, held + prize);
            setText(totalCoins, std::to_string(pf::prefs::getInt(StoreManager::KEY_COINS, 0)));
            break;
        }
        case 1: {
            const int held = StoreManager::getBoosterSaved(1);
            pf::log::info("boosters held " + std::to_string(held));
            if (held < 3) StoreManager::SET_BOOSTER1(held + 1);
            break;
        }
        case 3:
            StoreManager::SET_BOOSTER3(3);
            break;
        case 4:
            // Makes a spin available without touching the stored spin count, so the next spin is
            // not taken for the free one. It can start once the display is closed.
            spinActive = true;
            fadeButtons(true, 0.1f);
            break;
        default:
            break;
    }
}

void Spinit::showPendingPrize() {
    if (pendingPrize_ < 0) return;
    const int k = pendingPrize_;
    // Cleared first, so a second call shows nothing and closing the display makes the wheel idle
    // again. The prize was already paid in stop.
    pendingPrize_ = -1;
    openDisplay(k, pendingFull_);
}

void Spinit::closeSpinFinalDisplay() {
    pf::log::info("closeSpinFinalDisplay");
    speed = 0;
    // While a prize is still waiting to be shown, the wheel stays blocked.
    wheelIdlePos = pendingPrize_ < 0;
    if (spinFianlObj) tw::scaleTo(spinFianlObj).x(0).y(0).time(0.3f).ease(pf::Ease::EaseInBack);
    invoke("hideTransBG", 0.3f);
}

void Spinit::hideTransBG() { show(spinTransBG, false); }

void Spinit::purchaseSpin() {
    // Checked before the payment, so no coins are taken while a spin is already available.
    if (spinActive) return;
    if (!StoreManager::CHECK_COINS_AND_DEDUCT(kSpinPrice)) return;
    fadeButtons(true, 0.1f);
    spinActive = true;
}

// Changes the stored value only; spinActive and the buttons follow when initall next reads it.
void Spinit::checkhours() { pf::prefs::setInt(kSpinCountKey, 0); }

void Spinit::findAngle() {
    spinAngle = restingAngle(spinpopup ? spinpopup->transform().localEulerAngles().z : 0);
    pf::log::info("angle " + std::to_string(spinAngle));
}

int Spinit::getangle(int rr) {
    // Splits the circle evenly in whole degrees, unlike the bounds used for prizes: with 7 parts a
    // step is 51, so getangle(2) gives 102 and getangle2(2) gives 153. maxparts must not be 0.
    angll = rr * (360 / maxparts);
    return angll;
}

int Spinit::getangle2(int tt) {
    angll = (tt + 1) * (360 / maxparts);
    return angll;
}
