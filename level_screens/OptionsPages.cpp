// The options, about and help pages that the pause page leads to. They only
// move, scale and fade their objects; the pause flag and the dimmer that the
// pause page set stay as they are.
#include "level_screens/PageMoves.h"
#include "level_screens/PopUpNavigator.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "screen_services/SETTINGUTILS.h"
#include "screen_services/UIResolutionSet.h"

using pf::Ease;
using pf::GameObject;
using pf::Ref;
namespace tw = pf::tween;

namespace {

using pagemoves::localMove;
using pagemoves::moveX;
using pagemoves::moveY;
using pagemoves::named;

// A null object is skipped, so an object missing from the scene costs only its own move and the
// rest of the page still runs. The overload by name relies on this check too.
void scaleXY(const Ref<GameObject>& o, float s, float delay, float time, Ease e) {
    if (o) tw::scaleTo(o).xy(s, s).delay(delay).time(time).ease(e);
}
void scaleXY(std::string_view n, float s, float delay, float time, Ease e) {
    scaleXY(named(n), s, delay, time, e);
}
void fade(std::string_view n, float a, float delay, float time) {
    if (auto o = named(n)) tw::fadeTo(o).alpha(a).delay(delay).time(time);
}

// These lists serve only to stop tweens; the show and hide methods name each object again for its
// move. An object added to a page has to go in both places, or its delayed tweens outlive a page
// change. The sound and music buttons are fields, so callers pass them separately.
constexpr const char* kOptionsPage[] = {
    "optionsBG",           "optionsTitle", "aboutBtn", "hintsOnBtn",  "hintsOffBtn",  "notificationsOnBtn",
    "notificationsOffBtn", "helpBtn",      "fbBox",    "fConnectBtn", "fbConnectStr", "earnStr",
    "optionsBackBtn"};
constexpr const char* kAboutPage[] = {"aboutBG",        "itsATxt",       "quorelLogo",  "presentationTxt",
                                      "copyRightText1", "quorelLink",    "creditsImg",  "XandorLogo",
                                      "developerStr",   "developerName", "designerStr", "designerName",
                                      "aboutBackBtn"};
constexpr const char* kHelpPage[] = {"helpCloseBtn", "helpNextBtn", "howToPlayTxt", "helpBG"};

// A page that goes before its entrance is over leaves nothing of it to come in
// afterwards: its objects' tweens are stopped, still-delayed ones too.
template <size_t N>
void stopMoves(const char* const (&names)[N], std::initializer_list<const Ref<GameObject>*> more = {}) {
    for (const char* n : names)
        if (auto o = named(n)) tw::stopAll(*o);
    // Objects held in fields come in by address beside the names. Call this before starting new
    // tweens on the same objects, since it would stop those as well.
    for (const auto* o : more)
        if (*o) tw::stopAll(**o);
}

void showPicture(const Ref<GameObject>& holder, const std::vector<std::string>& pictures, int index) {
    if (!holder) return;
    // Fewer pictures than pages: the holder keeps what it shows.
    if (index < 0 || index >= static_cast<int>(pictures.size())) {
        pf::log::warning("no help picture " + std::to_string(index));
        return;
    }
    // The range check above has already turned away negative indexes, so the cast cannot wrap
    // round to a huge one.
    if (auto r = holder->getComponent<pf::SpriteRenderer>()) r->sprite = pictures[static_cast<size_t>(index)];
}

}  // namespace

// On only when "hintsValue" (or "notificationValue") is missing or not 0.
bool PopUpNavigator::switchShowsOn(const std::string& key) {
    return !pf::prefs::hasKey(key) || pf::prefs::getInt(key, 1) != 0;
}

// Each page change drops the page calls still to come from the changes before it: a
// page left early would otherwise bring the next one in over the page now showing.
void PopUpNavigator::cancelPageCalls() {
    // The names must match the strings given to invoke. A new delayed page call needs its name
    // here, or it will survive a page change. Call this before scheduling the next page, otherwise
    // the new call is dropped with the old ones.
    for (const char* n : {"showSettingsScreen", "showPauseScreen", "showHelpNextObj"}) cancelInvoke(n);
}

// The argument picks the step. Empty brings the options page in at once; 1 sends the pause page
// away first, and 2 the help page, each then scheduling the empty step by name. Any other number
// does nothing.
void PopUpNavigator::showSettingsScreen(const pf::Arg& index) {
    if (std::holds_alternative<std::monostate>(index)) {
        stopMoves(kOptionsPage, {&sound_on, &sound_off, &music_on, &music_off});
        // Sideways places scale with the multiplier while heights are fixed: at a multiplier of
        // 0.5 the buttons stop at x = -7, but the title still stops at 16.3.
        const float M = UIResolutionSet::Multiplier;
        const float in = -14 * M;
        moveX("optionsBG", 0, 0, 0.5f, Ease::Spring);
        moveY("optionsTitle", 16.3f, 0.5f, 0.5f, Ease::Spring);
        moveX("aboutBtn", in, 0.5f, 0.5f, Ease::Spring);
        // Only the button of each on/off pair that matches the current setting comes in; its
        // partner stays out of view.
        moveX(SETTINGUTILS::sound ? sound_on : sound_off, in, 0.6f, 0.5f, Ease::Spring);
        moveX(SETTINGUTILS::music ? music_on : music_off, in, 0.7f, 0.5f, Ease::Spring);
        moveX(switchShowsOn("hintsValue") ? "hintsOnBtn" : "hintsOffBtn", in, 0.8f, 0.5f, Ease::Spring);
        moveX(switchShowsOn("notificationValue") ? "notificationsOnBtn" : "notificationsOffBtn", in, 0.9f,
              0.5f, Ease::Spring);
        moveX("helpBtn", in, 1.0f, 0.5f, Ease::Spring);
        moveX("fbBox", 0, 1.2f, 0.5f, Ease::Spring);
        moveY("fConnectBtn", -13, 1.3f, 0.5f, Ease::Spring);
        moveY("fbConnectStr", -15.5f, 1.4f, 0.5f, Ease::Spring);
        moveY("earnStr", -17.5f, 1.5f, 0.5f, Ease::Spring);
        moveX("optionsBackBtn", 12 * M, 1.2f, 0.5f, Ease::Spring);
        return;
    }
    const int i = pf::argInt(index, 0);
    if (i == 1 || i == 2) cancelPageCalls();
    if (i == 1) {
        // The options page and the pages it opens stand where the head-up row is.
        setInSight(headUpRow, false);
        invoke("hideQuickPause", 0.01f);
        invoke("showSettingsScreen", 0.81f);
    } else if (i == 2) {
        stopMoves(kHelpPage, {&helpInstObj});
        const float M = UIResolutionSet::Multiplier;
        scaleXY("helpCloseBtn", 0, 0, 0.2f, Ease::Spring);
        moveX("helpNextBtn", -25 * M, 0, 0.3f, Ease::Spring);
        scaleXY(helpInstObj, 0, 0.1f, 0.3f, Ease::Spring);
        moveY("howToPlayTxt", 25, 0.2f, 0.3f, Ease::Spring);
        scaleXY("helpBG", 0, 0.4f, 0.3f, Ease::Spring);
        // The last move, the background's, ends at 0.4 + 0.3 = 0.7 s, so the options page starts
        // just after the help page is gone.
        invoke("showSettingsScreen", 0.71f);
    }
}

void PopUpNavigator::hideSettingsScreen() {
    cancelPageCalls();
    hideQuickSettingsScreen();
    // The pause page starts at 0.6 s, while the options background is still leaving: that move
    // runs from 0.5 to 0.7 s.
    invoke("showPauseScreen", 0.6f);
}

// Clears the page without scheduling a successor, so the about and help pages can use it and time
// their own entrance.
void PopUpNavigator::hideQuickSettingsScreen() {
    stopMoves(kOptionsPage, {&sound_on, &sound_off, &music_on, &music_off});
    const float M = UIResolutionSet::Multiplier;
    const float out = -20 * M;
    const Ease e = Ease::EaseInBack;
    moveX("optionsBackBtn", 20 * M, 0, 0.3f, e);
    moveY("earnStr", -30, 0.1f, 0.3f, e);
    moveY("fbConnectStr", -30, 0.15f, 0.3f, e);
    moveY("fConnectBtn", -30, 0.25f, 0.3f, e);
    moveX("fbBox", 30 * M, 0.3f, 0.3f, e);
    moveX("helpBtn", out, 0.1f, 0.3f, e);
    // Both buttons of each pair are sent out, so this needn't know which one is showing, even if
    // the setting changed while the page was open.
    moveX("notificationsOnBtn", out, 0.15f, 0.3f, e);
    moveX("notificationsOffBtn", out, 0.15f, 0.3f, e);
    moveX("hintsOnBtn", out, 0.2f, 0.3f, e);
    moveX("hintsOffBtn", out, 0.2f, 0.3f, e);
    moveX(music_on, out, 0.25f, 0.3f, e);
    moveX(music_off, out, 0.25f, 0.3f, e);
    moveX(sound_on, out, 0.3f, 0.3f, e);
    moveX(sound_off, out, 0.3f, 0.3f, e);
    moveX("aboutBtn", out, 0.35f, 0.3f, e);
    moveY("optionsTitle", 30, 0.4f, 0.3f, e);
    moveX("optionsBG", 30 * M, 0.5f, 0.2f, e);
}

void PopUpNavigator::showAboutScreen() {
    cancelPageCalls();
    hideQuickSettingsScreen();
    stopMoves(kAboutPage);
    const Ease s = Ease::Spring;
    // The options page takes 0.7 s to leave, so the first about object waits until 0.8 s.
    moveX("aboutBG", 0, 0.8f, 0.3f, s);
    fade("itsATxt", 1, 1.1f, 0.3f);
    scaleXY("quorelLogo", 3.13f, 1.3f, 0.3f, s);
    fade("presentationTxt", 1, 1.6f, 0.3f);
    fade("copyRightText1", 1, 1.9f, 0.3f);
    fade("quorelLink", 1, 2.0f, 0.3f);
    moveY("creditsImg", -0.2f, 1.4f, 0.3f, s);
    moveY("XandorLogo", -4.2f, 1.5f, 0.3f, s);
    fade("developerStr", 1, 1.8f, 0.3f);
    scaleXY("developerName", 0.5f, 1.3f, 0.3f, s);
    fade("designerStr", 1, 2.0f, 0.3f);
    scaleXY("designerName", 0.5f, 2.1f, 0.3f, s);
    // A plain 12 here, where the options page's back button stops at 12 times the multiplier.
    moveX("aboutBackBtn", 12, 1.4f, 0.3f, s);
}

void PopUpNavigator::hideAboutScreen() {
    cancelPageCalls();
    stopMoves(kAboutPage);
    const float M = UIResolutionSet::Multiplier;
    const Ease s = Ease::Spring;
    moveX("aboutBackBtn", 25 * M, 0, 0.3f, s);
    scaleXY("designerName", 0, 0.1f, 0.3f, s);
    fade("designerStr", 0, 0.15f, 0.3f);
    scaleXY("developerName", 0, 0.2f, 0.3f, s);
    fade("developerStr", 0, 0.25f, 0.3f);
    moveY("XandorLogo", -25, 0.4f, 0.3f, s);
    moveY("creditsImg", -25, 0.5f, 0.3f, s);
    fade("quorelLink", 0, 0.4f, 0.3f);
    fade("copyRightText1", 0, 0.45f, 0.3f);
    fade("presentationTxt", 0, 0.5f, 0.3f);
    scaleXY("quorelLogo", 0, 0.5f, 0.3f, s);
    fade("itsATxt", 0, 0.6f, 0.3f);
    moveX("aboutBG", -30 * M, 0.9f, 0.3f, Ease::EaseInBack);
    // Matches the end of the longest exit, the background's: 0.9 + 0.3 = 1.2 s.
    invoke("showSettingsScreen", 1.2f);
}

void PopUpNavigator::showHelpScreen() {
    cancelPageCalls();
    hideQuickSettingsScreen();
    stopMoves(kHelpPage, {&helpInstObj});
    // Each visit starts again at the first picture, set while the holder waits 1.1 s to grow.
    helpInstructionIndex = 0;
    showPicture(helpInstObj, hlepInstructions, 0);
    const Ease s = Ease::Spring;
    // The button may still be half faded from an earlier visit that reached index 4.
    fade("helpNextBtn", 1, 0, 0.01f);
    // Width and height differ here, which scaleXY cannot express.
    if (auto bg = named("helpBG")) tw::scaleTo(bg).xy(3.5f, 3.65f).delay(0.7f).time(0.4f).ease(s);
    moveY("howToPlayTxt", 11.4f, 1.1f, 0.3f, s);
    scaleXY(helpInstObj, 3.13f, 1.1f, 0.4f, s);
    moveX("helpNextBtn", 0, 1.2f, 0.4f, s);
    scaleXY("helpCloseBtn", 3.13f, 1.3f, 0.3f, s);
}

void PopUpNavigator::helpNext() {
    ++helpInstructionIndex;
    scaleXY(helpInstObj, 0, 0, 0.3f, Ease::EaseInBack);
    // The picture takes 0.3 s to shrink to nothing, so the swap at 0.32 s happens unseen.
    invoke("showHelpNextObj", 0.32f);
    // Counting from 0, the fourth press reaches index 4, the fifth picture, and dims the button to
    // half.
    if (helpInstructionIndex == 4) fade("helpNextBtn", 0.5f, 0, 0.1f);
}

void PopUpNavigator::showHelpNextObj() {
    // The index is read when the delayed call runs, so after two quick presses both calls show the
    // later picture.
    showPicture(helpInstObj, hlepInstructions, helpInstructionIndex);
    // Runs even when showPicture changed nothing, because helpNext has shrunk the holder to zero
    // and it must grow back.
    scaleXY(helpInstObj, 3.13f, 0, 0.3f, Ease::Spring);
}
