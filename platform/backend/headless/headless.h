#pragma once
// The headless presentation: no window and no sound device. Input comes from
// injection, the draw list of each frame can be recorded, and the last frame
// can be rendered with SDL's software renderer into a PNG.
#include <string>

#include "platform/draw.h"
#include "platform/text.h"

namespace pf::headless {

class Backend : public pf::Backend {
  public:
    void pollInput() override;
    void render() override;
    // Keeps the draw list of every rendered frame (off by default: it costs a build per frame).
    void setRecording(bool on) { recording_ = on; }
    const draw::Frame& lastFrame() const { return last_; }

  private:
    bool recording_ = false;
    draw::Frame last_;
};

// Installs the art and text size providers and a headless backend (owned here);
// returns it. Calling it again returns the same backend.
Backend& install();

// Renders the current world (the state after the last frame) at width x height
// (0: the screen size) through the software renderer and writes a PNG. False,
// with a log line, when it cannot.
bool writeScreenshot(const std::string& path, int width = 0, int height = 0);
// The same picture as RGBA pixels.
Image renderImage(int width = 0, int height = 0);

}  // namespace pf::headless
