#pragma once
// The procedural sprite library. There are no picture files: every sprite is
// drawn in code from a named recipe into an RGBA image, at start-up (drawAll) or
// on first use. The game registers its recipes (addRecipe) or ready pictures
// (registerImage). Unknown names get a visible placeholder and one log line.
// Suffixes on any recipe name: "_hover" (lighter), "_pressed" (darker),
// "_disabled" (grey).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/text.h"

namespace pf::art {

namespace kit {
class Canvas;
}
// Draws a sprite into a canvas of its world size (origin at the centre, y up).
using Recipe = std::function<void(kit::Canvas&)>;

// Drawing resolution of small sprites; large ones are capped at kMaxPixels per side.
constexpr float kPixelsPerUnit = 128;
constexpr int kMaxPixels = 768;

bool known(std::string_view name);
// World size at scale 1; unknown names are one unit square.
Vec2 size(std::string_view name);
// The sprite's picture, drawn on first request; unknown names give the placeholder
// (logged once per name).
const Image& image(std::string_view name);
// The picture halved `level` times (box filtered), for drawing it small without
// shimmering; stops halving below 8 pixels. A recipe's levels are kept in the cache too.
const Image& mip(std::string_view name, int level);
// Increases each time a registered picture replaces a sprite (texture caches refresh).
int version(std::string_view name);
// Draws every recipe not drawn yet, on worker threads.
void drawAll();
// Draws the named sprites not drawn yet, their recipes on worker threads.
void drawSome(const std::vector<std::string>& names);
// Makes the named sprites' pictures at these mip levels: a level the cache holds is read
// on worker threads without the whole picture; the others are drawn whole (drawSome).
void drawSomeAt(const std::vector<std::pair<std::string, int>>& wanted);
bool isDrawn(std::string_view name);
// The size in pixels of the sprite's picture, known without drawing it.
std::pair<int, int> pixelSize(std::string_view name);
// Forgets a drawn picture once its texture holds it; drawn again if asked for (recipes only).
void release(std::string_view name);
// Increases whenever a sprite's look changes (a recipe or picture replaced).
int changes();
// Every recipe name (suffix variants excluded).
std::vector<std::string> names();
// Adds or replaces a named recipe, `worldSize` world units at scale 1; drawn on first use.
void addRecipe(const std::string& name, Vec2 worldSize, Recipe draw);
// Adds or replaces a sprite with a picture (a downloaded image, say).
void registerImage(const std::string& name, Image img, Vec2 worldSize);
// Keeps drawn pictures in files under `dir`, read back in place of drawing them again.
// A file is used only when it holds the same sprite at the same size, written under the
// same `version` (which the game changes with its drawing code) and the same font;
// anything else (missing, short, foreign, another version) is drawn and written again.
// Files are written whole under a temporary name and renamed into place; a directory
// that cannot be written only costs the drawing (one log line). An empty dir turns it off.
void useCache(const std::string& dir, const std::string& version);
// $XDG_CACHE_HOME/<app>, else ~/.cache/<app>; "" when neither is known.
std::string defaultCacheDir(std::string_view app);
// Installs the sprite size provider of the renderers.
void install();
// Forgets drawn pictures (tests).
void clearCache();

}  // namespace pf::art
