#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core.h"
#include "platform/device.h"
#include "platform/render.h"
#include "platform/sdl_backend.h"

namespace {

// Notes which thread runs each of its frames and ends the run after a few.
class FrameProbe : public pf::Component {
  public:
    static inline std::vector<std::thread::id> threads;
    void update() override {
        threads.push_back(std::this_thread::get_id());
        if (threads.size() == 3) pf::requestQuit();
    }
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No display needed: SDL's dummy video gives a window with a software renderer.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        pf::resetWorld();
        FrameProbe::threads.clear();
        pf::registerScene("probe", 0, [] {
            auto cam = pf::GameObject::create("Main Camera");
            cam->addComponent<pf::Camera>();
            pf::GameObject::create("Probe")->addComponent<FrameProbe>();
        });
    }
    void TearDown() override {
        pf::unregisterScene("probe");
        pf::resetWorld();
        pf::device::useSystemUrlOpener(false);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    static pf::sdl::Options options() {
        pf::sdl::Options o;
        o.audio = false;
        return o;
    }
};

TEST_F(WindowTest, TheStartAndFirstStepRunBesideTheRendererAndLaterFramesOnTheWindowsThread) {
    pf::sdl::Window window(options());
    ASSERT_TRUE(window.ok());
    std::thread::id startedOn;
    int rc = window.run([&] {
        startedOn = std::this_thread::get_id();
        return pf::loadSceneNow("probe");
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(window.rendererName(), "software");
    ASSERT_EQ(FrameProbe::threads.size(), 3u);
    EXPECT_NE(startedOn, std::this_thread::get_id());
    EXPECT_EQ(FrameProbe::threads[0], startedOn);  // the first step, while the renderer was made
    EXPECT_EQ(FrameProbe::threads[1], std::this_thread::get_id());
    EXPECT_EQ(FrameProbe::threads[2], std::this_thread::get_id());
}

TEST_F(WindowTest, AFailedStartEndsTheRunWithoutAFrame) {
    pf::sdl::Window window(options());
    ASSERT_TRUE(window.ok());
    EXPECT_EQ(window.run([] { return false; }), 1);
    EXPECT_TRUE(FrameProbe::threads.empty());
}

}  // namespace
