#include "front_end/XMLMenu.h"

#include "platform/prefs.h"

void XMLMenu::start() { startRoutine("CloseSplashscreen", CloseSplashscreen()); }

pf::Routine XMLMenu::CloseSplashscreen() {
    co_await pf::seconds(5);
    // The launch counter already counts this launch: the first one reads 1.
    if (pf::prefs::getInt(kSessionCountKey, 0) >= 2 && services.showAppOpenAd) services.showAppOpenAd();
    co_await pf::seconds(1);
    pf::loadScene(1);
}
