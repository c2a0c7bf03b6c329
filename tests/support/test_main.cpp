// Test entry of the game's test binaries: every test starts from the game's
// run-wide defaults with its hooks wired, as the game itself starts.
#include <gtest/gtest.h>

#include "app/bootstrap.h"
#include "app/statics.h"
#include "content/content.h"
#include "platform/rng.h"

namespace {

class FreshStatics : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        app::resetStatics();
        app::wireHooks();
        pf::rng::clearScript();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    content::registerAll();  // the game's sprites and sounds, as at the game's start
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatics);
    return RUN_ALL_TESTS();
}
