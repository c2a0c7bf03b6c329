// Headless runner: runs the game's scenes with no window and no sound, on a
// manual clock, for tests, smoke runs and screenshots.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "economy/CountTimer.h"
#include "economy/StoreManager.h"
#include "level_map/LevelStart.h"
#include "level_map/LoadThisLevel.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/core.h"
#include "platform/headless.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rng.h"
#include "scenes/scenes.h"
#include "tools/autoplay.h"
#include "tools/input_script.h"

namespace {

void usage() {
    std::puts(
        "usage: tilebloom-headless [--scene NAME] [--seconds N] [--seed S] [--prefs PATH] [--dump]\n"
        "                          [--screenshot FILE.png] [--level N] [--levels FILE] [--autoplay]\n"
        "                          [--input SCRIPT]");
}

void dumpTree(const pf::GameObject& g, int depth) {
    const auto p = g.transform().position();
    std::printf("%*s%s%s (%.2f, %.2f, %.2f)", depth * 2, "", g.name().c_str(),
                g.activeSelf() ? "" : " [inactive]", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
    for (auto& c : g.components()) {
        const auto& comp = *c;
        int status = 0;
        char* n = abi::__cxa_demangle(typeid(comp).name(), nullptr, nullptr, &status);
        std::printf(" [%s%s]", status == 0 && n ? n : typeid(comp).name(), c->enabled() ? "" : " off");
        std::free(n);
    }
    std::printf("\n");
    for (int i = 0; i < g.childCount(); ++i) dumpTree(*g.child(i), depth + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string scene, prefsPath = ":memory:", screenshot;
    double seconds = 1;
    unsigned long long seed = 1;
    bool dump = false;
    int level = 0;           // --level: the level the level scene opens
    std::string levelsFile;  // --levels: a level file read like a download
    bool autoplayOn = false;
    bool secondsGiven = false;
    std::string inputFile;  // --input: scripted pointer actions (tools/input_script.h)
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--scene")
            scene = next();
        else if (a == "--seconds") {
            seconds = std::atof(next().c_str());
            secondsGiven = true;
        } else if (a == "--seed")
            seed = std::strtoull(next().c_str(), nullptr, 10);
        else if (a == "--prefs")
            prefsPath = next();
        else if (a == "--dump")
            dump = true;
        else if (a == "--screenshot")
            screenshot = next();
        else if (a == "--level")
            level = std::atoi(next().c_str());
        else if (a == "--levels")
            levelsFile = next();
        else if (a == "--input")
            inputFile = next();
        else if (a == "--autoplay")
            autoplayOn = true;  // play the level to its end, print the result
        else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    pf::rng::seed(seed);
    if (!pf::prefs::open(prefsPath)) pf::log::warning("preferences unavailable; progress is not kept");
    StoreManager::initKEYS();
    CountTimer::WriteFirstRunDefaults();
    pf::headless::install();
    scenes::registerAll();
    if (scene.empty()) scene = scenes::firstScene();
    if (level != 0 || !levelsFile.empty()) {
        LoadThisLevel::lvlnum = level != 0 ? level : 1;
        VeskLevelParserXML::localLevelFile = levelsFile;
        if (!levelstart::openChosenLevel()) return 1;
    }
    if (!pf::loadSceneNow(scene)) return 1;
    if (autoplayOn) {
        const autoplay::Result r = autoplay::play();
        std::printf("%s\n", r.line().c_str());
        // --seconds after an autoplay lets the result page play in before a screenshot.
        if (secondsGiven) pf::stepSeconds(seconds);
        if (!screenshot.empty() && !pf::headless::writeScreenshot(screenshot)) return 1;
        pf::resetWorld();
        pf::prefs::close();
        return r.ended ? 0 : 3;
    }
    if (!inputFile.empty()) {
        std::vector<inputscript::Action> actions;
        std::string error;
        if (!inputscript::load(inputFile, actions, error)) {
            std::fprintf(stderr, "--input: %s\n", error.c_str());
            return 2;
        }
        inputscript::start(std::move(actions));
    }
    pf::stepSeconds(seconds);
    if (dump)
        for (auto& r : pf::rootObjects()) dumpTree(*r, 0);
    if (!screenshot.empty() && !pf::headless::writeScreenshot(screenshot)) return 1;
    pf::resetWorld();
    pf::prefs::close();
    return 0;
}
