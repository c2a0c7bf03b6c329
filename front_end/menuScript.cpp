/*
 * Start lays out the title's build-up as tweens and timed sounds that share one time origin, so
 * picture and sound stay together only while their separate delay numbers agree. A press on the
 * play button stores the target scene in loadState and goes through the interstitial. The pulsing
 * methods work in pairs that call each other by name after a delay, so starting one of a pair
 * keeps both going.
 */
#include "front_end/menuScript.h"

#include <cstdio>
#include <string>

#include "front_end/loadState.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"
#include "screen_services/UIResolutionSet.h"

namespace {

using pf::Ease;
namespace tw = pf::tween;

// Output is cut to fit the buffer if the numbers are huge. The input (4, 5.7, 0) gives "(4.0, 5.7,
// 0.0)".
std::string vecText(const pf::Vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

// One pop-in row of the build-up; objects the scene lacks are skipped.
void scaleIn(const char* name, float time, float delay) {
    if (auto g = pf::find(name)) tw::scaleTo(g).xy(1, 1).time(time).delay(delay).ease(Ease::Spring);
}
void riseTo(const char* name, float y, float time, float delay) {
    if (auto g = pf::find(name)) tw::moveTo(g).y(y).time(time).delay(delay).ease(Ease::Spring);
}

}  // namespace

void menuScript::awake() {
    // Hidden here so that the fade-in queued by start for 1.2 s has something to reveal.
    if (auto vorta = pf::find("titleVorta")) tw::fadeTo(vorta).alpha(0).time(0.01f);
}

void menuScript::start() {
    struct Letter {
        const char* name;
        float popDelay, riseDelay;
    };
    // Each letter rises just before it pops, with a click as it rises.
    const Letter letters[] = {{"titleC", 0.12f, 0.1f},
                              {"titleO1", 0.32f, 0.3f},
                              {"titleL", 0.42f, 0.4f},
                              {"titleO2", 0.52f, 0.5f},
                              {"titleR", 0.62f, 0.6f}};
    // The leading :: picks the file's helper; inside the class the plain name finds the member
    // scaleIn, which takes no arguments.
    for (const auto& l : letters) ::scaleIn(l.name, 1, l.popDelay);
    for (const auto& l : letters) riseTo(l.name, 4.15f, 0.4f, l.riseDelay);
    ::scaleIn("titleZwirl", 0.4f, 0.8f);
    riseTo("titleZwirl", 3.07f, 0.8f, 0.7f);
    if (auto vorta = pf::find("titleVorta")) tw::fadeTo(vorta).alpha(1).time(0.5f).delay(1.2f);
    // The slide runs from 1.2 to 1.7 s and the pop from 1.4 to 2.2 s, so the button is still
    // growing when it arrives.
    if (auto play = pf::find("playBtn")) tw::moveTo(play).x(0).time(0.5f).delay(1.2f).ease(Ease::Spring);
    ::scaleIn("playBtn", 0.8f, 1.4f);
    const pf::Vec3 morePos = UIResolutionSet::checkPosition({4, 5.7f, 0});
    pf::log::info("morePos::" + vecText(morePos));
    // Only x is taken from the computed position; the object keeps its placed height.
    if (auto more = pf::find("more")) tw::moveTo(more).x(morePos.x).time(0.5f).delay(2).ease(Ease::Spring);
    ::scaleIn("boxImg", 0.5f, 1.4f);
    ::scaleIn("boosterImg", 0.5f, 1.4f);

    // The first five times repeat the letters' rise delays and the sixth matches the pop of
    // titleZwirl at 0.8 s. Change a delay above and its sound must move too.
    invoke("soundplay1", 0.1f);
    invoke("soundplay2", 0.3f);
    invoke("soundplay3", 0.4f);
    invoke("soundplay4", 0.5f);
    invoke("soundplay5", 0.6f);
    invoke("soundplay6", 0.8f);
    // The booster's pop ends at 1.4 + 0.5 = 1.9 s, so the endless turn starts once it has full
    // size.
    invoke("rotateBooster", 2);
}

void menuScript::onPointerDown() {
    // The object's name decides: on an object with another name, a press does nothing.
    if (gameObject().name() != "playBtn") return;
    RPlayer::PlayClickIfAny();
    // Must be written before the interstitial's timer reads it; otherwise that scene would open
    // the previous target.
    loadState::loadSceneValue = "levelSelection";
    if (services.refreshFriendRequests) services.refreshFriendRequests();
    pf::loadScene("showLoadingScene");
}

void menuScript::soundplay1() { RPlayer::PlayClickIfAny(); }
void menuScript::soundplay2() { RPlayer::PlayClickIfAny(); }
void menuScript::soundplay3() { RPlayer::PlayClickIfAny(); }
void menuScript::soundplay4() { RPlayer::PlayClickIfAny(); }
void menuScript::soundplay5() { RPlayer::PlayClickIfAny(); }
void menuScript::soundplay6() { RPlayer::PlaySource3ClipIfAny(0); }

void menuScript::rotateBooster() {
    if (auto booster = pf::find("boosterImg"))
        tw::rotateBy(booster).z(-1).time(20).ease(Ease::Linear).loop(pf::Loop::Loop);
}

void menuScript::playButtonAnim1() {
    if (auto play = pf::find("playBtn")) tw::scaleTo(play).xy(1.04f, 1.03f).time(0.7f).ease(Ease::Linear);
    // The delay equals the tween's time, so the shrink begins as the growth ends; one full pulse
    // lasts 1.4 s. Change both numbers together, here and in playButtonAnim2.
    invoke("playButtonAnim2", 0.7f);
}

void menuScript::playButtonAnim2() {
    if (auto play = pf::find("playBtn")) tw::scaleTo(play).xy(1, 1).time(0.7f).ease(Ease::Linear);
    invoke("playButtonAnim1", 0.7f);
}

void menuScript::scaleIn() { invoke("scaleOut", 0.5f); }
void menuScript::scaleOut() { invoke("scaleIn", 0.5f); }

void menuScript::scaleIn2() {
    pf::log::info("scaleIn");
    if (auto play = pf::find("playBtn")) tw::scaleTo(play).xy(3.3f, 3.3f).time(0.5f).ease(Ease::Linear);
    // Hands over to scaleOut2 just as this tween ends, for a pulse between 3.3 and 3.13 that
    // repeats every second.
    invoke("scaleOut2", 0.5f);
}

void menuScript::scaleOut2() {
    if (auto play = pf::find("playBtn")) tw::scaleTo(play).xy(3.13f, 3.13f).time(0.5f).ease(Ease::Linear);
    invoke("scaleIn2", 0.5f);
}

void menuScript::callInitialActions() {
    if (auto rays = pf::find("raysImg"))
        tw::rotateBy(rays).z(-1).time(20).ease(Ease::Linear).loop(pf::Loop::Loop);
    if (auto t = pf::find("TITLE"))
        tw::shakePosition(t).xy(0.15f, 0.1f).delay(3).time(2).ease(Ease::EaseOutBounce).loop(pf::Loop::Loop);
    if (auto t = pf::find("titleVorta"))
        tw::shakePosition(t).xy(0.3f, 0.25f).delay(3).time(2).ease(Ease::EaseOutBounce).loop(pf::Loop::Loop);
    invoke("scaleIn", 0);
    invoke("scaleOut", 0.5f);
    invoke("scaleIn2", 0.5f);
    invoke("scaleOut2", 0);
}
