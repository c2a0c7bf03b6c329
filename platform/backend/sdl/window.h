#pragma once
// The window backend: an SDL2 window and renderer (flags 0, so SDL falls back to
// its software renderer without a GPU), mouse, touch and keys into the input
// module, and frames paced at 60 Hz by the real clock. The renderer is created
// when run() starts; meanwhile another thread runs the game's start, the first
// frame's step and makes that frame's pictures. Game logic still steps
// in fixed frames of 1/60 s; when the machine falls behind, up to four frames
// are stepped and only the last is drawn.
//
//   pf::sdl::Window window(options);     // before the first scene loads: it sets the screen size
//   if (!window.ok()) return 1;
//   return window.run([] { return pf::loadSceneNow("..."); });  // until the window closes
#include <functional>
#include <memory>
#include <string>

#include "platform/core.h"

namespace pf::sdl {

// The window opens at the largest size of the game's shape (width x height) that fits the
// display's usable area with its frame, centred. The game sees that size in pixels for the
// whole run: a resized window shows the same picture scaled to fit, with bars beside it.
// Minimised or hidden, the game is paused (no frames, no sound) until it is back.
struct Options {
    std::string title = "Tilebloom";
    int width = 540;  // the game's shape: portrait phone
    int height = 960;
    bool audio = true;  // open the sound device (silent with one log line when there is none)
    bool vsync = false;
    // Prints "first frame T" (the monotonic clock, seconds) once the first frame is presented.
    bool reportFirstFrame = false;
};

// The largest rectangle of the shape (shapeW x shapeH) inside an area of areaW x areaH,
// centred in it, in whole pixels.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
Box fitShape(int areaW, int areaH, int shapeW, int shapeH);

class Window : public pf::Backend {
  public:
    explicit Window(const Options& options = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const;
    void pollInput() override;
    void render() override;
    // Runs paced frames until quit is requested (window closed), then sends the
    // application quit to the components. Returns the process exit code. `start`
    // (false: it failed, and run returns 1) loads the first scene; it runs on another
    // thread while the renderer is created, so it must not call SDL's video or events.
    int run(const std::function<bool()>& start = {});
    // Name of the SDL renderer in use ("software", "opengl", ...).
    std::string rendererName() const;
    // Where the picture sits in the window, in the renderer's pixels.
    Box pictureBox() const;
    // Minimised or hidden: the game is paused.
    bool away() const;
    unsigned windowId() const;  // SDL's id of the window

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf::sdl
