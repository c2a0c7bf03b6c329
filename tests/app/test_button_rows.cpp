#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "screen_services/buttonClickEvents.h"
#include "screen_services/onMouseDownFun.h"

namespace {

// Every button object of every scene the game registers has a row in its dispatcher's table, so
// no press falls through to nothing because a row was never added.
TEST(ButtonRows, EveryButtonOfEveryRegisteredSceneHasARow) {
    pf::headless::install();
    app::StartOptions o;
    o.level = 1;  // the level scene needs a chosen level
    ASSERT_TRUE(app::start(o));
    const std::vector<std::string> scenes = {"Splash",           "Logo",
                                             "mainMenu",         "Menu",
                                             "Loading",          "levelSelection",
                                             "showLoadingScene", "InGame",
                                             "friendsHolder",    "levelSelectionSegments"};
    int buttons = 0;
    for (const auto& scene : scenes) {
        ASSERT_TRUE(pf::loadSceneNow(scene)) << scene;
        pf::stepFrames(3);
        for (const auto& b : pf::findObjectsOfType<onMouseDownFun>(true)) {
            ++buttons;
            const std::string& name = b->gameObject().name();
            EXPECT_TRUE(onMouseDownFun::rows.count(name)) << scene << ": no row for \"" << name << "\"";
        }
        for (const auto& b : pf::findObjectsOfType<buttonClickEvents>(true)) {
            ++buttons;
            const std::string& name = b->gameObject().name();
            EXPECT_TRUE(buttonClickEvents::rows.count(name))
                << scene << ": no map row for \"" << name << "\"";
        }
    }
    EXPECT_GT(buttons, 50);
    app::stop();
}

}  // namespace
