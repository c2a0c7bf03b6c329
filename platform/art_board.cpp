// Board sprites: pieces, specials, floors, blockers and the board frame.
#include <array>

#include "platform/art_draw.h"

namespace pf::art {
namespace kit {
namespace {

// Outline tables for pieceShape, in unit-cell coordinates. They are function-local statics because
// pieceShape runs for many points of a picture: the vector is built on the first call, and the
// language guarantees one initialisation even when recipes run on several worker threads.
const std::vector<P>& trianglePts() {
    static const std::vector<P> v{{0, 0.36f}, {-0.37f, -0.29f}, {0.37f, -0.29f}};
    return v;
}
const std::vector<P>& diamondPts() {
    static const std::vector<P> v{{0, 0.42f}, {0.33f, 0}, {0, -0.42f}, {-0.33f, 0}};
    return v;
}
// First corner at 90 degrees, so this hexagon stands on a point; drawHexFloor starts at 0 degrees
// and gets a flat top instead.
const std::vector<P>& hexPts() {
    static const std::vector<P> v = ngon(6, 0.38f, 90);
    return v;
}
const std::vector<P>& starShapePts() {
    static const std::vector<P> v = starPts(5, 0.44f, 0.22f, 90);
    return v;
}
const std::vector<P>& heartShapePts() {
    static const std::vector<P> v = heartPts(0.43f);
    return v;
}
const std::vector<P>& pentaPts() {
    static const std::vector<P> v = ngon(5, 0.39f, 90);
    return v;
}

}  // namespace

// Slots outside 0..8 are clamped, not rejected: -1 gives red and 12 gives white. pieceShape and
// shapeBox clamp in the same way, so colour, outline and bounds agree for a bad slot too.
const PieceColor& pieceColor(int slot) {
    static const std::array<PieceColor, 9> colors{{
        {hex(0xFF8A80), hex(0xE8353B), hex(0x9E1219), hex(0x7A0E14)},  // red
        {hex(0xFFC47A), hex(0xFF8A1C), hex(0xC4520A), hex(0x8F3A06)},  // orange
        {hex(0xFFF59A), hex(0xFFD21F), hex(0xD49A00), hex(0x9A6C00)},  // yellow
        {hex(0xA8F08F), hex(0x3DC24F), hex(0x1B8731), hex(0x115F22)},  // green
        {hex(0x8CC8FF), hex(0x2E7FF0), hex(0x1748AD), hex(0x0F327C)},  // blue
        {hex(0xDDA8FF), hex(0x9C4DE6), hex(0x5F22A6), hex(0x451779)},  // purple
        {hex(0xFFB3D8), hex(0xFF5AA7), hex(0xC82A78), hex(0x921A56)},  // pink
        {hex(0xA6F7FF), hex(0x1FCFE0), hex(0x0C8FA6), hex(0x086577)},  // cyan
        {hex(0xFFFFFF), hex(0xEEF0F7), hex(0xA5ADC4), hex(0x6C7591)},  // white
    }};
    return colors[static_cast<size_t>(std::clamp(slot, 0, 8))];
}

// Signed distance from q to the outline of the slot's piece, negative inside, in the piece's own
// unit cell. Callers first map canvas points with Xf::local and then multiply the result by the
// scale. Subtracting a constant pushes the outline outward and rounds its corners: the diamond's
// top corner at 0.42 reaches 0.42 + 0.045 = 0.465. Changing a shape or its rounding means checking
// its entry in shapeBox.
float pieceShape(int slot, P q) {
    switch (std::clamp(slot, 0, 8)) {
        case 0:
            return sd::circle(q, {0, 0}, 0.39f);
        case 1:
            return sd::box(q, {0, 0}, 0.35f, 0.35f, 0.11f);
        case 2:
            // The sample point is lowered by 0.02, which raises the triangle by 0.02. Its tip ends
            // near 0.36 + 0.02 + 0.065 = 0.445 and its base near -0.29 + 0.02 - 0.065 = -0.335.
            return sd::polygon(q - P{0, 0.02f}, trianglePts()) - 0.065f;
        case 3:
            return sd::polygon(q, diamondPts()) - 0.045f;
        case 4:
            return sd::polygon(q, hexPts()) - 0.04f;
        case 5:
            return sd::polygon(q, starShapePts()) - 0.035f;
        case 6:
            return sd::polygon(q, heartShapePts());
        // A drop: a ball and a pointed triangle joined by a smooth minimum, so the sides flow into
        // each other over about 0.08 instead of meeting in a crease.
        case 7: {
            float ball = sd::circle(q, {0, -0.1f}, 0.3f);
            static const std::vector<P> tip{{0, 0.45f}, {-0.26f, -0.02f}, {0.26f, -0.02f}};
            return sd::smin(ball, sd::polygon(q, tip) - 0.02f, 0.08f);
        }
        default:
            return sd::polygon(q, pentaPts()) - 0.05f;
    }
}

namespace {
// Bounds of the pieceShape outlines in the unit cell, handed to glossy through placeBox. They are
// kept by hand next to the shapes: the diamond reaches 0.465 up and 0.375 sideways, hence 0.47 and
// 0.38. Slots 0, 1, 4 and 8 share the default box.
Box shapeBox(int slot) {
    switch (std::clamp(slot, 0, 8)) {
        case 2:
            return {-0.44f, -0.34f, 0.44f, 0.44f};
        case 3:
            return {-0.38f, -0.47f, 0.38f, 0.47f};
        case 5:
            return {-0.44f, -0.38f, 0.44f, 0.47f};
        case 6:
            return {-0.43f, -0.36f, 0.43f, 0.38f};
        case 7:
            return {-0.31f, -0.41f, 0.31f, 0.47f};
        default:
            return {-0.4f, -0.4f, 0.4f, 0.42f};
    }
}
// Moves a unit-cell box onto the canvas by scaling first and shifting second; only position and
// scale are applied. With a scale of 0.82 at (0, -0.02), a lower edge of -0.47 becomes -0.02 -
// 0.3854 = -0.4054.
Box placeBox(Box b, Xf xf) {
    return {xf.at.x + b.x0 * xf.s, xf.at.y + b.y0 * xf.s, xf.at.x + b.x1 * xf.s, xf.at.y + b.y1 * xf.s};
}
Gloss pieceGloss(int slot) {
    const PieceColor& pc = pieceColor(slot);
    Gloss g{pc.light, pc.base, pc.dark, pc.rim};
    g.rimWidth = 0.04f;
    return g;
}
}  // namespace

void drawPiece(Canvas& c, int slot, Xf xf) {
    // Distances shrink along with the coordinates, so the value measured in the piece's own space
    // is multiplied by the scale to be in canvas units again. Without that, edge widths would
    // change with the size of the piece.
    auto shape = [&](P p) { return pieceShape(slot, xf.local(p)) * xf.s; };
    glossy(c, shape, placeBox(shapeBox(slot), xf), pieceGloss(slot));
}

// Draws a piece with the mark of its kind. "bomb" builds its own picture and returns early; "row",
// "col" and "wave" paint over the normal piece; any other kind leaves the plain piece, without an
// error. Later fills cover earlier ones, so the order of the calls is the layering.
void drawSpecial(Canvas& c, int slot, const std::string& kind, Xf xf) {
    const PieceColor& pc = pieceColor(slot);
    // The piece pulled in by 0.06 of a cell. Stripes and spiral are intersected with it so that
    // they stop short of the piece's edge.
    auto body = [&](P p) { return pieceShape(slot, xf.local(p)) * xf.s + 0.06f * xf.s; };
    Box bb = boxOf(xf);
    if (kind == "bomb") {
        // Wrapper ends behind a smaller piece, a crossing ribbon and a lit fuse.
        static const std::vector<P> ear{{-0.47f, 0.2f}, {-0.47f, -0.2f}, {-0.18f, 0}};
        // One triangle serves both ends: the right ear is the left one sampled at -x. The 0.025
        // taken off widens the outline for the dark border.
        auto ears = [&](P p) {
            P q = xf.local(p);
            return sd::uni(sd::polygon(q, ear), sd::polygon(P{-q.x, q.y}, ear)) * xf.s - 0.025f * xf.s;
        };
        c.fillSolid(ears, pc.rim, 0, bb);
        // Adding the 0.025 back gives the bare triangles, which leaves a rim-coloured border of
        // that width. The blend is 0.4 / -0.4 + 1 = 0 at y = 0.2 (light) and 1 at y = -0.2 (base).
        c.fill([&](P p) { return ears(p) + 0.025f * xf.s; },
               [&](P p) { return mix(pc.light, pc.base, (xf.local(p).y + 0.2f) / -0.4f + 1); }, 0, bb);
        // The piece shrinks to 82 percent to make room for the ears and is drawn after them,
        // covering their inner tips.
        Xf inner = xf.then(Xf{{0, -0.02f}, 0.82f});
        drawPiece(c, slot, inner);
        auto ib = [&](P p) { return pieceShape(slot, inner.local(p)) * inner.s + 0.05f * inner.s; };
        // Two diagonal ribbons that cross at (0, -0.02), the centre of the smaller piece. The
        // division by 1.414, the length of the normal (1, 1), turns the line equation into a true
        // distance, so 0.045 is half the ribbon's width. The intersection with ib cuts the ends
        // off inside the piece.
        for (float sgn : {-1.f, 1.f}) {
            auto band = [&, sgn](P p) {
                P q = xf.local(p);
                return sd::inter(std::fabs(q.x * sgn + q.y + 0.02f) / 1.414f * xf.s - 0.045f * xf.s, ib(p));
            };
            c.fillSolid(band, C{1, 1, 1, 0.6f}, 0, bb);
        }
        P fuse = xf.at + P{0.2f, 0.3f} * xf.s;
        c.fillSolid(
            [&](P p) {
                return sd::segment(p, xf.at + P{0.08f, 0.2f} * xf.s, fuse, 0.025f * xf.s);
            },
            hex(0x4A3020), 0, bb);
        // Glow around the fuse's tip: t runs from 0 at the centre to 1 at a radius of 0.15,
        // turning the colour from yellow to orange while its opacity falls from 0.85 to 0.
        c.fill([&](P p) { return sd::circle(p, fuse, 0.15f * xf.s); },
               [&](P p) {
                   float t = len(p - fuse) / (0.15f * xf.s);
                   return C{1, 0.75f - 0.3f * t, 0.2f, 0.85f * (1 - t)};
               },
               0.02f * xf.s, bb);
        auto spark = starPts(4, 0.09f * xf.s, 0.025f * xf.s, 45);
        c.fillSolid([&](P p) { return sd::polygon(p - fuse, spark); }, C{1, 1, 0.9f, 1}, 0, bb);
        // The full-size piece below would cover the bomb's picture.
        return;
    }
    drawPiece(c, slot, xf);
    if (kind == "row" || kind == "col") {
        bool row = kind == "row";
        // Distance to the nearest of three stripes at -0.15, 0 and 0.15, each 0.068 wide, measured
        // along y for a row and along x for a column. The shift moves all three together so that
        // the shadow and the white pass share one formula.
        auto stripes = [&](P p, float shift) {
            P q = xf.local(p);
            float v = (row ? q.y : q.x) - shift;
            float d = 1e9f;
            for (float k : {-0.15f, 0.f, 0.15f}) d = std::min(d, std::fabs(v - k) - 0.034f);
            return sd::inter(d * xf.s, body(p));
        };
        // Shadow pass, painted first: it lies 0.022 below the white stripes of a row and 0.022 to
        // the right of those of a column.
        c.fillSolid([&](P p) { return stripes(p, row ? -0.022f : 0.022f); }, alpha(pc.rim, 0.45f), 0.005f,
                    bb);
        c.fill([&](P p) { return stripes(p, 0); },
               [&](P p) {
                   P q = xf.local(p);
                   return C{1, 1, 1, 0.92f - 0.25f * std::fabs(row ? q.x : q.y)};
               },
               0, bb);
    } else if (kind == "wave") {
        // Sixty short segments winding outward for 1.6 turns (3.2 pi) while the radius grows from
        // 0.03 to 0.30. The points are already in canvas units, so the fills below sample them
        // with p itself and not with its local form.
        std::vector<P> spiral;
        for (int i = 0; i <= 60; ++i) {
            float t = static_cast<float>(i) / 60.f, a = t * 3.2f * kPi;
            float r = 0.03f + 0.27f * t;
            spiral.push_back(xf.at + P{r * std::cos(a), r * std::sin(a)} * xf.s);
        }
        c.fillSolid(
            [&](P p) {
                // Sampling 0.02 higher puts the shadow 0.02 lower than the white spiral.
                return sd::inter(sd::polyline(p + P{0, 0.02f * xf.s}, spiral, 0.04f * xf.s), body(p));
            },
            alpha(pc.rim, 0.5f), 0.005f, bb);
        c.fillSolid([&](P p) { return sd::inter(sd::polyline(p, spiral, 0.035f * xf.s), body(p)); },
                    C{1, 1, 1, 0.9f}, 0, bb);
    }
}

// A dark ball with coloured dots. The highlight built into glossy is switched off because it would
// end up beneath the dots; the reflection at the end is painted last and lies over them.
void drawColorBomb(Canvas& c, Xf xf) {
    auto shape = [&](P p) { return sd::circle(xf.local(p), {0, 0}, 0.41f) * xf.s; };
    Gloss g{hex(0x6A5C8F), hex(0x2E2546), hex(0x120C1E), hex(0x07040D)};
    g.rimWidth = 0.035f;
    g.sparkle = false;
    g.highlight = 0;
    Box bb = boxOf(xf);
    glossy(c, shape, {bb.x0 + 0.09f * xf.s, bb.y0 + 0.09f * xf.s, bb.x1 - 0.09f * xf.s, bb.y1 - 0.09f * xf.s},
           g);
    // Dots are set by the golden angle, 2.39996 radians, and the square root spreads them evenly
    // over the area instead of crowding the centre. The distance runs from about 0.064 for i = 0
    // to 0.295 for i = 12. With its dark edge the farthest-reaching dot (i = 11) ends near 0.362,
    // inside the ball's 0.41.
    for (int i = 0; i < 13; ++i) {
        float a = static_cast<float>(i) * 2.39996f,
              r = 0.3f * std::sqrt((static_cast<float>(i) + 0.6f) / 13.f);
        P d = xf.at + P{r * std::cos(a), r * std::sin(a)} * xf.s;
        // Modulo 8 leaves out slot 8, white; the last five dots repeat the first five colours.
        const PieceColor& pc = pieceColor(i % 8);
        // Three sizes in turn: 0.045, 0.057 and 0.069 of a cell.
        float dr = (0.045f + 0.012f * static_cast<float>(i % 3)) * xf.s;
        c.fillSolid([&](P p) { return sd::circle(p, d, dr + 0.01f * xf.s); }, C{0, 0, 0, 0.5f}, 0, bb);
        c.fill([&](P p) { return sd::circle(p, d, dr); },
               [&](P p) { return mix(pc.light, pc.base, (d.y + dr - p.y) / (2 * dr)); }, 0, bb);
        c.fillSolid(
            [&](P p) {
                return sd::circle(p, d + P{-0.3f, 0.3f} * dr, 0.35f * dr);
            },
            C{1, 1, 1, 0.85f}, 0, bb);
    }
    P hc = xf.at + P{-0.12f, 0.2f} * xf.s;
    c.fill(
        [&](P p) { return sd::ellipse(p, hc, 0.2f * xf.s, 0.1f * xf.s); },
        [&](P p) {
            // Opacity falls from 0.45 at the top of the ellipse to 0 at its bottom. The clamp
            // keeps points just outside, which the soft edge may sample, within that range.
            return C{1, 1, 1, 0.45f * (1 - std::clamp((hc.y + 0.1f * xf.s - p.y) / (0.2f * xf.s), 0.f, 1.f))};
        },
        0.01f, bb);
}

void drawStar(Canvas& c, Xf xf, bool lit) {
    static const std::vector<P> pts = starPts(5, 0.47f, 0.22f, 90);
    // The rounding of 0.03 is taken off before scaling, so it grows and shrinks with the star. The
    // top point reaches 0.47 + 0.03 = 0.5, the upper limit of the box given to glossy.
    auto shape = [&](P p) { return (sd::polygon(xf.local(p), pts) - 0.03f) * xf.s; };
    Gloss g = lit ? Gloss{hex(0xFFF6A0), hex(0xFFC928), hex(0xE58A00), hex(0x9A5200)}
                  : Gloss{hex(0x9A95B8), hex(0x6B6590), hex(0x4A4468), hex(0x2E2A45)};
    if (!lit) {
        g.highlight = 0.25f;
        g.sparkle = false;
    }
    glossy(c, shape,
           Box{xf.at.x - 0.47f * xf.s, xf.at.y - 0.4f * xf.s, xf.at.x + 0.47f * xf.s, xf.at.y + 0.5f * xf.s},
           g);
}

// Draws an arrow whose proportions all follow the width w: a head 2.2 w long and 3.2 w across at
// its base, on a shaft that ends where the head begins. For the portals, w = 0.07 and a length of
// 0.26 give a head of 0.154 and a shaft of 0.106. Rounding carries the tip 0.15 w beyond `to`.
void drawArrow(Canvas& c, P from, P to, float w, C color) {
    P d = to - from;
    float l = len(d);
    // A zero-length arrow has no direction, and the next line would divide by zero.
    if (l <= 0) return;
    P u = d * (1 / l), n{-u.y, u.x};
    P headBase = to - u * (w * 2.2f);
    std::vector<P> head{to, headBase + n * (w * 1.6f), headBase - n * (w * 1.6f)};
    auto shape = [&](P p) {
        return sd::uni(sd::segment(p, from, headBase, w * 0.5f), sd::polygon(p, head) - w * 0.15f);
    };
    // Painted from back to front: a soft shadow 0.35 w lower, a darker outline 0.18 w wider, then
    // the arrow itself.
    c.fillSolid([&](P p) { return shape(P{p.x, p.y + w * 0.35f}); }, C{0.1f, 0.05f, 0.2f, 0.35f}, w * 0.3f);
    c.fillSolid([&](P p) { return shape(p) - w * 0.18f; }, darken(color, 0.45f));
    c.fillSolid(shape, color);
}

}  // namespace kit

using namespace kit;

namespace {

void drawFloor(Canvas& c, C col) {
    // A half-width of 0.485 leaves 0.015 free on each side, so two neighbouring tiles show a gap
    // of 0.03.
    auto tile = [](P p) { return sd::box(p, {0, 0}, 0.485f, 0.485f, 0.09f); };
    c.fill(tile, [&](P p) { return mix(lighten(col, 0.15f), col, 0.5f - p.y); });
    c.fillSolid(
        [&](P p) {
            // What remains of the inset tile once a copy raised by 0.03 is cut away: a thin light
            // line along the lower edge. The inset tile starts at y = -0.465 and the copy at
            // -0.435, so the line is 0.03 high.
            return sd::inter(tile(p) + 0.02f, -(tile(P{p.x, p.y - 0.03f}) + 0.02f));
        },
        C{1, 1, 1, 0.18f}, 0.01f);
}

void drawHexFloor(Canvas& c, C col) {
    // Corners point left and right and reach 0.47 + 0.02 = 0.49; the flat sides lie at about 0.407
    // + 0.02 = 0.427 above and below the centre.
    static const std::vector<P> hexv = ngon(6, 0.47f, 0);  // flat top: columns sit half a cell apart
    auto tile = [](P p) { return sd::polygon(p, hexv) - 0.02f; };
    c.fill(tile, [&](P p) { return mix(lighten(col, 0.15f), col, 0.5f - p.y); });
    c.fillSolid(
        [&](P p) {
            return sd::inter(tile(p) + 0.02f, -(tile(P{p.x, p.y - 0.03f}) + 0.02f));
        },
        C{1, 1, 1, 0.18f}, 0.01f);
}

// A larger d means thicker frost: the pane gets more opaque (0.42, 0.57, 0.72 at mid-height for d
// = 0, 1, 2) and gains one more inner line and one more flake per step.
void drawFrost(Canvas& c, int d) {
    auto pane = [](P p) { return sd::box(p, {0, 0}, 0.47f, 0.47f, 0.12f); };
    c.fill(pane, [&](P p) {
        return C{0.78f + 0.1f * p.y, 0.93f, 1.0f, 0.42f + 0.15f * static_cast<float>(d) + 0.1f * p.y};
    });
    for (int k = 0; k <= d; ++k) {
        float in = 0.04f + 0.075f * static_cast<float>(k);
        // The absolute value turns the filled pane into a line along its edge, 0.028 wide and `in`
        // inside it. For d = 2 the lines lie 0.04, 0.115 and 0.19 from the edge.
        c.fillSolid([&](P p) { return std::fabs(pane(p) + in) - 0.014f; }, C{1, 1, 1, 0.75f});
    }
    for (float off : {-0.25f, 0.12f}) {
        c.fillSolid(
            [&](P p) { return sd::inter(std::fabs(p.x + p.y - off) / 1.414f - 0.03f, pane(p) + 0.05f); },
            C{1, 1, 1, 0.35f});
    }
    const P flakes[] = {{-0.27f, 0.27f}, {0.28f, -0.26f}, {0.27f, 0.28f}};
    // The limit of 2 keeps the index within the three flakes for a larger d.
    for (int k = 0; k <= std::min(d, 2); ++k) {
        P f = flakes[k];
        float r = 0.085f;
        c.fillSolid(
            [&](P p) {
                float dd = 1e9f;
                // Three strokes through the centre at 0, 60 and 120 degrees make six arms.
                for (int a = 0; a < 3; ++a) {
                    P u = rot(P{r, 0}, 60.f * static_cast<float>(a));
                    dd = std::min(dd, sd::segment(p, f - u, f + u, 0.014f));
                }
                return dd;
            },
            C{1, 1, 1, 0.95f});
    }
}

// Draws one link of a chain running at `angle` degrees. A flat link is a short bar, as if seen
// from its edge; the other kind is an oval outline. drawLock alternates the two so that they look
// threaded through each other.
void chainLink(Canvas& c, P at, float angle, bool flat) {
    auto link = [&](P p) {
        // Turning the point back by the angle lets both link shapes be written as if the chain
        // were horizontal.
        P q = rot(p - at, -angle);
        if (flat) return sd::segment(q, {-0.06f, 0}, {0.06f, 0}, 0.03f);
        return std::fabs(sd::ellipse(q, {0, 0}, 0.095f, 0.058f)) - 0.022f;
    };
    c.fillSolid([&](P p) { return link(p) - 0.012f; }, hex(0x2F3440));
    // The shading uses the unrotated height, so light comes from above on a chain of any angle.
    c.fill(link, [&](P p) { return mix(hex(0xF2F5FA), hex(0x7E8796), (at.y + 0.08f - p.y) / 0.16f); });
}

void drawLock(Canvas& c, int d) {
    // One chain for d = 0, a crossing second one from d = 1 and a horizontal third from d = 2.
    std::vector<float> angles{45};
    if (d >= 1) angles.push_back(-45);
    if (d >= 2) angles.push_back(0);
    for (float a : angles) {
        P u = rot(P{1, 0}, a);
        // Nine links spaced 0.115 apart reach 0.46 to either side of the centre. An oval link
        // extends 0.117 from its middle and a flat one 0.09, so neighbours overlap and the chain
        // has no gaps.
        for (int i = -4; i <= 4; ++i) chainLink(c, u * (0.115f * static_cast<float>(i)), a, (i & 1) != 0);
    }
    // Padlock.
    c.fillSolid(
        [](P p) {
            // Intersecting with -p.y keeps the upper half of the ring as the shackle. Its cut ends
            // at y = 0 are hidden by the lock's body, which is drawn later and reaches up to
            // 0.015.
            return sd::inter(sd::ring(p, {0, 0.02f}, 0.085f, 0.026f), -(p.y - 0.0f));
        },
        hex(0x6E7684));
    c.fillSolid(
        [](P p) {
            // The same ring 0.01 thinner on both sides, so the darker one stays visible as an
            // outline.
            return sd::inter(sd::ring(p, {0, 0.02f}, 0.085f, 0.016f), -(p.y - 0.0f));
        },
        hex(0xD5DAE2));
    auto body = [](P p) { return sd::box(p, {0, -0.09f}, 0.135f, 0.105f, 0.035f); };
    Gloss g{hex(0xFFE98A), hex(0xF5B82E), hex(0xC07A0A), hex(0x7A4A05)};
    g.sparkle = false;
    g.shadow = 0.35f;
    glossy(c, body, Box{-0.135f, -0.195f, 0.135f, 0.015f}, g);
    c.fillSolid(
        [](P p) {
            return sd::uni(sd::circle(p, {0, -0.07f}, 0.028f), sd::box(p, {0, -0.115f}, 0.012f, 0.04f));
        },
        hex(0x4A2D05));
}

// Here a larger d means a sounder rock: d = 3 has no cracks and d = 0 has all three. Cracks are
// taken in list order, so a step down adds one and keeps those already there.
void drawRock(Canvas& c, int d) {
    static const std::vector<P> outline{{-0.34f, 0.43f}, {0.12f, 0.46f},   {0.42f, 0.33f},   {0.46f, -0.05f},
                                        {0.38f, -0.42f}, {-0.05f, -0.46f}, {-0.41f, -0.38f}, {-0.46f, 0.02f}};
    auto shape = [](P p) { return sd::polygon(p, outline) - 0.03f; };
    Gloss g{hex(0xC9CED6), hex(0x8C939E), hex(0x555B66), hex(0x33373F)};
    g.sparkle = false;
    g.highlight = 0.3f;
    glossy(c, shape, Box{-0.48f, -0.48f, 0.48f, 0.48f}, g);
    const P dots[] = {{-0.2f, -0.15f}, {0.18f, 0.1f},  {0.05f, -0.28f},
                      {-0.25f, 0.2f},  {0.28f, -0.2f}, {0.0f, 0.05f}};
    for (P s : dots) c.fillSolid([&](P p) { return sd::circle(p, s, 0.028f); }, alpha(hex(0x4A4F58), 0.5f));
    static const std::vector<std::vector<P>> cracks{
        {{-0.05f, 0.45f}, {0.0f, 0.2f}, {-0.12f, 0.02f}, {-0.05f, -0.2f}},
        {{0.44f, 0.05f}, {0.2f, -0.02f}, {0.08f, -0.18f}, {0.12f, -0.44f}},
        {{-0.45f, -0.05f}, {-0.22f, -0.1f}, {-0.12f, 0.02f}, {-0.28f, 0.3f}},
    };
    int n = std::clamp(3 - d, 0, 3);
    for (int k = 0; k < n; ++k) {
        const auto& cr = cracks[static_cast<size_t>(k)];
        c.fillSolid(
            [&](P p) {
                // A pale copy of the crack, shifted 0.012 right and down and drawn before the dark
                // one, shows as a lit edge beside it. The intersection with the rock stops cracks
                // at its outline, where they begin or end.
                return sd::inter(sd::polyline(P{p.x - 0.012f, p.y + 0.012f}, cr, 0.012f), shape(p));
            },
            C{1, 1, 1, 0.35f});
        c.fillSolid([&](P p) { return sd::inter(sd::polyline(p, cr, 0.016f), shape(p)); }, hex(0x23262C));
    }
}

void drawGlass(Canvas& c, int d) {
    auto pane = [](P p) { return sd::box(p, {0, 0}, 0.475f, 0.475f, 0.07f); };
    // Opacity at the top grows with d: 0.28, 0.44, 0.60. The bottom is 0.1 denser.
    float a = 0.28f + 0.16f * static_cast<float>(d);
    c.fill(pane, [&](P p) {
        return mix(C{0.55f, 0.5f, 0.95f, a}, C{0.35f, 0.25f, 0.75f, a + 0.1f}, 0.5f - p.y);
    });
    // One frame line for d = 0 and one more per step, at 0.03, 0.09 and 0.15 from the edge.
    for (int k = 0; k <= d; ++k)
        c.fillSolid([&](P p) { return std::fabs(pane(p) + 0.03f + 0.06f * static_cast<float>(k)) - 0.012f; },
                    C{0.95f, 0.93f, 1, 0.7f});
    for (auto [off, wdt] : {std::pair{0.18f, 0.06f}, std::pair{0.38f, 0.025f}})
        c.fillSolid(
            [&](P p) { return sd::inter(std::fabs(p.x - p.y + off) / 1.414f - wdt, pane(p) + 0.04f); },
            C{1, 1, 1, 0.4f});
}

// Paints the bear from back to front: ears, head, muzzle, nose, eyes and cheeks, then d rings and
// a pale bubble over it. With d = 0 the bear is bare.
void drawBear(Canvas& c, int d) {
    C fur0 = hex(0xC8925A), fur1 = hex(0x7C4F26);
    // Ears and head share this gradient, measured over the whole cell from y = 0.3 down to -0.35,
    // so the fur shades continuously where they meet.
    auto furPaint = [&](P p) { return mix(fur0, fur1, (0.3f - p.y) / 0.65f); };
    for (float sx : {-1.f, 1.f}) {
        P e{0.23f * sx, 0.22f};
        c.fillSolid([&](P p) { return sd::circle(p, e, 0.125f); }, hex(0x4A2D12));
        c.fill([&](P p) { return sd::circle(p, e, 0.105f); }, furPaint);
        c.fillSolid([&](P p) { return sd::circle(p, e, 0.055f); }, hex(0xF2A7A0));
    }
    c.fillSolid([](P p) { return sd::circle(p, {0, -0.04f}, 0.32f); }, hex(0x4A2D12));
    c.fill([](P p) { return sd::circle(p, {0, -0.04f}, 0.3f); }, furPaint);
    c.fillSolid([](P p) { return sd::ellipse(p, {0, -0.13f}, 0.15f, 0.11f); }, hex(0xF1D7B0));
    c.fillSolid([](P p) { return sd::ellipse(p, {0, -0.09f}, 0.06f, 0.04f); }, hex(0x2A1A0C));
    c.fillSolid([](P p) { return sd::segment(p, {0, -0.12f}, {0, -0.17f}, 0.01f); }, hex(0x2A1A0C));
    for (float sx : {-1.f, 1.f}) {
        P e{0.11f * sx, 0.04f};
        c.fillSolid([&](P p) { return sd::circle(p, e, 0.04f); }, hex(0x1A1008));
        // The glint is offset to the same side in both eyes, not mirrored, so they seem lit by one
        // light.
        c.fillSolid([&](P p) { return sd::circle(p, e + P{0.012f, 0.014f}, 0.013f); }, C{1, 1, 1, 1});
        c.fillSolid(
            [&](P p) {
                return sd::circle(p, {0.19f * sx, -0.1f}, 0.045f);
            },
            C{1, 0.45f, 0.5f, 0.45f}, 0.02f);
    }
    for (int k = 0; k < d; ++k) {
        float r = 0.42f + 0.035f * static_cast<float>(k);
        c.fillSolid([&](P p) { return sd::ring(p, {0, 0}, r, 0.014f); }, C{0.75f, 0.92f, 1, 0.85f});
    }
    if (d > 0) {
        c.fillSolid([](P p) { return sd::circle(p, {0, 0}, 0.41f); }, C{0.7f, 0.9f, 1, 0.12f});
        c.fillSolid(
            [](P p) {
                // Keeps the ring only where x + y < 0.35, which opens it at the upper right.
                return sd::inter(sd::ring(p, {0, 0}, 0.36f, 0.025f), p.x + p.y - 0.35f);
            },
            C{1, 1, 1, 0.7f});
    }
}

// Entry and exit differ in colour, in the turning direction of the swirl and in the arrow's
// height; the arrow points down in both.
void drawPortal(Canvas& c, bool entry) {
    C a = entry ? hex(0x35E0A0) : hex(0xFFA53A), b = entry ? hex(0x0E7E6A) : hex(0xC2460A);
    c.fill(
        [](P p) {
            return sd::ellipse(p, {0, 0}, 0.44f, 0.44f);
        },
        [&](P p) {
            // Almost black in the centre, changing to the portal's dark colour at the radius of
            // 0.44.
            return alpha(mix(b, C{0.05f, 0.02f, 0.1f, 1}, 1 - len(p) / 0.44f), 0.55f);
        });
    for (int arm = 0; arm < 3; ++arm) {
        std::vector<P> sp;
        for (int i = 0; i <= 24; ++i) {
            float t = static_cast<float>(i) / 24.f;
            // Arms start a third of a turn apart and wind 0.8 of a turn outward, counter-clockwise
            // for the entry and clockwise for the exit, while the radius goes from 0.06 to 0.38.
            float ang = (entry ? 1.f : -1.f) * t * 1.6f * kPi + static_cast<float>(arm) * 2.f * kPi / 3.f;
            sp.push_back(P{std::cos(ang), std::sin(ang)} * (0.06f + 0.32f * t));
        }
        c.fillSolid([&](P p) { return sd::polyline(p, sp, 0.03f); }, alpha(a, 0.85f));
    }
    c.fill(
        [](P p) {
            return sd::ring(p, {0, 0}, 0.42f, 0.045f);
        },
        [&](P p) { return mix(lighten(a, 0.4f), b, (0.45f - p.y) / 0.9f); });
    float y0 = entry ? 0.18f : 0.3f;
    drawArrow(c, {0, y0}, {0, y0 - 0.26f}, 0.07f, C{1, 1, 1, 1});
}

// Nine-slice frame: profile across the band, t = 0 at the board side, 1 outside.
C frameProfile(float t) {
    C outer = hex(0xB8336F), main0 = hex(0xFFA8D0), main1 = hex(0xEE5E9F), inner = hex(0xFFE4F1);
    if (t < 0.12f) return inner;
    if (t < 0.86f) return mix(main0, main1, (t - 0.12f) / 0.74f);
    return outer;
}
// `inward` must be a unit vector along one axis, since its sign and length enter the position
// across the band. For frame_t it is (0, -1): at the top, p.y = 0.25 gives t = 0.25 / 0.5 + 0.5 =
// 1, the outer colour, and the bottom gives 0.
void drawFrameEdge(Canvas& c, P inward, float w, float h) {
    // inward points from the outer side towards the board.
    c.fill(
        [&](P p) {
            return sd::box(p, {0, 0}, w / 2, h / 2);
        },
        [&](P p) {
            float along = inward.x != 0 ? p.x * -inward.x : p.y * -inward.y;  // -half..half
            float t = along / (inward.x != 0 ? w : h) + 0.5f;
            return frameProfile(t);
        });
}
// A quarter disc around the board's corner with a radius of 0.5, equal to the thickness of the
// edge sprites. A point 0.25 from the corner gets t = 0.5, just like the middle of an edge, so the
// stripes bend round without a step. Beyond the disc the sprite stays empty.
void drawFrameCorner(Canvas& c, P corner) {  // corner: board corner inside the sprite, in (+-0.25, +-0.25)
    c.fill(
        [&](P p) {
            return sd::inter(sd::circle(p, corner, 0.5f), sd::box(p, {0, 0}, 0.25f, 0.25f));
        },
        [&](P p) { return frameProfile(len(p - corner) / 0.5f); });
}

void drawWholeFrame(Canvas& c, int theme) {
    static const unsigned cols[4][3] = {{0xFFA8D0, 0xEE5E9F, 0xB8336F},
                                        {0x9FD8FF, 0x3F93E8, 0x1D5AA6},
                                        {0xB5F28F, 0x4CB84A, 0x2A7A2C},
                                        {0xD7B0FF, 0x8E55D9, 0x5A2E99}};
    // Masking with 3 wraps other theme numbers into the four rows, so 4 uses row 0 again.
    const unsigned* k = cols[theme & 3];
    auto ring = [](P p) {
        return sd::sub(sd::box(p, {0, 0}, 4.95f, 4.95f, 0.55f), sd::box(p, {0, 0}, 4.55f, 4.55f, 0.2f));
    };
    // The ring is 0.4 wide, between 4.95 and 4.55 from the centre. The lighter band above it
    // covers 4.88 to 4.62 and so leaves 0.07 of the darkest colour on both sides.
    c.fillSolid([&](P p) { return ring(P{p.x, p.y + 0.08f}); }, C{0.1f, 0.05f, 0.2f, 0.35f}, 0.1f);
    c.fillSolid(ring, hex(k[2]));
    c.fill(
        [&](P p) {
            return sd::sub(sd::box(p, {0, 0}, 4.88f, 4.88f, 0.5f), sd::box(p, {0, 0}, 4.62f, 4.62f, 0.25f));
        },
        [&](P p) { return mix(hex(k[0]), hex(k[1]), (4.9f - p.y) / 9.8f); });
    c.fillSolid(
        [&](P p) {
            return std::fabs(sd::box(p, {0, 0}, 4.6f, 4.6f, 0.22f)) - 0.025f;
        },
        C{1, 1, 1, 0.8f});
}

}  // namespace

// Enters the board recipes in the catalog; nothing is drawn here. The recipes run after this
// function has returned, so loop variables are captured by value and the tables they read are
// static. Reusing a name replaces the earlier entry.
void addBoardSprites(Catalog& cat) {
    static const char* kinds[] = {"row", "col", "bomb", "wave"};
    for (int s = 0; s < 9; ++s) {
        std::string base = "piece_" + std::to_string(s);
        cat[base] = {{1, 1}, [s](Canvas& c) { drawPiece(c, s, {}); }};
        // Capturing k copies only a pointer, which stays valid because it points to a string
        // literal. With the plain piece this makes five sprites per slot.
        for (const char* k : kinds)
            cat[base + "_" + k] = {{1, 1}, [s, k](Canvas& c) { drawSpecial(c, s, k, {}); }};
    }
    cat["colorbomb"] = {{1, 1}, [](Canvas& c) { drawColorBomb(c, {}); }};
    // Must stay static: the recipes below read it without capturing it, long after this call has
    // ended.
    static const unsigned chest[3][2] = {{0xB0703A, 0x6E3D17}, {0xD9443C, 0x7E1A16}, {0x3D7FD9, 0x173E80}};
    for (int t = 0; t < 3; ++t) {
        auto draw = [t](Canvas& c) {
            C w0 = hex(chest[t][0]), w1 = hex(chest[t][1]), gold0 = hex(0xFFE98A), gold1 = hex(0xD08A10);
            c.fillSolid(
                [](P p) {
                    return sd::box(p, {0, -0.08f}, 0.43f, 0.3f, 0.06f);
                },
                C{0.1f, 0.05f, 0.2f, 0.3f}, 0.04f, {});
            auto base = [](P p) { return sd::box(p, {0, -0.14f}, 0.4f, 0.22f, 0.05f); };
            c.fillSolid(
                [&](P p) {
                    // Body and lid are joined before being widened by 0.025, so one dark outline
                    // runs around the whole chest and none shows between the parts.
                    return sd::uni(base(p), sd::box(p, {0, 0.18f}, 0.4f, 0.16f, 0.12f)) - 0.025f;
                },
                hex(0x3A1E0A));
            c.fill(base, [&](P p) { return mix(w0, w1, (0.08f - p.y) / 0.44f); });
            c.fill(
                [](P p) {
                    return sd::box(p, {0, 0.18f}, 0.4f, 0.16f, 0.12f);
                },
                [&](P p) { return mix(lighten(w0, 0.25f), w0, (0.34f - p.y) / 0.32f); });
            // This strip covers y = 0.005 to 0.075. Body and lid overlap from 0.02 to 0.08, so it
            // hides most of the joint.
            c.fillSolid([](P p) { return sd::box(p, {0, 0.04f}, 0.42f, 0.035f, 0.015f); }, gold1);
            for (float x : {-0.26f, 0.26f})
                c.fill(
                    [&](P p) {
                        // Straps run from -0.32 to 0.36, standing 0.02 above the lid's top at
                        // 0.34.
                        return sd::box(p, {x, 0.02f}, 0.045f, 0.34f, 0.015f);
                    },
                    [&](P p) { return mix(gold0, gold1, (0.36f - p.y) / 0.7f); });
            c.fill(
                [](P p) {
                    return sd::box(p, {0, 0.0f}, 0.09f, 0.1f, 0.03f);
                },
                [&](P p) { return mix(gold0, gold1, (0.1f - p.y) / 0.2f); });
            c.fillSolid(
                [](P p) {
                    return sd::uni(sd::circle(p, {0, 0.02f}, 0.025f), sd::box(p, {0, -0.03f}, 0.01f, 0.04f));
                },
                hex(0x3A1E0A));
            c.fillSolid([](P p) { return sd::ellipse(p, {-0.2f, 0.27f}, 0.12f, 0.04f); }, C{1, 1, 1, 0.35f});
            auto spark = starPts(4, 0.08f, 0.02f, 90);
            c.fillSolid([&](P p) { return sd::polygon(p - P{0.3f, 0.3f}, spark); }, C{1, 1, 0.85f, 1});
        };
        cat["treasure_" + std::to_string(t)] = {{1, 1}, draw};
    }
    // A plain name is a copy of the numbered entry as it is now, so the numbered one has to be
    // entered first. The same holds for "floor" and "frame_c".
    cat["treasure"] = cat["treasure_0"];

    cat["floor_0"] = {{1, 1}, [](Canvas& c) { drawFloor(c, C{0.93f, 0.94f, 1.0f, 0.66f}); }};
    cat["floor_1"] = {{1, 1}, [](Canvas& c) { drawFloor(c, C{0.82f, 0.85f, 0.98f, 0.66f}); }};
    cat["floor"] = cat["floor_0"];
    cat["floor_hex"] = {{1, 1}, [](Canvas& c) { drawHexFloor(c, C{0.93f, 0.94f, 1.0f, 0.66f}); }};
    cat["floor_hex_1"] = {{1, 1}, [](Canvas& c) { drawHexFloor(c, C{0.82f, 0.85f, 0.98f, 0.66f}); }};
    cat["board_back"] = {
        {1, 1}, [](Canvas& c) {
            // Square corners and the full cell width let the backs of neighbouring cells join
            // without gaps.
            c.fillSolid([](P p) { return sd::box(p, {0, 0}, 0.5f, 0.5f); }, C{0.16f, 0.1f, 0.36f, 0.5f});
        }};
    // These four take stages 0 to 2, where a higher stage adds layers; the rocks below have a
    // fourth stage because d = 3 is the uncracked one.
    for (int d = 0; d < 3; ++d) {
        std::string n = std::to_string(d);
        cat["frost_" + n] = {{1, 1}, [d](Canvas& c) { drawFrost(c, d); }};
        cat["lock_" + n] = {{1, 1}, [d](Canvas& c) { drawLock(c, d); }};
        cat["glass_" + n] = {{1, 1}, [d](Canvas& c) { drawGlass(c, d); }};
        cat["bear_" + n] = {{1, 1}, [d](Canvas& c) { drawBear(c, d); }};
    }
    for (int d = 0; d < 4; ++d)
        cat["rock_" + std::to_string(d)] = {{1, 1}, [d](Canvas& c) { drawRock(c, d); }};
    cat["portal_in"] = {{1, 1}, [](Canvas& c) { drawPortal(c, true); }};
    cat["portal_out"] = {{1, 1}, [](Canvas& c) { drawPortal(c, false); }};

    // The vector points to the board, so the top edge looks down and the left edge looks right.
    // Each size is given twice, as the sprite's world size and as the drawn box, and the two must
    // match.
    cat["frame_t"] = {{1, 0.5f}, [](Canvas& c) { drawFrameEdge(c, {0, -1}, 1, 0.5f); }};
    cat["frame_b"] = {{1, 0.5f}, [](Canvas& c) { drawFrameEdge(c, {0, 1}, 1, 0.5f); }};
    cat["frame_l"] = {{0.5f, 1}, [](Canvas& c) { drawFrameEdge(c, {1, 0}, 0.5f, 1); }};
    cat["frame_r"] = {{0.5f, 1}, [](Canvas& c) { drawFrameEdge(c, {-1, 0}, 0.5f, 1); }};
    // The point is the board's corner within the sprite: for the top left piece that is the
    // sprite's lower right corner.
    cat["frame_tl"] = {{0.5f, 0.5f}, [](Canvas& c) { drawFrameCorner(c, {0.25f, -0.25f}); }};
    cat["frame_tr"] = {{0.5f, 0.5f}, [](Canvas& c) { drawFrameCorner(c, {-0.25f, -0.25f}); }};
    cat["frame_bl"] = {{0.5f, 0.5f}, [](Canvas& c) { drawFrameCorner(c, {0.25f, 0.25f}); }};
    cat["frame_br"] = {{0.5f, 0.5f}, [](Canvas& c) { drawFrameCorner(c, {-0.25f, 0.25f}); }};
    cat["frame_c"] = cat["board_back"];
    // The box behind one cell, one per backdrop theme. Opaque and flat, so the
    // boxes of neighbouring cells overlap without seams and their outline frames
    // the board's shape.
    static const unsigned boxCols[4] = {0x8E2A5C, 0x1D4F8F, 0x2A6B2C, 0x4A2680};
    // The box is 0.58 from centre to side, 0.08 more than half a cell; that overhang is the
    // visible outline.
    for (int t = 0; t < 4; ++t)
        cat["frame_box_" + std::to_string(t)] = {
            {1.16f, 1.16f}, [t](Canvas& c) {
                c.fillSolid([](P p) { return sd::box(p, {0, 0}, 0.58f, 0.58f, 0.14f); }, hex(boxCols[t]));
            }};
    // Ten units at 128 pixels each would be 1280, so the limit of 768 pixels per side applies and
    // the frame is drawn at about 77 pixels per unit.
    for (int t = 0; t < 4; ++t)
        cat["frame_" + std::to_string(t)] = {{10, 10}, [t](Canvas& c) { drawWholeFrame(c, t); }};
}

}  // namespace pf::art
