#pragma once
// Internal to the art module: the catalogue the drawing files fill, and the
// shared looks (glossy shapes, pieces) that several sprites reuse.
#include <functional>
#include <map>
#include <string>

#include "platform/art_canvas.h"

namespace pf::art {

struct Entry {
    Vec2 size{1, 1};
    std::function<void(kit::Canvas&)> draw;
};
using Catalog = std::map<std::string, Entry, std::less<>>;

void addBoardSprites(Catalog& cat);
void addUiSprites(Catalog& cat);

namespace kit {

struct Gloss {
    C light, base, dark, rim;
    float rimWidth = 0.035f;
    float shadow = 0.3f;  // alpha of the drop shadow, 0 for none
    float shadowOffset = 0.04f;
    float highlight = 0.55f;  // alpha of the top gloss
    bool sparkle = true;
};

// A glossy filled shape: drop shadow, dark rim, vertical gradient body, bounce
// light at the bottom, gloss at the top. bb is the shape's extent.
template <class Sdf>
void glossy(Canvas& c, Sdf shape, Box bb, const Gloss& g) {
    float w = bb.x1 - bb.x0, h = bb.y1 - bb.y0, ext = std::max(w, h);
    Box grown{bb.x0 - 0.1f * ext, bb.y0 - 0.12f * ext, bb.x1 + 0.1f * ext, bb.y1 + 0.05f * ext};
    if (g.shadow > 0) {
        float off = g.shadowOffset * ext;
        c.fillSolid(
            [&](P p) {
                return shape(P{p.x, p.y + off});
            },
            C{0.1f, 0.05f, 0.2f, g.shadow}, 0.05f * ext, grown);
    }
    c.fillSolid(shape, g.rim, 0, grown);
    float rw = g.rimWidth * ext;
    auto body = [&](P p) { return shape(p) + rw; };
    float top = bb.y1, bot = bb.y0;
    c.fill(
        body,
        [&](P p) {
            float t = (top - p.y) / std::max(1e-6f, top - bot);
            return t < 0.5f ? mix(g.light, g.base, t * 2)
                            : mix(g.base, mix(g.base, g.dark, 0.55f), (t - 0.5f) * 2);
        },
        0, grown);
    float k = 0.07f * ext;
    c.fillSolid(
        [&](P p) {
            return sd::inter(body(p), -body(P{p.x, p.y - k}));
        },
        alpha(lighten(g.base, 0.45f), 0.5f), 0.02f * ext, grown);
    if (g.highlight > 0) {
        P hc{bb.x0 + 0.42f * w, bb.y1 - 0.27f * h};
        float rx = 0.3f * w, ry = 0.16f * h;
        c.fill([&](P p) { return sd::inter(sd::ellipse(p, hc, rx, ry), body(p) + 0.03f * ext); },
               [&](P p) {
                   float t = std::clamp((hc.y + ry - p.y) / (2 * ry), 0.f, 1.f);
                   return C{1, 1, 1, g.highlight * (1 - 0.85f * t)};
               },
               0.01f * ext, grown);
    }
    if (g.sparkle) {
        P s{bb.x0 + 0.27f * w, bb.y1 - 0.25f * h};
        float r = 0.075f * ext;
        auto spark = starPts(4, r, r * 0.28f, 90);
        c.fillSolid([&](P p) { return sd::polygon(p - s, spark); }, C{1, 1, 1, 0.95f}, 0, grown);
    }
}

inline Box boxOf(Xf xf, float half = 0.5f) {
    return {xf.at.x - half * xf.s, xf.at.y - half * xf.s, xf.at.x + half * xf.s, xf.at.y + half * xf.s};
}

// Piece looks, shared with the help pictures and the colour-changer icon.
struct PieceColor {
    C light, base, dark, rim;
};
const PieceColor& pieceColor(int slot);
float pieceShape(int slot, P q);  // unit-cell local coordinates
void drawPiece(Canvas& c, int slot, Xf xf);
void drawSpecial(Canvas& c, int slot, const std::string& kind, Xf xf);  // "row", "col", "bomb", "wave"
void drawColorBomb(Canvas& c, Xf xf);
void drawStar(Canvas& c, Xf xf, bool lit);
void drawArrow(Canvas& c, P from, P to, float width, C color);

}  // namespace kit
}  // namespace pf::art
