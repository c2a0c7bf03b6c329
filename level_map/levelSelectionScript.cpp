/*
 * Runs the pages that open over the map by starting delayed tweens on scene objects, mostly found
 * by name. awake registers the instance in lvlScrpt and sets state 0, start slides the head-up
 * buttons in and begins a repeating pulse, and gameState pairs the old page's exit with the new
 * page's entry. Nothing waits for a tween to end: the delays alone keep an exit ahead of the next
 * entry, so a time changed in one method has to be matched in its partner. Methods started through
 * invoke are named by strings, which must agree with PF_METHODS in the header.
 */
#include "level_map/levelSelectionScript.h"

#include <string>

#include "level_map/PageTweens.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "screen_services/SETTINGUTILS.h"
#include "screen_services/UIResolutionSet.h"

namespace {

using pagetweens::Prop;
using pagetweens::Step;
using pf::Ease;
constexpr Ease kBack = Ease::EaseInBack;
constexpr Ease kSpring = Ease::Spring;

// awake hides these texts, and aboutIn and aboutOut fade them by name, so a text added here needs
// a step in both.
const char* const kAboutTexts[] = {"itsATxt",    "presentationTxt", "copyRightText1",
                                   "quorelLink", "developerStr",    "designerStr"};

// Serves objects held by reference instead of by name. Callers pass x through
// UIResolutionSet::newPosX first.
void moveX(const pf::Ref<pf::GameObject>& g, float x, float delay, float time, Ease e) {
    pagetweens::apply(g, Step{"", Prop::MoveX, x, 0, delay, time, e});
}

// A hint or notification switch shows "on" unless its key holds 0.
bool switchedOn(const char* key) { return !pf::prefs::hasKey(key) || pf::prefs::getInt(key, 1) != 0; }

}  // namespace

int levelSelectionScript::presentState() {
    // Never set (a level opened without the map) or gone without a value: treat
    // it as a page being open.
    if (lvlScrpt.isNull()) return -1;
    return lvlScrpt->presGameState;
}

// Drops the kept state, so presentState answers -1 until another map wakes.
void levelSelectionScript::resetStatics() { lvlScrpt.reset(); }

void levelSelectionScript::awake() {
    pf::log::info("level map opens");
    pf::setCurrent(lvlScrpt, *this);
    presGameState = 0;
    prevGameState = 0;
    showBackdrop(false);
    for (const char* n : kAboutTexts) pagetweens::run({{n, Prop::Fade, 0, 0, 0, 0.01f}});
    // Runs after the 0.01 s fade is over, so the change of width happens on hidden texts.
    invoke("initScaleValue", 0.11f);
}

void levelSelectionScript::initScaleValue() {
    for (const char* n : kAboutTexts)
        pagetweens::run(
            {{n, Prop::ScaleX, std::string(n) == "copyRightText1" ? 0.4f : 0.5f, 0, 0, 0.1f, Ease::Linear}});
}

void levelSelectionScript::start() {
    invoke("playButtonAnim1", 1.0f);
    if (auto h = pagetweens::named("timerHandle"))
        pf::tween::rotateBy(h).z(-2).time(20).ease(Ease::Linear).loop(pf::Loop::Loop);
    // The slides start one after another, at 0, 0.15, 0.3 and 0.4 s. The wheel button's scale step
    // is over by 0.2 s, before the button sets off.
    pagetweens::run({
        {"settingsBtn", Prop::MoveX, -13, 0, 0, 0.4f, kSpring, true},
        {"livesStrip", Prop::MoveXY, 0, 18.5f, 0.15f, 0.4f, kSpring},
        {"SpinWheelBtn", Prop::MoveXY, 8.013911f, 18.5f, 0.3f, 0.4f, kSpring, true},
        {"homeBtn", Prop::MoveX, -13, 0, 0.4f, 0.4f, kSpring, true},
        {"livesStrip", Prop::ScaleXY, 3.13f, 3.13f, 0, 0.2f, kSpring, true, true},
        {"SpinWheelBtn", Prop::ScaleXY, 3.13f, 3.13f, 0, 0.2f, kSpring, true, true},
    });
    helpInstructionIndex = 0;
}

// Grows the hearts and connect buttons, and playButtonAnim2 shrinks them back. Each method
// schedules the other 0.7 s ahead, the length of its own tweens, so a full beat takes 1.4 s and
// goes on whether or not a lives page is open. Starting it a second time would set two chains
// against each other.
void levelSelectionScript::playButtonAnim1() {
    invoke("playButtonAnim2", 0.7f);
    pagetweens::run({
        {"freeLivesConnectBtn", Prop::ScaleXY, 3.3f, 3.3f, 0, 0.7f, Ease::Linear},
        {"getMoreLivesConnectBtn", Prop::ScaleXY, 3.3f, 3.3f, 0, 0.7f, Ease::Linear, true, true},
        {"mainHeart", Prop::ScaleXY, 3.4f, 3.4f, 0, 0.7f, Ease::Linear},
        {"freeLivesMainHeart", Prop::ScaleXY, 3.4f, 3.4f, 0, 0.7f, Ease::Linear},
    });
}

// The pulse owns the scale of the two connect buttons, which is why the lives pages bring them in
// and out by position alone.
void levelSelectionScript::playButtonAnim2() {
    invoke("playButtonAnim1", 0.7f);
    pagetweens::run({
        {"freeLivesConnectBtn", Prop::ScaleXY, 3.13f, 3.13f, 0, 0.7f, Ease::Linear},
        {"getMoreLivesConnectBtn", Prop::ScaleXY, 3.13f, 3.13f, 0, 0.7f, Ease::Linear, true, true},
        {"mainHeart", Prop::ScaleXY, 3.13f, 3.13f, 0, 0.7f, Ease::Linear},
        {"freeLivesMainHeart", Prop::ScaleXY, 3.13f, 3.13f, 0, 0.7f, Ease::Linear},
    });
}

// A reference that was never set is accepted quietly when the backdrop is to be hidden, as in
// awake. One that is set but no longer alive, or is absent when wanted, gets a warning, and the
// page change carries on without it.
void levelSelectionScript::showBackdrop(bool on) {
    if (transparentBG.alive())
        transparentBG->setActive(on);
    else if (!transparentBG.isNull() || on)
        pf::log::warning("map page: the backdrop is missing");
}

// A pair of states without a branch of its own changes at most the backdrop. Pages 2 and 7 play
// the options panel's exit without looking at prev, and leave the backdrop as state 1 set it.
void levelSelectionScript::gameState(int prev, int pres) {
    switch (pres) {
        case 0:
            showBackdrop(false);
            if (prev == 1)
                optionsOut(false);
            else if (prev == 5)
                moreLivesOut();
            else if (prev == 6)
                freeLivesOut();
            break;
        case 1:
            // The options panel waits for the page before it: aboutOut's last step ends at 0.9 +
            // 0.3 = 1.2 s, helpOut's at 0.4 + 0.3 = 0.7 s. From the map there is no page to clear,
            // so the wait is short.
            if (prev == 0) {
                invoke("showSettingsScreen", 0.1f);
            } else if (prev == 2) {
                aboutOut();
                invoke("showSettingsScreen", 1.2f);
            } else if (prev == 7) {
                helpOut();
                invoke("showSettingsScreen", 0.71f);
            }
            showBackdrop(true);
            break;
        case 2:
            optionsOut(true);
            aboutIn();
            break;
        case 5:
            showBackdrop(true);
            moreLivesIn();
            break;
        case 6:
            freeLivesIn();
            break;
        case 7:
            optionsOut(true);
            helpIn();
            break;
        default:
            break;  // the target board and the prize wheel animate themselves
    }
}

// onward tells a move to the about or help page from a return to the map, and d picks the delay to
// match. The background leaves last: going on, it is done at 0.5 + 0.2 = 0.7 s, just as helpBG
// starts to grow; returning, at 0.8 + 0.3 = 1.1 s.
void levelSelectionScript::optionsOut(bool onward) {
    auto d = [onward](float toMap, float on) { return onward ? on : toMap; };
    pagetweens::replace({
        {"optionsBackBtn", Prop::MoveX, 20, 0, 0, 0.3f, kBack, true},
        {"earnStr", Prop::MoveY, 0, -30, d(0.2f, 0.1f), 0.3f, kBack},
        {"fbConnectStr", Prop::MoveY, 0, -30, d(0.25f, 0.15f), 0.3f, kBack},
        {"fConnectBtn", Prop::MoveY, 0, -30, d(0.3f, 0.25f), 0.3f, kBack},
        {"fbBox", Prop::MoveX, 30, 0, d(0.35f, 0.3f), 0.3f, kBack, true},
        {"helpBtn", Prop::MoveX, -20, 0, d(0.2f, 0.1f), 0.3f, kBack, true},
        {"notificationsOnBtn", Prop::MoveX, -20, 0, d(0.25f, 0.15f), 0.3f, kBack, true},
        {"notificationsOffBtn", Prop::MoveX, -20, 0, d(0.25f, 0.15f), 0.3f, kBack, true},
        {"hintsOnBtn", Prop::MoveX, -20, 0, d(0.3f, 0.2f), 0.3f, kBack, true},
        {"hintsOffBtn", Prop::MoveX, -20, 0, d(0.3f, 0.2f), 0.3f, kBack, true},
    });
    const float out = UIResolutionSet::newPosX(-20);
    // A slide-in may still be waiting, as showSettingsScreen delays the switches by 0.6 and 0.7 s.
    // It is stopped first, or it could pull a switch back in after this exit.
    for (const auto* g : {&music_on, &music_off, &sound_on, &sound_off})
        if (g->alive()) pf::tween::stopAll(**g);
    // Both faces of a switch are sent out, so it makes no difference which one is showing.
    moveX(music_on, out, d(0.35f, 0.25f), 0.3f, kBack);
    moveX(music_off, out, d(0.35f, 0.25f), 0.3f, kBack);
    moveX(sound_on, out, d(0.4f, 0.3f), 0.3f, kBack);
    moveX(sound_off, out, d(0.4f, 0.3f), 0.3f, kBack);
    pagetweens::replace({
        {"aboutBtn", Prop::MoveX, -20, 0, d(0.45f, 0.35f), 0.3f, kBack, true},
        {"optionsTitle", Prop::MoveY, 0, 30, d(0.7f, 0.4f), 0.3f, kBack},
        {"optionsBG", Prop::MoveX, 30, 0, d(0.8f, 0.5f), onward ? 0.2f : 0.3f, kBack, true},
    });
}

// The background starts at 0.8 s, just after the options background has gone, and the contents
// follow until 2.1 + 0.3 = 2.4 s.
void levelSelectionScript::aboutIn() {
    pagetweens::replace({
        {"aboutBG", Prop::MoveX, 0, 0, 0.8f, 0.3f, kSpring},
        {"itsATxt", Prop::Fade, 1, 0, 1.1f, 0.3f},
        {"quorelLogo", Prop::ScaleXY, 3.13f, 3.13f, 1.3f, 0.3f, kSpring},
        {"developerName", Prop::ScaleXY, 0.5f, 0.5f, 1.3f, 0.3f, kSpring},
        {"creditsImg", Prop::MoveY, 0, -0.2f, 1.4f, 0.3f, kSpring},
        {"aboutBackBtn", Prop::MoveX, 12, 0, 1.4f, 0.3f, kSpring, true},
        {"XandorLogo", Prop::MoveY, 0, -4.2f, 1.5f, 0.3f, kSpring},
        {"presentationTxt", Prop::Fade, 1, 0, 1.6f, 0.3f},
        {"developerStr", Prop::Fade, 1, 0, 1.8f, 0.3f},
        {"copyRightText1", Prop::Fade, 1, 0, 1.9f, 0.3f},
        {"quorelLink", Prop::Fade, 1, 0, 2.0f, 0.3f},
        {"designerStr", Prop::Fade, 1, 0, 2.0f, 0.3f},
        {"designerName", Prop::ScaleXY, 0.5f, 0.5f, 2.1f, 0.3f, kSpring},
    });
}

void levelSelectionScript::aboutOut() {
    pagetweens::replace({
        {"aboutBG", Prop::MoveX, -30, 0, 0.9f, 0.3f, kBack, true},
        {"itsATxt", Prop::Fade, 0, 0, 0.6f, 0.3f},
        {"quorelLogo", Prop::ScaleXY, 0, 0, 0.5f, 0.3f, kSpring},
        {"developerName", Prop::ScaleXY, 0, 0, 0.2f, 0.3f, kSpring},
        {"creditsImg", Prop::MoveY, 0, -25, 0.5f, 0.3f, kSpring},
        {"aboutBackBtn", Prop::MoveX, 25, 0, 0, 0.3f, kSpring, true},
        {"XandorLogo", Prop::MoveY, 0, -25, 0.4f, 0.3f, kSpring},
        {"presentationTxt", Prop::Fade, 0, 0, 0.5f, 0.3f},
        {"developerStr", Prop::Fade, 0, 0, 0.25f, 0.3f},
        {"copyRightText1", Prop::Fade, 0, 0, 0.45f, 0.3f},
        {"quorelLink", Prop::Fade, 0, 0, 0.4f, 0.3f},
        {"designerStr", Prop::Fade, 0, 0, 0.15f, 0.3f},
        {"designerName", Prop::ScaleXY, 0, 0, 0.1f, 0.3f, kSpring},
    });
}

// Goes back to the first picture, whichever one was showing at the last close. helpNext dims the
// next button at index 4, so its fade is set back to 1 here.
void levelSelectionScript::helpIn() {
    helpInstructionIndex = 0;
    if (helpInstObj.alive() && !hlepInstructions.empty())
        if (auto r = helpInstObj->getComponent<pf::SpriteRenderer>()) r->sprite = hlepInstructions[0];
    pagetweens::replace({
        {"helpNextBtn", Prop::Fade, 1, 0, 0, 0.01f},
        {"helpBG", Prop::ScaleXY, 3.5f, 3.65f, 0.7f, 0.4f, kSpring},
        {"howToPlayTxt", Prop::MoveY, 0, 11.4f, 1.1f, 0.3f, kSpring},
    });
    pagetweens::apply(helpInstObj, {"", Prop::ScaleXY, 3.13f, 3.13f, 1.1f, 0.4f, kSpring});
    pagetweens::run({
        {"helpNextBtn", Prop::MoveX, 0, 0, 1.2f, 0.4f, kSpring},
        {"helpCloseBtn", Prop::ScaleXY, 3.13f, 3.13f, 1.3f, 0.3f, kSpring},
    });
}

// The controls go first and the background last, ending at 0.7 s; the 0.71 s wait in gameState
// depends on that.
void levelSelectionScript::helpOut() {
    pagetweens::replace({
        {"helpCloseBtn", Prop::ScaleXY, 0, 0, 0, 0.2f, kSpring},
        {"helpNextBtn", Prop::MoveX, -25, 0, 0, 0.3f, kSpring, true},
    });
    pagetweens::apply(helpInstObj, {"", Prop::ScaleXY, 0, 0, 0.1f, 0.3f, kSpring});
    pagetweens::replace({
        {"howToPlayTxt", Prop::MoveY, 0, 25, 0.2f, 0.3f, kSpring},
        {"helpBG", Prop::ScaleXY, 0, 0, 0.4f, 0.3f, kSpring},
    });
}

// The three strips get their scale within 0.2 s, before they slide in at 0.5, 0.7 and 0.9 s. What
// belongs to a strip follows it by 0.05 s or more, so changing a strip's delay means shifting its
// followers too.
void levelSelectionScript::moreLivesIn() {
    pagetweens::run({
        {"getMoreLivesScreen", Prop::ScaleXY, 1, 1, 0, 0.4f, kSpring, true, false},
        {"getMoreLivesTitle", Prop::ScaleXY, 3.13f, 3.13f, 0.4f, 0.4f, kSpring, true, true},
        {"getMoreLivesTitle", Prop::MoveX, 6.6f, 0, 0.4f, 0.4f, kSpring, true},
        {"pleaseWaitStrip", Prop::ScaleXY, 3.13f, 3.13f, 0, 0.2f, kSpring, true, true},
        {"pleaseWaitStrip", Prop::MoveX, 0, 0, 0.5f, 0.4f, kSpring},
        {"timer", Prop::MoveX, 3.5f, 0, 0.55f, 0.4f, kSpring},
        {"timerHandle", Prop::MoveX, 3.5f, 0, 0.6f, 0.4f, kSpring},
        {"getMoreLivesTime", Prop::MoveX, 7.2f, 0, 0.65f, 0.4f, kSpring},
        {"heartWait", Prop::ScaleXY, 3.13f, 3.13f, 0.9f, 0.4f, kSpring},
        {"purchaseLivesStrip", Prop::ScaleXY, 3.13f, 3.13f, 0, 0.2f, kSpring, true, true},
        {"purchaseLivesStrip", Prop::MoveX, 0, 0, 0.7f, 0.4f, kSpring},
        {"getMoreLivesCoins", Prop::MoveX, 6.8f, 0, 0.75f, 0.4f, kSpring, true},
        {"getMoreLivesPurchaseCoins", Prop::MoveX, 9.2f, 0, 0.8f, 0.4f, kSpring, true},
        {"heartX5", Prop::ScaleXY, 3.13f, 3.13f, 1.1f, 0.4f, kSpring},
        {"askBuddiesStrip", Prop::ScaleXY, 3.13f, 3.13f, 0, 0.2f, kSpring, true, true},
        {"askBuddiesStrip", Prop::MoveX, 0, 0, 0.9f, 0.4f, kSpring},
        {"getMoreLivesConnectBtn", Prop::MoveX, 7.0f, 0, 0.95f, 0.4f, kSpring, true},
        {"heartLives", Prop::ScaleXY, 3.13f, 3.13f, 1.3f, 0.4f, kSpring},
        {"getMoreLivesCloseBtn", Prop::MoveX, 10.57318f, 0, 0, 0.2f, kSpring, true},
        {"getMoreLivesCloseBtn", Prop::ScaleXY, 3.13f, 3.13f, 0.6f, 0.4f, kSpring},
        {"fbmessagesstrip", Prop::ScaleXY, 2.7f, 2.7f, 1.2f, 0.4f, kSpring},
    });
    // A move of 0.01 s is in effect a jump. It comes at 1.5 s, when the strips have stopped (0.9 +
    // 0.4).
    if (auto p = pagetweens::named("freeLivesParticle")) pf::tween::moveTo(p).x(-8).delay(1.5f).time(0.01f);
}

// getMoreLivesScreen shrinks last, from 1.1 s, when the final slides (0.7 + 0.4) are over. The
// strips keep their scale and leave by sliding.
void levelSelectionScript::moreLivesOut() {
    pagetweens::run({
        {"getMoreLivesCloseBtn", Prop::ScaleXY, 0, 0, 0, 0.4f, kBack},
        {"heartLives", Prop::ScaleXY, 0, 0, 0.1f, 0.4f, kBack},
        {"getMoreLivesConnectBtn", Prop::MoveX, 20, 0, 0.15f, 0.4f, kBack, true},
        {"heartX5", Prop::ScaleXY, 0, 0, 0.25f, 0.4f, kBack},
        {"fbmessagesstrip", Prop::ScaleXY, 0, 0, 0.3f, 0.4f, kBack},
        {"askBuddiesStrip", Prop::MoveX, -30, 0, 0.3f, 0.4f, kBack, true},
        {"getMoreLivesPurchaseCoins", Prop::MoveX, 20, 0, 0.3f, 0.4f, kBack, true},
        {"getMoreLivesCoins", Prop::MoveX, 20, 0, 0.35f, 0.4f, kBack, true},
        {"purchaseLivesStrip", Prop::MoveX, 30, 0, 0.5f, 0.4f, kBack, true},
        {"heartWait", Prop::ScaleXY, 0, 0, 0.5f, 0.4f, kBack},
        {"getMoreLivesTime", Prop::MoveX, 20, 0, 0.55f, 0.4f, kBack, true},
        {"timerHandle", Prop::MoveX, 20, 0, 0.6f, 0.4f, kBack, true},
        {"timer", Prop::MoveX, 20, 0, 0.65f, 0.4f, kBack, true},
        {"pleaseWaitStrip", Prop::MoveX, -30, 0, 0.7f, 0.4f, kBack, true},
        {"getMoreLivesTitle", Prop::MoveX, 20, 0, 0.7f, 0.4f, kBack, true},
        {"getMoreLivesTitle", Prop::ScaleXY, 0, 0, 0.9f, 0.4f, kBack},
        {"getMoreLivesScreen", Prop::ScaleXY, 0, 0, 1.1f, 0.4f, kBack},
    });
    if (auto p = pagetweens::named("freeLivesParticle"))
        pf::tween::moveTo(p).x(UIResolutionSet::newPosX(-25)).delay(0.5f).time(0.01f);
}

// The panel takes 0.6 s to grow, and its contents start from then on, title first.
void levelSelectionScript::freeLivesIn() {
    pagetweens::run({{"freeLives", Prop::ScaleXY, 1, 1, 0, 0.6f, kSpring}});
    showBackdrop(true);
    pagetweens::run({
        {"freeLivesTitle", Prop::ScaleXY, 3.13f, 3.13f, 0.6f, 0.4f, kSpring},
        {"freeLivesConnectBtn", Prop::MoveY, 0, -10.5f, 0.7f, 0.4f, kSpring},
        {"freeLivesCloseBtn", Prop::ScaleXY, 3.13f, 3.13f, 0.7f, 0.4f, kSpring},
        {"freeLivesConnectTxt", Prop::MoveY, 0, -14.5f, 0.8f, 0.4f, kSpring},
    });
}

// The panel starts to shrink at 0.7 s, when the title is gone (0.3 + 0.4).
void levelSelectionScript::freeLivesOut() {
    pagetweens::run({
        {"freeLivesCloseBtn", Prop::ScaleXY, 0, 0, 0, 0.3f, kBack},
        {"freeLivesConnectTxt", Prop::MoveY, 0, -25, 0.1f, 0.4f, kBack},
        {"freeLivesConnectBtn", Prop::MoveY, 0, -25, 0.1f, 0.4f, kBack},
        {"freeLivesTitle", Prop::ScaleXY, 0, 0, 0.3f, 0.4f, kBack},
        {"freeLives", Prop::ScaleXY, 0, 0, 0.7f, 0.4f, kBack},
    });
}

// gameState calls this through invoke, so the settings are read when the panel comes in, not when
// the page change is asked for. One face of each switch slides in and the other is not touched;
// optionsOut sends both out, which keeps them from overlapping on the next visit.
void levelSelectionScript::showSettingsScreen() {
    const float x = UIResolutionSet::newPosX(-14);
    auto pick = [](const pf::Ref<pf::GameObject>& on, const pf::Ref<pf::GameObject>& off, bool isOn) {
        return isOn ? on : off;
    };
    auto soundSwitch = pick(sound_on, sound_off, SETTINGUTILS::sound);
    auto musicSwitch = pick(music_on, music_off, SETTINGUTILS::music);
    const char* hint = switchedOn("hintsValue") ? "hintsOnBtn" : "hintsOffBtn";
    const char* note = switchedOn("notificationValue") ? "notificationsOnBtn" : "notificationsOffBtn";
    pagetweens::run({
        {"optionsBG", Prop::MoveX, 0, 0, 0, 0.5f, kSpring},
        {"optionsTitle", Prop::MoveY, 0, 16.3f, 0.5f, 0.5f, kSpring},
        {"aboutBtn", Prop::MoveX, -14, 0, 0.5f, 0.5f, kSpring, true},
    });
    moveX(soundSwitch, x, 0.6f, 0.5f, kSpring);
    moveX(musicSwitch, x, 0.7f, 0.5f, kSpring);
    pagetweens::run({
        {hint, Prop::MoveX, -14, 0, 0.8f, 0.5f, kSpring, true},
        {note, Prop::MoveX, -14, 0, 0.9f, 0.5f, kSpring, true},
        {"helpBtn", Prop::MoveX, -14, 0, 1.0f, 0.5f, kSpring, true},
        {"fbBox", Prop::MoveX, 0, 0, 1.2f, 0.5f, kSpring},
        {"fConnectBtn", Prop::MoveY, 0, -13, 1.3f, 0.5f, kSpring},
        {"fbConnectStr", Prop::MoveY, 0, -15.5f, 1.4f, 0.5f, kSpring},
        {"earnStr", Prop::MoveY, 0, -17.5f, 1.5f, 0.5f, kSpring},
        {"optionsBackBtn", Prop::MoveX, 12, 0, 1.2f, 0.5f, kSpring, true},
    });
}

// Shrinks the picture in 0.3 s and has it swapped at 0.32 s, while it has no size, so the change
// is not seen. The index is not bounded here.
void levelSelectionScript::helpNext() {
    helpInstructionIndex += 1;
    pagetweens::apply(helpInstObj, {"", Prop::ScaleXY, 0, 0, 0, 0.3f, kBack});
    invoke("showHelpNextObj", 0.32f);
    // The equality test starts the dimming once, on reaching the fifth picture.
    if (helpInstructionIndex == 4) pagetweens::run({{"helpNextBtn", Prop::Fade, 0.5f, 0, 0, 0.1f}});
}

// Uses the index as it stands when this runs, so after two quick calls to helpNext the later
// picture is shown. An index outside the list keeps the old sprite.
void levelSelectionScript::showHelpNextObj() {
    const int i = helpInstructionIndex;
    if (i < 0 || i >= static_cast<int>(hlepInstructions.size())) {
        pf::log::warning("help page " + std::to_string(i) + " has no picture");
    } else if (helpInstObj.alive()) {
        if (auto r = helpInstObj->getComponent<pf::SpriteRenderer>())
            r->sprite = hlepInstructions[static_cast<size_t>(i)];
    }
    // Runs in the failing cases too, or the picture would stay at zero size after helpNext.
    pagetweens::apply(helpInstObj, {"", Prop::ScaleXY, 3.13f, 3.13f, 0, 0.3f, kSpring});
}
