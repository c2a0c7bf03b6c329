#pragma once
// A world with the game's scenes registered, a fresh in-memory store and the
// front end's statics at their defaults; helpers to follow scene changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/statics.h"
#include "platform/audio.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/rng.h"
#include "scenes/scenes.h"

namespace frontend_test {

inline void resetFrontEnd() {
    app::resetStatics();
    pf::rng::clearScript();
}

// One scene change as the frame loop saw it.
struct SceneChange {
    std::string scene;
    double at;  // game time of the first frame that found it loaded
};

class FrontEnd : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        scenes::registerAll();
        // The level map lives elsewhere; a stand-in where it is not registered.
        if (!pf::sceneExists("levelSelection")) pf::registerScene("levelSelection", 920, [] {});
    }
    void SetUp() override {
        pf::headless::install();  // pointer input is applied by the backend's input stage
        pf::resetWorld();
        pf::input::reset();
        resetFrontEnd();
        ASSERT_TRUE(pf::prefs::open(":memory:"));
        pf::audio::clearEvents();
        pf::rng::seed(7);
    }
    void TearDown() override {
        pf::resetWorld();
        pf::input::reset();
        pf::setBackend(nullptr);
        resetFrontEnd();
        pf::prefs::close();
    }
    // Steps frames until `seconds` of game time passed, noting every scene change.
    std::vector<SceneChange> run(double seconds) {
        std::vector<SceneChange> out;
        std::string last = pf::currentSceneName();
        const double end = pf::time() + seconds;
        while (pf::time() < end - 1e-9) {
            pf::step();
            if (pf::currentSceneName() != last) {
                last = pf::currentSceneName();
                out.push_back({last, pf::time()});
            }
        }
        return out;
    }
};

}  // namespace frontend_test
