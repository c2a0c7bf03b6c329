/*
 * A repeating timer swaps the tip while the fixed step separately widens the bar; passing full
 * width, not the timer, triggers the scene change.
 */
#include "front_end/Loading.h"

#include "platform/rng.h"

namespace {
constexpr float kBarHeight = 1.268882f;
constexpr float kBarDepth = -7.727454f;
}  // namespace

void Loading::showRandomTip() {
    if (!Loadingtxt || Loadtext.empty()) return;
    Loadingtxt->text = Loadtext[static_cast<size_t>(pf::rng::range(0, static_cast<int>(Loadtext.size())))];
}

void Loading::start() {
    showRandomTip();
    if (LoadingBar) LoadingBar->transform().setLocalScale({0, kBarHeight, kBarDepth});
    invoke("Randomtext", 3.2f);
}

void Loading::Randomtext() {
    showRandomTip();
    invoke("Randomtext", 3.2f);
}

void Loading::fixedUpdate() {
    if (barwidth < 1) {
        barwidth += 0.005f;
        if (LoadingBar) LoadingBar->transform().setLocalScale({barwidth, kBarHeight, kBarDepth});
    }
    if (barwidth > 1) {
        // Width exactly 1 fails both tests, so later steps neither grow the bar nor load again.
        // LoadScene is rewritten only after the load has read it.
        barwidth = 1;
        pf::loadScene(LoadScene);
        LoadScene = "levelSelection";
    }
}
