// The game in a window.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/bootstrap.h"
#include "content/content.h"
#include "platform/art.h"
#include "platform/backend/sdl/window.h"
#include "platform/clock.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "scenes/scenes.h"
#include "tools/autoplay.h"
#include "tools/input_script.h"

int main(int argc, char** argv) {
    std::string scene;
    int level = 0;
    pf::sdl::Options windowOptions;
    std::string inputFile;
    bool autoplayOn = false;
    std::uint64_t seed = static_cast<std::uint64_t>(pf::clock::nowUnixMillis());
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scene" && i + 1 < argc) {
            scene = argv[++i];
        } else if (a == "--level" && i + 1 < argc) {
            level = std::atoi(argv[++i]);
        } else if (a == "--report-first-frame") {
            windowOptions.reportFirstFrame = true;   // for bench/side_by_side.py
        } else if (a == "--seed" && i + 1 < argc) {  // the rest for measuring screens and play as well
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--input" && i + 1 < argc) {
            inputFile = argv[++i];
        } else if (a == "--autoplay") {
            autoplayOn = true;
        } else {
            std::printf(
                "usage: tilebloom [--scene NAME] [--level N] [--report-first-frame] [--seed N] [--input "
                "FILE]\n"
                "                 [--autoplay]\n"
                "  --input plays a script of pointer actions (tools/input_script.h); --autoplay plays the\n"
                "  chosen level with the automated player, again and again\n");
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    app::StartOptions options;
    options.seed = seed;
    std::vector<inputscript::Action> actions;
    if (std::string error; !inputFile.empty() && !inputscript::load(inputFile, actions, error)) {
        std::fprintf(stderr, "--input: %s\n", error.c_str());
        return 2;
    }
    options.prefsPath = pf::prefs::defaultPath();
    if (options.prefsPath.empty()) {
        options.prefsPath = ":memory:";  // no place for a store (logged): play on without one
    } else if (pf::prefs::lockStore(options.prefsPath) == pf::prefs::LockResult::HeldElsewhere) {
        // A second copy would write over the first one's progress.
        pf::log::error("Tilebloom is already running on \"" + options.prefsPath + "\"; this copy ends");
        return 1;
    }
    // Before the window, which starts making the short sounds at once.
    content::registerAll();
    // Pictures drawn by an earlier run are read back instead of drawn again.
    if (std::string dir = pf::art::defaultCacheDir("tilebloom"); !dir.empty())
        pf::art::useCache(dir + "/sprites", content::spriteVersion());
    pf::sdl::Window window(windowOptions);
    if (!window.ok()) return 1;
    options.level = level;
    // A chosen level opens straight into the level scene; otherwise the game starts at the splash.
    if (scene.empty()) scene = level > 0 ? "InGame" : scenes::firstScene();
    bool started = false;
    int rc = window.run([&] {
        if (!(started = app::start(options)) || !pf::loadSceneNow(scene)) return false;
        if (!actions.empty()) inputscript::start(std::move(actions));
        if (autoplayOn) autoplay::playInFrames();
        return true;
    });
    if (started) app::stop();
    return rc;
}
