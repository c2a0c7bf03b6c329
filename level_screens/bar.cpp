/*
 * Each score gain adds to a static fill length and stretches the gauge to match. Star marks move
 * in two legs: showStar swells a mark, and the finished tween calls back by name into flyStar,
 * which shrinks it into its slot.
 */
#include "level_screens/bar.h"

#include "platform/tween.h"
#include "screen_services/RPlayer.h"

void bar::onEnable() {
    if (setUp_) return;
    setUp_ = true;
    pf::setCurrent(obj, *this);
    StarScaleval = 0.3f;
    BeforeScaleval = 5;
    gemscore = 0;
    scalevalue = 0;
    bars = pf::find("Barscale");
    if (bars.alive()) bars->transform().setLocalScale({0, 3.3f, 0});
}

void bar::showStar(int k) {
    RPlayer::PlayClipIfAny(1, 1000);
    const char* done[] = {"OneStar", "TwoStar", "ThreeStar"};
    pf::Ref<pf::GameObject> mark = Stars[static_cast<size_t>(k - 1)];
    if (mark.alive())
        pf::tween::scaleTo(mark)
            .xyz({BeforeScaleval, BeforeScaleval, BeforeScaleval})
            .time(0.3f)
            .onComplete(done[k - 1], object());
    StarCount = k;
}

void bar::flyStar(int k) {
    static constexpr float xs[] = {-2.66f, -0.32f, 2.05f};
    pf::Ref<pf::GameObject> mark = Stars[static_cast<size_t>(k - 1)];
    if (!mark.alive()) return;
    pf::tween::moveTo(mark).xyz({xs[k - 1], 13.2f, -0.4f}).local().time(1);
    pf::tween::scaleTo(mark).xyz({StarScaleval, StarScaleval, StarScaleval}).time(1);
}

void bar::resetStatics() {
    barDisplay = 0;
    StarCount = 0;
    gemscore = 0;
    scalevalue = 0;
    bars = {};
    obj = {};
}

float bar::gain(int points, int starScore) {
    gemscore = static_cast<float>(points);
    // A gain of 100 points against a star score of 4600 adds 2 units, so the cap of 65 is reached
    // at about 71 percent of the star score.
    scalevalue = gemscore * 92.0f / static_cast<float>(starScore);
    barDisplay += scalevalue;
    if (barDisplay <= 65) {
        if (bars.alive()) bars->transform().setLocalScale({barDisplay, 3.3f, 0});
    } else {
        barDisplay = 65;
    }
    return barDisplay;
}
