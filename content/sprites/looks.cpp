// Shared looks: button palettes, pieces, specials, stars and arrows, reused across the catalogue.
#include "content/sprites/looks.h"

#include <array>

namespace content::sprites {
using namespace pf::art::kit;

namespace {

// The outline tables are function-local statics: built on the first call, then handed out by
// reference, because pieceShape asks for them again at each sampled point.
const std::vector<Point>& trianglePts() {
    static const std::vector<Point> v{{0, 0.36f}, {-0.37f, -0.29f}, {0.37f, -0.29f}};
    return v;
}
const std::vector<Point>& diamondPts() {
    static const std::vector<Point> v{{0, 0.42f}, {0.33f, 0}, {0, -0.42f}, {-0.33f, 0}};
    return v;
}
const std::vector<Point>& hexPts() {
    // The last argument is the start angle, and 90 puts a corner at the top.
    static const std::vector<Point> v = ngon(6, 0.38f, 90);
    return v;
}
const std::vector<Point>& starShapePts() {
    static const std::vector<Point> v = starPts(5, 0.44f, 0.22f, 90);
    return v;
}
const std::vector<Point>& heartShapePts() {
    static const std::vector<Point> v = heartPts(0.43f);
    return v;
}
const std::vector<Point>& pentaPts() {
    static const std::vector<Point> v = ngon(5, 0.39f, 90);
    return v;
}

}  // namespace

// The extern declaration in looks.h gives this const array external linkage. Green has to stay
// first, because pal falls back to element 0.
const std::array<Pal, 8> kButtonPals{{
    {"green", 0x8DF07B, 0x3CC24A, 0x1E8A2E, 0x125E22},
    {"blue", 0x8ECCFF, 0x2F86F0, 0x1A52B5, 0x0F3578},
    {"orange", 0xFFC46B, 0xFF8E1E, 0xCC5A06, 0x8A3A03},
    {"red", 0xFF8F85, 0xEB3F3F, 0xA8181E, 0x701014},
    {"purple", 0xD6A6FF, 0x9552E0, 0x5F27A6, 0x3F1870},
    {"yellow", 0xFFF08A, 0xFFCC1F, 0xD49400, 0x8F6200},
    {"pink", 0xFFB1D6, 0xFF5CA5, 0xC42A74, 0x86184E},
    {"grey", 0xE0E3EA, 0xA8AEBB, 0x6D7383, 0x464B57},
}};
// Sets just the four colours; the other Gloss members keep their defaults unless the caller
// changes them afterwards.
Gloss glossOf(const Pal& p) { return Gloss{hex(p.light), hex(p.base), hex(p.dark), hex(p.rim)}; }
const Pal& pal(std::string_view n) {
    for (const auto& p : kButtonPals)
        if (n == p.name) return p;
    return kButtonPals[0];
}

// A slot outside 0 to 8 is clamped, so -1 gives red and 12 gives white. pieceShape and shapeBox
// clamp to the same range, which keeps colour, outline and box matched; a new slot has to be added
// to each of them.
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

// Gives a signed distance in local units, negative inside the piece. Subtracting a constant from a
// polygon's distance pushes the edge outwards and rounds the corners, so the point tables are
// smaller than the finished pieces.
float pieceShape(int slot, Point q) {
    switch (std::clamp(slot, 0, 8)) {
        case 0:
            return sd::circle(q, {0, 0}, 0.39f);
        case 1:
            return sd::box(q, {0, 0}, 0.35f, 0.35f, 0.11f);
        case 2:
            // Sampling 0.02 lower lifts the triangle by 0.02, so its top ends at 0.36 + 0.02 +
            // 0.065 = 0.445.
            return sd::polygon(q - Point{0, 0.02f}, trianglePts()) - 0.065f;
        case 3:
            return sd::polygon(q, diamondPts()) - 0.045f;
        case 4:
            return sd::polygon(q, hexPts()) - 0.04f;
        case 5:
            return sd::polygon(q, starShapePts()) - 0.035f;
        case 6:
            return sd::polygon(q, heartShapePts());
        case 7: {
            float ball = sd::circle(q, {0, -0.1f}, 0.3f);
            static const std::vector<Point> tip{{0, 0.45f}, {-0.26f, -0.02f}, {0.26f, -0.02f}};
            // The smooth minimum blends ball and tip over a width of 0.08, where a plain minimum
            // would leave a crease at the join.
            return sd::smin(ball, sd::polygon(q, tip) - 0.02f, 0.08f);
        }
        // After the clamp only slot 8 arrives here.
        default:
            return sd::polygon(q, pentaPts()) - 0.05f;
    }
}

namespace {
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
Box placeBox(Box b, Placement xf) {
    return {xf.at.x + b.x0 * xf.scale, xf.at.y + b.y0 * xf.scale, xf.at.x + b.x1 * xf.scale,
            xf.at.y + b.y1 * xf.scale};
}
Gloss pieceGloss(int slot) {
    const PieceColor& pc = pieceColor(slot);
    Gloss g{pc.light, pc.base, pc.dark, pc.rim};
    g.rimWidth = 0.04f;
    return g;
}
}  // namespace

void drawPiece(Canvas& c, int slot, Placement xf) {
    // The outline is evaluated in local coordinates, and the result is multiplied by the scale to
    // turn it back into a canvas distance. Without that, rim widths and soft edges would change
    // with the size of the piece.
    auto shape = [&](Point p) { return pieceShape(slot, xf.local(p)) * xf.scale; };
    glossy(c, shape, placeBox(shapeBox(slot), xf), pieceGloss(slot));
}

// The bomb paints its own layers around a smaller piece and returns early. The other kinds draw
// the full-size piece first and put white marks on top; an unknown kind leaves the plain piece.
void drawSpecial(Canvas& c, int slot, const std::string& kind, Placement xf) {
    const PieceColor& pc = pieceColor(slot);
    // Adding 0.06 shrinks the outline, so marks clipped to it stop short of the piece's edge and
    // leave the rim visible.
    auto body = [&](Point p) { return pieceShape(slot, xf.local(p)) * xf.scale + 0.06f * xf.scale; };
    Box bb = boxOf(xf);
    if (kind == "bomb") {
        // Wrapper ends behind a smaller piece, a crossing ribbon and a lit fuse.
        static const std::vector<Point> ear{{-0.47f, 0.2f}, {-0.47f, -0.2f}, {-0.18f, 0}};
        // One triangle serves both sides: the second lookup mirrors x. The outline is grown by
        // 0.025, and the lighter fill below takes the same amount off again, so a rim of that
        // width remains.
        auto ears = [&](Point p) {
            Point q = xf.local(p);
            return sd::uni(sd::polygon(q, ear), sd::polygon(Point{-q.x, q.y}, ear)) * xf.scale -
                   0.025f * xf.scale;
        };
        c.fillSolid(ears, pc.rim, 0, bb);
        // The gradient runs from light to base going down: y = 0.2 gives 0.4 / -0.4 + 1 = 0, and y
        // = -0.2 gives 1.
        c.fill([&](Point p) { return ears(p) + 0.025f * xf.scale; },
               [&](Point p) { return mix(pc.light, pc.base, (xf.local(p).y + 0.2f) / -0.4f + 1); }, 0, bb);
        Placement inner = xf.then(Placement{{0, -0.02f}, 0.82f});
        drawPiece(c, slot, inner);
        // Uses the inner placement and its scale, so the ribbon is clipped to the reduced piece
        // and not to the full cell.
        auto ib = [&](Point p) {
            return pieceShape(slot, inner.local(p)) * inner.scale + 0.05f * inner.scale;
        };
        for (float sgn : {-1.f, 1.f}) {
            auto band = [&, sgn](Point p) {
                Point q = xf.local(p);
                // The two diagonals cross at (0, -0.02), the centre of the inner piece. Dividing
                // by 1.414, about the square root of 2, turns the sum of coordinates into a true
                // distance, so the band is 0.09 wide across its direction.
                return sd::inter(std::fabs(q.x * sgn + q.y + 0.02f) / 1.414f * xf.scale - 0.045f * xf.scale,
                                 ib(p));
            };
            c.fillSolid(band, Colour{1, 1, 1, 0.6f}, 0, bb);
        }
        // This end of the fuse is also the centre of the glow and the spark.
        Point fuse = xf.at + Point{0.2f, 0.3f} * xf.scale;
        c.fillSolid(
            [&](Point p) {
                return sd::segment(p, xf.at + Point{0.08f, 0.2f} * xf.scale, fuse, 0.025f * xf.scale);
            },
            hex(0x4A3020), 0, bb);
        c.fill([&](Point p) { return sd::circle(p, fuse, 0.15f * xf.scale); },
               [&](Point p) {
                   // Runs from 0 at the fuse end to 1 at the glow's radius, where the opacity
                   // reaches zero and no hard edge shows.
                   float t = len(p - fuse) / (0.15f * xf.scale);
                   return Colour{1, 0.75f - 0.3f * t, 0.2f, 0.85f * (1 - t)};
               },
               0.02f * xf.scale, bb);
        // The radii already include the scale, so the spark is sampled with canvas offsets and not
        // through xf.local.
        auto spark = starPts(4, 0.09f * xf.scale, 0.025f * xf.scale, 45);
        c.fillSolid([&](Point p) { return sd::polygon(p - fuse, spark); }, Colour{1, 1, 0.9f, 1}, 0, bb);
        return;
    }
    drawPiece(c, slot, xf);
    if (kind == "row" || kind == "col") {
        bool row = kind == "row";
        // Merges three parallel stripes by taking the smallest distance, then clips them to the
        // body. For a row, q.y = 0.16 with no shift gives 0.01 - 0.034 = -0.024 against the upper
        // stripe, which is inside.
        auto stripes = [&](Point p, float shift) {
            Point q = xf.local(p);
            float v = (row ? q.y : q.x) - shift;
            float d = 1e9f;
            for (float k : {-0.15f, 0.f, 0.15f}) d = std::min(d, std::fabs(v - k) - 0.034f);
            return sd::inter(d * xf.scale, body(p));
        };
        // The dark copy goes down for rows and to the right for columns, across the stripes, and
        // must be painted before the white ones.
        c.fillSolid([&](Point p) { return stripes(p, row ? -0.022f : 0.022f); }, alpha(pc.rim, 0.45f), 0.005f,
                    bb);
        c.fill([&](Point p) { return stripes(p, 0); },
               [&](Point p) {
                   Point q = xf.local(p);
                   // Opacity fades along the stripe, from 0.92 in the middle to 0.82 at 0.4 from
                   // the centre.
                   return Colour{1, 1, 1, 0.92f - 0.25f * std::fabs(row ? q.x : q.y)};
               },
               0, bb);
    } else if (kind == "wave") {
        // The points are stored in canvas coordinates, so the lines below are measured from p
        // directly. The angle ends at 3.2 pi, which is 1.6 turns, while the radius grows from 0.03
        // to 0.3.
        std::vector<Point> spiral;
        for (int i = 0; i <= 60; ++i) {
            float t = static_cast<float>(i) / 60.f, a = t * 3.2f * kPi;
            float r = 0.03f + 0.27f * t;
            spiral.push_back(xf.at + Point{r * std::cos(a), r * std::sin(a)} * xf.scale);
        }
        c.fillSolid(
            [&](Point p) {
                // Only the spiral is lowered for the shadow; the clipping body stays in place, so
                // the shadow can't leave the piece.
                return sd::inter(sd::polyline(p + Point{0, 0.02f * xf.scale}, spiral, 0.04f * xf.scale),
                                 body(p));
            },
            alpha(pc.rim, 0.5f), 0.005f, bb);
        c.fillSolid([&](Point p) { return sd::inter(sd::polyline(p, spiral, 0.035f * xf.scale), body(p)); },
                    Colour{1, 1, 1, 0.9f}, 0, bb);
    }
}

void drawColorBomb(Canvas& c, Placement xf) {
    auto shape = [&](Point p) { return sd::circle(xf.local(p), {0, 0}, 0.41f) * xf.scale; };
    Gloss g{hex(0x6A5C8F), hex(0x2E2546), hex(0x120C1E), hex(0x07040D)};
    // The built-in sparkle and highlight are turned off because a highlight of its own is painted
    // at the end, over the dots.
    g.rimWidth = 0.035f;
    g.sparkle = false;
    g.highlight = 0;
    Box bb = boxOf(xf);
    glossy(c, shape,
           {bb.x0 + 0.09f * xf.scale, bb.y0 + 0.09f * xf.scale, bb.x1 - 0.09f * xf.scale,
            bb.y1 - 0.09f * xf.scale},
           g);
    for (int i = 0; i < 13; ++i) {
        // Steps of about 137.5 degrees, the golden angle, with a square-root radius spread the
        // dots evenly without visible rows. The radius goes from 0.064 for the first dot to 0.295
        // for the last, which keeps them inside the 0.41 ball.
        float a = static_cast<float>(i) * 2.39996f,
              r = 0.3f * std::sqrt((static_cast<float>(i) + 0.6f) / 13.f);
        Point d = xf.at + Point{r * std::cos(a), r * std::sin(a)} * xf.scale;
        // The modulus leaves out slot 8, white; with 13 dots the first five colours appear twice.
        const PieceColor& pc = pieceColor(i % 8);
        float dr = (0.045f + 0.012f * static_cast<float>(i % 3)) * xf.scale;
        c.fillSolid([&](Point p) { return sd::circle(p, d, dr + 0.01f * xf.scale); }, Colour{0, 0, 0, 0.5f},
                    0, bb);
        c.fill([&](Point p) { return sd::circle(p, d, dr); },
               [&](Point p) { return mix(pc.light, pc.base, (d.y + dr - p.y) / (2 * dr)); }, 0, bb);
        c.fillSolid(
            [&](Point p) {
                // The glint reaches about 0.42 + 0.35 = 0.77 of the dot's radius, so it stays
                // within the dot.
                return sd::circle(p, d + Point{-0.3f, 0.3f} * dr, 0.35f * dr);
            },
            Colour{1, 1, 1, 0.85f}, 0, bb);
    }
    Point hc = xf.at + Point{-0.12f, 0.2f} * xf.scale;
    c.fill([&](Point p) { return sd::ellipse(p, hc, 0.2f * xf.scale, 0.1f * xf.scale); },
           [&](Point p) {
               // Fades from 0.45 at the top of the ellipse to nothing at its bottom. The clamp
               // covers samples in the soft edge, which lie outside that range.
               return Colour{
                   1, 1, 1,
                   0.45f * (1 - std::clamp((hc.y + 0.1f * xf.scale - p.y) / (0.2f * xf.scale), 0.f, 1.f))};
           },
           0.01f, bb);
}

void drawStar(Canvas& c, Placement xf, bool lit) {
    static const std::vector<Point> pts = starPts(5, 0.47f, 0.22f, 90);
    // The 0.03 rounding is applied before scaling, so it grows with the star. The top point
    // reaches 0.47 + 0.03 = 0.5, the upper limit of the box below.
    auto shape = [&](Point p) { return (sd::polygon(xf.local(p), pts) - 0.03f) * xf.scale; };
    Gloss g = lit ? Gloss{hex(0xFFF6A0), hex(0xFFC928), hex(0xE58A00), hex(0x9A5200)}
                  : Gloss{hex(0x9A95B8), hex(0x6B6590), hex(0x4A4468), hex(0x2E2A45)};
    if (!lit) {
        g.highlight = 0.25f;
        g.sparkle = false;
    }
    glossy(c, shape,
           Box{xf.at.x - 0.47f * xf.scale, xf.at.y - 0.4f * xf.scale, xf.at.x + 0.47f * xf.scale,
               xf.at.y + 0.5f * xf.scale},
           g);
}

// Works directly in canvas coordinates, with head, outline and shadow sized as multiples of w.
void drawArrow(Canvas& c, Point from, Point to, float w, Colour color) {
    Point d = to - from;
    float l = len(d);
    // Coinciding ends have no direction, and the division below would be by zero.
    if (l <= 0) return;
    Point u = d * (1 / l), n{-u.y, u.x};
    // The shaft stops where the head begins. With w = 0.1 and an arrow from (0, 0) to (1, 0), the
    // base is at (0.78, 0) and the head's corners are at y = 0.16 and -0.16.
    Point headBase = to - u * (w * 2.2f);
    std::vector<Point> head{to, headBase + n * (w * 1.6f), headBase - n * (w * 1.6f)};
    auto shape = [&](Point p) {
        return sd::uni(sd::segment(p, from, headBase, w * 0.5f), sd::polygon(p, head) - w * 0.15f);
    };
    c.fillSolid(
        [&](Point p) {
            return shape(Point{p.x, p.y + w * 0.35f});
        },
        Colour{0.1f, 0.05f, 0.2f, 0.35f}, w * 0.3f);
    // Grown by 0.18 w and painted before the main colour, so only a dark outline stays visible.
    c.fillSolid([&](Point p) { return shape(p) - w * 0.18f; }, darken(color, 0.45f));
    c.fillSolid(shape, color);
}

}  // namespace content::sprites
