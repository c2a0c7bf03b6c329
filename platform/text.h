#pragma once
// Fonts: the bold DejaVu face through SDL_ttf, text measurement for label
// bounds, and text rasterised into RGBA images (white fill with a dark
// outline, so the label colour can tint the fill and leave the outline dark).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace pf {

// Straight-alpha RGBA image, bytes in R, G, B, A order per pixel.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;  // w * h * 4
    bool empty() const { return w <= 0 || h <= 0; }
};

class TextLabel;

namespace text {

enum class Align { Left, Center, Right };

// Finds and opens the font; false (with one log line) when no font file is found.
bool init();
bool available();
// Closes every cached font (the next use opens them again).
void shutdown();
// Closes the fonts not asked for since the last call and returns how many: a screen's texts
// go into textures once, and every open size keeps its face's tables and glyphs (some
// hundred KiB each). A closed font opens again when next asked for, drawing the same pixels.
int closeIdleFonts();
// Fonts open now, sizes and outlines counted apart.
int openFonts();
// The font file in use ("" when none).
const std::string& fontPath();

// Size in pixels of text set at the given pixel size ('\n' breaks lines).
Vec2 measure(std::string_view text, int pixelSize, bool bold = true);
// Line height in pixels at a pixel size.
float lineHeight(int pixelSize, bool bold = true);

struct Raster {
    Image image;
    int margin = 0;  // outline pixels added on each side of the text box
};
// White text with an optional dark outline; empty text gives an empty image.
Raster rasterize(std::string_view text, int pixelSize, bool bold, bool outline, Align align);

// World size of a label at scale 1: a font pixel is characterSize / 10 world units.
Vec2 labelWorldSize(const TextLabel& label);
// Installs labelWorldSize as the text size provider of the renderers.
void installSizeProvider();

}  // namespace text
}  // namespace pf
