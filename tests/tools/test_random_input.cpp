#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/input_script.h"
#include "tools/random_input.h"

namespace {

// A seed is a script: the same one again, another for another seed, and always one
// the headless runner reads, with every kind of pointer action, in time order and
// within reach of the screen.
TEST(RandomInput, ASeedIsAScriptTheRunnerReads) {
    const std::string a = randominput::makeScript(7, 120, 540, 960);
    EXPECT_EQ(a, randominput::makeScript(7, 120, 540, 960));
    EXPECT_NE(a, randominput::makeScript(8, 120, 540, 960));
    std::vector<inputscript::Action> actions;
    std::string error;
    ASSERT_TRUE(inputscript::parse(a, actions, error)) << error;
    ASSERT_GT(actions.size(), 200u);
    std::set<int> kinds;
    double last = 0;
    for (const auto& act : actions) {
        kinds.insert(act.kind);
        EXPECT_GE(act.at, last);
        last = act.at;
        for (float x : {act.x, act.nx}) EXPECT_TRUE(x >= -40 && x <= 580) << x;
        for (float y : {act.y, act.ny}) EXPECT_TRUE(y >= -40 && y <= 1000) << y;
    }
    EXPECT_LT(last, 121);
    EXPECT_EQ(kinds, (std::set<int>{inputscript::Action::Press, inputscript::Action::Move,
                                    inputscript::Action::Release, inputscript::Action::Drag}));
}

}  // namespace
