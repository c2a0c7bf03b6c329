#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/backend/sdl/window.h"
#include "platform/core.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/render.h"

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

// Runs a script of checks on the window's frames: each entry at its frame (counted from
// the first), then quits after the last.
class Script : public pf::Component {
  public:
    static inline std::map<int, std::function<void()>> at;
    static inline int frame = 0;
    static inline std::vector<bool> pauses;  // application pause hooks, in order
    static inline std::vector<int> pauseFrames;
    void update() override {
        if (auto it = at.find(frame); it != at.end()) it->second();
        if (at.empty() || frame >= at.rbegin()->first) pf::requestQuit();
        ++frame;
    }
    void onApplicationPause(bool paused) override {
        pauses.push_back(paused);
        pauseFrames.push_back(frame);
    }
};

void pushWindowEvent(unsigned id, Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    SDL_PushEvent(&e);
}

void pushButton(unsigned id, Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = id;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushWheel(unsigned id, int notches, Uint32 direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id;
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.direction = direction;
    SDL_PushEvent(&e);
}

class ScriptedWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        pf::resetWorld();
        pf::input::reset();
        Script::at.clear();
        Script::frame = 0;
        Script::pauses.clear();
        Script::pauseFrames.clear();
        pf::registerScene("script", 0, [] {
            auto cam = pf::GameObject::create("Main Camera");
            cam->addComponent<pf::Camera>();
            pf::GameObject::create("Script")->addComponent<Script>();
        });
        pf::device::setAds(nullptr);
        if (auto* d = dynamic_cast<pf::device::DesktopAdNetwork*>(&pf::device::ads()))
            d->setAppStateListener([this](pf::device::AppState s) { appStates.push_back(s); });
    }
    void TearDown() override {
        pf::device::setAds(nullptr);
        pf::unregisterScene("script");
        pf::resetWorld();
        pf::input::reset();
        pf::device::useSystemUrlOpener(false);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    int run(pf::sdl::Window& w) {
        return w.run([] { return pf::loadSceneNow("script"); });
    }
    static pf::sdl::Options options() {
        pf::sdl::Options o;
        o.audio = false;
        return o;
    }
    std::vector<pf::device::AppState> appStates;
};

TEST(WindowFit, TheLargestBoxOfTheShapeCentredInTheArea) {
    struct Case {
        int aw, ah, sw, sh;
        pf::sdl::Box want;
    } cases[] = {
        {1024, 768, 540, 960, {296, 0, 432, 768}},  // landscape: bars at the sides
        {540, 960, 540, 960, {0, 0, 540, 960}},     // the shape itself
        {300, 900, 540, 960, {0, 183, 300, 533}},   // narrow: bars above and below
        {1366, 743, 540, 960, {474, 0, 418, 743}},  // a laptop screen less the frame
        {0, 0, 540, 960, {0, 0, 1, 1}},             // nothing to fit into: one pixel
        {400, 400, 0, 0, {0, 0, 400, 400}},         // no shape: a square
    };
    for (const Case& c : cases) {
        pf::sdl::Box b = pf::sdl::fitShape(c.aw, c.ah, c.sw, c.sh);
        EXPECT_EQ(b.x, c.want.x) << c.aw << "x" << c.ah;
        EXPECT_EQ(b.y, c.want.y) << c.aw << "x" << c.ah;
        EXPECT_EQ(b.w, c.want.w) << c.aw << "x" << c.ah;
        EXPECT_EQ(b.h, c.want.h) << c.aw << "x" << c.ah;
    }
}

// The dummy display is 1024 x 768: the window opens at the largest portrait size on it.
TEST_F(ScriptedWindowTest, OpensAtTheLargestSizeOfTheGamesShapeOnTheDisplayCentred) {
    pf::sdl::Window window(options());
    ASSERT_TRUE(window.ok());
    SDL_Window* w = SDL_GetWindowFromID(window.windowId());
    ASSERT_NE(w, nullptr);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    pf::sdl::Box want = pf::sdl::fitShape(usable.w, usable.h, 540, 960);
    int x = 0, y = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &ww, &wh);
    EXPECT_EQ(ww, want.w);
    EXPECT_EQ(wh, want.h);
    EXPECT_EQ(x, usable.x + want.x);
    EXPECT_EQ(y, usable.y + want.y);
    EXPECT_EQ(pf::screenWidth(), want.w);
    EXPECT_EQ(pf::screenHeight(), want.h);
}

// A resized window keeps the game's screen and shows it whole in the middle, with bars;
// presses land where the picture shows them, and a press on a bar is nobody's. Only the
// left button presses; the wheel is a drag a tenth of the screen long per notch.
TEST_F(ScriptedWindowTest, AResizedWindowIsLetterboxedAndPressesFollowThePicture) {
    pf::sdl::Window window(options());
    ASSERT_TRUE(window.ok());
    const unsigned id = window.windowId();
    const int sw = pf::screenWidth(), sh = pf::screenHeight();
    pf::sdl::Box box;
    Script::at[1] = [&] { SDL_SetWindowSize(SDL_GetWindowFromID(id), 1000, 600); };
    Script::at[3] = [&] {
        EXPECT_EQ(pf::screenWidth(), sw);
        EXPECT_EQ(pf::screenHeight(), sh);
        box = window.pictureBox();
        const pf::sdl::Box want = pf::sdl::fitShape(1000, 600, sw, sh);  // the game's shape, centred
        EXPECT_EQ(box.x, want.x);
        EXPECT_EQ(box.y, 0);
        EXPECT_EQ(box.w, want.w);
        EXPECT_EQ(box.h, 600);
        // The picture's top-left quarter point, then a bar, then the right button.
        pushButton(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, box.x + box.w / 4, box.h / 4);
    };
    Script::at[4] = [&] {
        EXPECT_TRUE(pf::input::pointerDown());
        pf::Vec2 p = pf::input::pointerPosition();
        EXPECT_NEAR(p.x, static_cast<float>(sw) / 4, 2);
        EXPECT_NEAR(p.y, static_cast<float>(sh) * 3 / 4, 2);  // from the bottom
        pushButton(id, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, box.x + box.w / 4, box.h / 4);
    };
    Script::at[5] = [&] {
        EXPECT_TRUE(pf::input::pointerUp());
        pushButton(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, box.x / 2, 200);
    };
    Script::at[6] = [&] {
        EXPECT_FALSE(pf::input::pointerDown());
        EXPECT_FALSE(pf::input::pointerHeld());
        pushButton(id, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, box.x / 2, 200);
        pushButton(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 500, 300);
        pushButton(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 500, 300);
    };
    Script::at[7] = [&] {
        EXPECT_FALSE(pf::input::pointerDown());
        EXPECT_FALSE(pf::input::pointerHeld());
        // Two notches towards the player, one away on a "natural" (flipped) wheel.
        pushWheel(id, -2, SDL_MOUSEWHEEL_NORMAL);
        pushWheel(id, -1, SDL_MOUSEWHEEL_FLIPPED);
    };
    Script::at[8] = [&] { EXPECT_NEAR(pf::input::scrollDelta(), -0.1f * static_cast<float>(sh), 1e-3f); };
    Script::at[9] = [&] { EXPECT_EQ(pf::input::scrollDelta(), 0); };
    EXPECT_EQ(run(window), 0);
    EXPECT_EQ(Script::frame, 10);
}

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

// Hidden, the game is paused: no frames (so no clock, tweens or routines), no sound,
// until the window is back; that return, and only it, is a return from the background.
TEST_F(ScriptedWindowTest, AHiddenWindowPausesTheGameUntilItIsBack) {
    pf::sdl::Window window(options());
    ASSERT_TRUE(window.ok());
    const unsigned id = window.windowId();
    std::thread back;
    std::atomic<bool> sawPause{false};
    double timeAtHide = 0;
    Script::at[1] = [&] {
        // Maximise, un-maximise and a window shown again at once are no trip away.
        pushWindowEvent(id, SDL_WINDOWEVENT_MAXIMIZED);
        pushWindowEvent(id, SDL_WINDOWEVENT_RESTORED);
        pushWindowEvent(id, SDL_WINDOWEVENT_HIDDEN);
        pushWindowEvent(id, SDL_WINDOWEVENT_SHOWN);
    };
    Script::at[3] = [&] {
        EXPECT_TRUE(Script::pauses.empty());
        EXPECT_TRUE(appStates.empty());
        timeAtHide = pf::time();
        SDL_HideWindow(SDL_GetWindowFromID(id));
        // Back after a while, as a player would bring it back (events are thread-safe).
        back = std::thread([&, id] {
            while (!sawPause) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            pushWindowEvent(id, SDL_WINDOWEVENT_SHOWN);
        });
    };
    Script::at[4] = [&] {
        EXPECT_TRUE(window.away());
        EXPECT_TRUE(pf::audio::outputPaused());
        sawPause = true;
    };
    Script::at[5] = [&] {
        EXPECT_FALSE(window.away());
        EXPECT_FALSE(pf::audio::outputPaused());
        // Two frames went by since the window was hidden, whatever the wait.
        EXPECT_NEAR(pf::time() - timeAtHide, 2 * pf::kFrameSeconds, 1e-6);
    };
    EXPECT_EQ(run(window), 0);
    if (back.joinable()) back.join();
    EXPECT_EQ(Script::pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(Script::pauseFrames, (std::vector<int>{4, 5}));
    EXPECT_EQ(appStates, (std::vector<pf::device::AppState>{pf::device::AppState::Background,
                                                            pf::device::AppState::Foreground}));
}

// Minimised is the same pause; a close while away ends the run at once.
TEST_F(ScriptedWindowTest, AMinimisedWindowIsPausedAndClosesAtOnce) {
    pf::sdl::Window window(options());
    ASSERT_TRUE(window.ok());
    const unsigned id = window.windowId();
    std::thread closer;
    std::atomic<bool> sawPause{false};
    Script::at[1] = [&] {
        pushWindowEvent(id, SDL_WINDOWEVENT_MINIMIZED);
        closer = std::thread([&] {
            while (!sawPause) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            SDL_Event q{};
            q.type = SDL_QUIT;
            SDL_PushEvent(&q);
        });
    };
    Script::at[2] = [&] { sawPause = true; };
    Script::at[50] = [] {};  // never reached: the close comes first
    EXPECT_EQ(run(window), 0);
    closer.join();
    EXPECT_EQ(Script::frame, 3);
    EXPECT_EQ(Script::pauses, (std::vector<bool>{true}));
    EXPECT_EQ(appStates, (std::vector<pf::device::AppState>{pf::device::AppState::Background}));
}

}  // namespace
