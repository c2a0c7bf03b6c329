// Headless runner: runs the game's scenes with no window and no sound, on a
// manual clock, for tests, smoke runs and screenshots.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "app/record_audio.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/render.h"
#include "scenes/scenes.h"
#include "tools/autoplay.h"
#include "tools/input_script.h"
#include "tools/walk.h"

namespace {

void usage() {
    std::puts(
        "usage: tilebloom-headless [--scene NAME] [--seconds N] [--seed S] [--prefs PATH] [--dump]\n"
        "                          [--screenshot FILE.png] [--level N] [--levels FILE] [--autoplay "
        "[greedy|random|plan]]\n"
        "                          [--input SCRIPT] [--prefs-set KEY=VALUE ...] [--record-audio FILE.wav]\n"
        "                          [--check] [--walk]\n"
        "--check: once the seconds have run, the screen checks on what is shown (one line a fault)\n"
        "--walk: the whole game from a cold start, every level and the other roads, checking every\n"
        "  screen; the last line is \"walk: <n> levels won, <m> screens checked, <k> faults\"\n"
        "--input SCRIPT: one action a line at a simulated time, T press|move|release X Y,\n"
        "  T drag X Y NX NY, T click NAME (an object name or a / path); X and Y are pixels\n"
        "  counted from the top left, as in a --screenshot picture, the window and xdotool\n"
        "--record-audio FILE.wav: the run's mixed sound at game time (44.1 kHz, 16-bit stereo)");
}

// One line per object: name, world position, local scale, then its components; a
// sprite shows its alpha, a text label its text.
void dumpTree(const pf::GameObject& g, int depth) {
    const auto p = g.transform().position();
    const auto sc = g.transform().localScale();
    std::printf("%*s%s%s (%.2f, %.2f, %.2f) scale (%.2f, %.2f, %.2f)", depth * 2, "", g.name().c_str(),
                g.activeSelf() ? "" : " [inactive]", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z), static_cast<double>(sc.x), static_cast<double>(sc.y),
                static_cast<double>(sc.z));
    for (auto& c : g.components()) {
        const auto& comp = *c;
        int status = 0;
        char* n = abi::__cxa_demangle(typeid(comp).name(), nullptr, nullptr, &status);
        std::printf(" [%s%s", status == 0 && n ? n : typeid(comp).name(), c->enabled() ? "" : " off");
        std::free(n);
        if (auto* sr = dynamic_cast<const pf::SpriteRenderer*>(&comp))
            std::printf(" alpha %.2f", static_cast<double>(sr->color.a));
        else if (auto* tl = dynamic_cast<const pf::TextLabel*>(&comp))
            std::printf(" alpha %.2f text \"%s\"", static_cast<double>(tl->color.a), tl->text.c_str());
        std::printf("]");
    }
    std::printf("\n");
    for (int i = 0; i < g.childCount(); ++i) dumpTree(*g.child(i), depth + 1);
}

}  // namespace

int main(int argc, char** argv) {
    app::StartOptions options;
    std::string scene, screenshot;
    double seconds = 1;
    bool dump = false;
    bool autoplayOn = false;
    autoplay::Mode autoplayMode = autoplay::Mode::Greedy;
    bool secondsGiven = false;
    bool checkScreen = false;  // --check: the screen checks once the seconds have run
    bool walkOn = false;       // --walk: the whole game, every level, with the checks
    std::string inputFile;     // --input: scripted pointer actions (tools/input_script.h)
    std::string recordFile;    // --record-audio: the run's mixed sound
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
            options.seed = std::strtoull(next().c_str(), nullptr, 10);
        else if (a == "--prefs")
            options.prefsPath = next();
        else if (a == "--prefs-set") {
            std::pair<std::string, std::string> kv;
            if (!app::parsePrefSetting(next(), kv)) {
                std::fprintf(stderr, "--prefs-set wants KEY=VALUE\n");
                return 2;
            }
            options.prefsSet.push_back(std::move(kv));
        } else if (a == "--dump")
            dump = true;
        else if (a == "--screenshot")
            screenshot = next();
        else if (a == "--level")
            options.level = std::atoi(next().c_str());
        else if (a == "--levels")
            options.levelsFile = next();  // a level file read like a download
        else if (a == "--input")
            inputFile = next();
        else if (a == "--record-audio")
            recordFile = next();
        else if (a == "--check")
            checkScreen = true;
        else if (a == "--walk")
            walkOn = true;
        else if (a == "--autoplay") {
            autoplayOn = true;  // play the level to its end, print the result
            // The player may follow: greedy (the default), random, who swaps without looking, or plan,
            // who looks a swap ahead (the walk's player).
            if (i + 1 < argc &&
                (std::string(argv[i + 1]) == "greedy" || std::string(argv[i + 1]) == "random" ||
                 std::string(argv[i + 1]) == "plan")) {
                const std::string m = argv[++i];
                autoplayMode = m == "random" ? autoplay::Mode::Random
                               : m == "plan" ? autoplay::Mode::Plan
                                             : autoplay::Mode::Greedy;
            }
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    if (walkOn) {
        options.prefsPath = walk::prepare(options.prefsPath);
        options.prefsSet.clear();
    }
    pf::headless::install();
    app::AudioRecorder recorder;
    if (!recordFile.empty() && !recorder.start(recordFile)) return 1;
    // The walk names its screens itself.
    if (!walkOn)
        pf::setSceneLoadObserver([](const std::string& name) {
            std::printf("scene %s at %.2f\n", name.c_str(), pf::time());
            std::fflush(stdout);
        });
    if (!app::start(options)) return 1;
    // A chosen level opens straight into the level scene; otherwise the game starts at the splash.
    if (scene.empty())
        scene =
            options.level != 0 || !options.levelsFile.empty() || autoplayOn ? "InGame" : scenes::firstScene();
    std::vector<inputscript::Action> actions;
    if (!inputFile.empty()) {
        std::string error;
        if (!inputscript::load(inputFile, actions, error)) {
            std::fprintf(stderr, "--input: %s\n", error.c_str());
            return 2;
        }
    }
    if (walkOn) {
        walk::Options wo;
        wo.pressEveryButton = !std::getenv("TB_WALK_NO_PRESS");
        // TB_WALK_LEVELS=N plays the first N levels only (the sanitizer pass, where a run is far slower).
        if (const char* n = std::getenv("TB_WALK_LEVELS")) wo.levels = std::atoi(n);
        const int rc = walk::run(wo, options);
        app::stop();
        return rc;
    }
    if (!pf::loadSceneNow(scene)) return 1;
    if (autoplayOn) {
        const autoplay::Result r = autoplay::play(autoplayMode, options.seed);
        std::printf("%s\n", r.line().c_str());
        // After an autoplay the script's times count from the level's end.
        for (auto& a : actions) a.at += pf::time();
        if (!actions.empty()) inputscript::start(std::move(actions));
        // --seconds after an autoplay lets the result page play in before a screenshot.
        if (secondsGiven) pf::stepSeconds(seconds);
        if (!screenshot.empty() && !pf::headless::writeScreenshot(screenshot)) return 1;
        if (!recorder.finish()) return 1;
        const bool clean = !checkScreen || walk::checkNow(pf::currentSceneName(), true) == 0;
        app::stop();
        return !r.ended ? 3 : clean ? 0 : 4;
    }
    if (!actions.empty()) inputscript::start(std::move(actions));
    pf::stepSeconds(seconds);
    const bool clean = !checkScreen || walk::checkNow(pf::currentSceneName(), true) == 0;
    if (dump) {
        std::printf("scene %s\n", pf::currentSceneName().c_str());
        for (auto& r : pf::rootObjects()) dumpTree(*r, 0);
    }
    if (!screenshot.empty() && !pf::headless::writeScreenshot(screenshot)) return 1;
    if (!recorder.finish()) return 1;
    app::stop();
    return clean ? 0 : 4;
}
