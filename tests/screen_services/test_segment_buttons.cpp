#include <gtest/gtest.h>

#include <string>

#include "level_map/LController.h"
#include "platform/core.h"
#include "platform/log.h"
#include "screen_services/FadeImage.h"
#include "screen_services/onMouseDownFun.h"

namespace {

int warnings(const pf::log::Capture& c) {
    int n = 0;
    for (const auto& l : c.lines()) n += l.level == pf::log::Level::Warning;
    return n;
}

// The segment map's buttons pressed in a scene that lacks their pages: each
// missing target is one warning and the rest of the row still runs.
TEST(SegmentButtons, MissingPagesAreWarnedAndSkipped) {
    pf::resetWorld();
    auto g = pf::GameObject::create("Dispatcher");
    auto d = g->addComponent<onMouseDownFun>();
    struct Case {
        const char* name;
        int missing;
    };
    for (const Case& k :
         {Case{"Setting_Btn", 2}, Case{"Setting_Close", 2}, Case{"About_Btn", 2}, Case{"About_Close", 2}}) {
        SCOPED_TRACE(k.name);
        LController::isEnabled = true;
        pf::log::Capture logs;
        d->dispatch(k.name);
        EXPECT_EQ(warnings(logs), k.missing);
        EXPECT_TRUE(LController::isEnabled);  // no page, no lock
    }
    pf::resetWorld();
}

TEST(SegmentButtons, HomeButtonLeavesNoCoverWithoutTheTitleScene) {
    pf::resetWorld();
    pf::unregisterScene("Menu");  // another test of this binary may have made it
    auto cover = pf::GameObject::create("FadeImage")->addComponent<FadeImage>();
    auto d = pf::GameObject::create("Dispatcher")->addComponent<onMouseDownFun>();
    pf::log::Capture logs;
    d->dispatch("Setting_HomeBT");
    EXPECT_TRUE(logs.contains("\"Menu\" does not exist"));
    EXPECT_FALSE(cover->gameObject().activeSelf());
    pf::resetWorld();
}

}  // namespace
