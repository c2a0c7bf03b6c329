#pragma once
// Looks shared by several parts of the catalogue: button palettes, pieces and
// specials (also in the help pictures and the colour-changer icon), stars,
// arrows, icons and white symbols.
#include <array>
#include <string>
#include <string_view>

#include "platform/art_canvas.h"
#include "platform/art_gloss.h"

namespace content::sprites {

using pf::art::kit::Box;
using pf::art::kit::Canvas;
using pf::art::kit::Colour;
using pf::art::kit::Gloss;
using pf::art::kit::Placement;
using pf::art::kit::Point;

struct Pal {
    const char* name;
    unsigned light, base, dark, rim;
};
extern const std::array<Pal, 8> kButtonPals;  // green, blue, orange, red, purple, yellow, pink, grey
Gloss glossOf(const Pal& p);
const Pal& pal(std::string_view n);  // by name; green for an unknown name

struct PieceColor {
    Colour light, base, dark, rim;
};
const PieceColor& pieceColor(int slot);
float pieceShape(int slot, Point q);  // unit-cell local coordinates
void drawPiece(Canvas& c, int slot, Placement xf);
void drawSpecial(Canvas& c, int slot, const std::string& kind, Placement xf);  // "row", "col", "bomb", "wave"
void drawColorBomb(Canvas& c, Placement xf);
void drawStar(Canvas& c, Placement xf, bool lit);
void drawArrow(Canvas& c, Point from, Point to, float width, Colour color);

// The names of every icon symbol.
extern const char* const kSymbols[42];
void drawIcon(Canvas& c, std::string_view n, Placement xf);
// A symbol in one colour with a soft shadow (icons on buttons).
void drawSymbol(Canvas& c, std::string_view n, Placement xf, Colour col);

}  // namespace content::sprites
