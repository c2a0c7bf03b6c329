// Input scripts count pixels from the top left, as a screenshot does: a press read
// off a picture of the map lands on what the picture shows there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_map/levelSelectionScript.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/render.h"
#include "support/map_store.h"
#include "tools/input_script.h"

namespace {

class InputScript : public FreshMapStore {};

TEST_F(InputScript, ReadsEachActionAndRefusesBadLines) {
    std::vector<inputscript::Action> a;
    std::string error;
    ASSERT_TRUE(
        inputscript::parse("# c\n0.5 press 1 2\n\n0.6 move 3 4\n0.7 release 5 6\n1 drag 7 8 9 10\n"
                           "2 click lvl1/node\n",
                           a, error))
        << error;
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].kind, inputscript::Action::Press);
    EXPECT_EQ(a[3].kind, inputscript::Action::Drag);
    EXPECT_FLOAT_EQ(a[3].nx, 9);
    EXPECT_FLOAT_EQ(a[3].ny, 10);
    EXPECT_EQ(a[4].name, "lvl1/node");
    for (const char* bad : {"1 press 1", "1 jump 1 2", "2 press 1 2\n1 press 1 2", "1 drag 1 2 3", "x"}) {
        a.clear();
        EXPECT_FALSE(inputscript::parse(bad, a, error)) << bad;
    }
}

TEST_F(InputScript, APressAtAScreenshotPixelReachesWhatThePictureShowsThere) {
    ASSERT_TRUE(pf::loadSceneNow("levelSelection"));
    pf::stepSeconds(1);
    const auto p = pf::input::screenPointOf("lvl1/node");
    ASSERT_TRUE(p);
    // The picture's row of the node: its rows count down from the top.
    const float x = p->x, y = static_cast<float>(pf::screenHeight()) - p->y;
    ASSERT_GT(std::abs(y - p->y), 100.0f) << "the node must sit away from the middle row";
    std::vector<inputscript::Action> a;
    std::string error;
    const std::string script = "0 press " + std::to_string(x) + " " + std::to_string(y) + "\n0.1 release " +
                               std::to_string(x) + " " + std::to_string(y) + "\n";
    ASSERT_TRUE(inputscript::parse(script, a, error)) << error;
    for (auto& one : a) one.at += pf::time();
    inputscript::start(std::move(a));
    pf::stepSeconds(1);
    EXPECT_EQ(levelSelectionScript::presentState(), 8) << "the press at the node opens its target board";
}

}  // namespace
