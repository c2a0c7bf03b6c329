#pragma once
// The draw list of a frame: every drawable (sprite, text, particle) as a quad
// in screen pixels, per camera in depth order, sorted by sorting layer, order
// in layer, then z (smaller z is nearer, so drawn later). The window backend and
// the headless screenshot paint the same list through one painter
// (platform/backend/sdl/painter.h). Cameras
// are orthographic and look along +z without turning; nothing is culled by its
// distance from the camera.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render.h"

namespace pf::draw {

enum class Kind { Sprite, Text, Particle };

// A rectangle of screen pixels, origin top-left.
struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Quad {
    Kind kind = Kind::Sprite;
    std::string object;  // name of the drawing object
    std::string sprite;  // sprite and particle
    // Text.
    std::string text;
    int rasterSize = 0;  // font pixel size that matches the quad on screen
    bool bold = true, outline = true;
    int align = 1;  // 0 left, 1 centre, 2 right
    // Corners in screen pixels (origin top-left): local bottom-left, bottom-right,
    // top-right, top-left.
    std::array<Vec2, 4> corners;
    bool flipX = false, flipY = false;
    Vec2 uvOffset{0, 0};
    Color color{1, 1, 1, 1};  // colour times material colour
    int sortingLayer = 0, sortingOrder = 0;
    float z = 0;
    int seq = 0;  // scene order, the last tie-break
    // Only the pixels inside clip are drawn (a clip rectangle up the object's tree).
    bool clipped = false;
    Area clip;
    Vec2 screenMin() const;
    Vec2 screenMax() const;
};

struct Pass {
    std::string camera;  // camera object name
    float depth = 0;
    int x = 0, y = 0, w = 0, h = 0;  // viewport in pixels, origin top-left
    Color clear{0, 0, 0, 1};
    bool clearColor = true;
    std::vector<Quad> quads;  // in drawing order
};

struct Frame {
    int width = 0, height = 0;
    std::vector<Pass> passes;
    // The last quad drawn for the object (the one on top), or null.
    const Quad* find(std::string_view object) const;
    // Objects drawn under a screen point (pixels, origin bottom-left), topmost first.
    std::vector<std::string> objectsAt(Vec2 screen) const;
    int quadCount() const;
};

// Builds the draw list of the current world for a screen of width x height pixels.
Frame build(int width, int height);
// Whether two draw lists paint the same pixels (with the same pictures behind their names).
bool sameLook(const Frame& a, const Frame& b);

class Painter;
// The pixels that differ between two draw lists, as a few boxes (none when nothing changed):
// where a quad moved, changed, came or went. False when the cameras differ, so the whole
// screen is painted again. With the painter that painted `before`, a quad counts only where
// its picture is not clear.
bool changedAreas(const Frame& before, const Frame& now, std::vector<Area>& out,
                  const Painter* painter = nullptr);

}  // namespace pf::draw
