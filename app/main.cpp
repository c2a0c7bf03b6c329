// The game in a window.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "economy/CountTimer.h"
#include "economy/StoreManager.h"
#include "level_map/LevelStart.h"
#include "level_map/LoadThisLevel.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rng.h"
#include "platform/sdl_backend.h"
#include "scenes/scenes.h"

int main(int argc, char** argv) {
    std::string scene;
    int level = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scene" && i + 1 < argc) {
            scene = argv[++i];
        } else if (a == "--level" && i + 1 < argc) {
            level = std::atoi(argv[++i]);
        } else {
            std::printf("usage: tilebloom [--scene NAME] [--level N]\n");
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    pf::rng::seed(static_cast<unsigned long long>(pf::clock::nowUnixMillis()));
    if (!pf::prefs::open(pf::prefs::defaultPath()))
        pf::log::warning("preferences unavailable; progress is not kept");
    StoreManager::initKEYS();
    CountTimer::WriteFirstRunDefaults();

    pf::sdl::Window window;
    if (!window.ok()) return 1;
    scenes::registerAll();
    if (level > 0) {
        LoadThisLevel::lvlnum = level;
        if (!levelstart::openChosenLevel()) return 1;
    }
    if (!pf::loadSceneNow(scene.empty() ? scenes::firstScene() : scene)) return 1;
    int rc = window.run();
    pf::resetWorld();
    pf::prefs::close();
    return rc;
}
