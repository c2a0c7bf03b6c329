// The game in a window.
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rng.h"
#include "platform/clock.h"
#include "scenes/scenes.h"

int main() {
    pf::rng::seed(static_cast<unsigned long long>(pf::clock::nowUnix()));
    if (!pf::prefs::open(pf::prefs::defaultPath())) pf::log::warning("preferences unavailable; progress is not kept");
    scenes::registerAll();
    pf::loadSceneNow(scenes::firstScene());
    // The window backend arrives with the presentation layer; until then run a few seconds headless.
    pf::stepSeconds(1);
    pf::resetWorld();
    pf::prefs::close();
    return 0;
}
