// Icons (glossy symbols), white symbols for buttons, and stars.
#include <cmath>

#include "content/sprites/catalog.h"
#include "content/sprites/looks.h"

namespace content::sprites {
using namespace pf::art::kit;

namespace {

// ---- symbols (unit box, extent about +-0.4) -------------------------------------

float arcBand(Point q, Point c, float r, float hw, float fromDeg, float toDeg) {
    // Distance to a circular band of half width hw between two angles, counted anticlockwise in
    // degrees. atan2 gives -180 to 180, and the loop below adds whole turns until the angle is at
    // least fromDeg. For an arc from 30 to 330, a point at -90 becomes 270 and is inside, one at
    // 10 becomes 370 and is outside. The angle is only ever raised, so fromDeg must not be below
    // -180 and toDeg must not be smaller than fromDeg.
    float a = std::atan2(q.y - c.y, q.x - c.x) * 180.f / kPi;
    while (a < fromDeg) a += 360;
    bool inside = a <= toDeg;
    float ring = sd::ring(q, c, r, hw);
    if (inside) return ring;
    // Outside the angle range the nearest part is one of the two end points, and taking hw off
    // that distance gives the band round caps.
    Point e1 = c + rot(Point{r, 0}, fromDeg), e2 = c + rot(Point{r, 0}, toDeg);
    return std::min(len(q - e1), len(q - e2)) - hw;
}

float triangle(Point q, Point a, Point b, Point c) { return sd::polygon(q, {a, b, c}); }

// Signed distance from q to the named symbol, in the symbol's own unit box. The callers run it for
// each sampled point, so point lists that need computing are kept in static constants and built
// once. The first matching name wins, and an unknown name ends at the plain rounded square at the
// bottom.
float symbol(std::string_view n, Point q) {
    using namespace sd;
    if (n == "play") return triangle(q, {-0.2f, 0.3f}, {-0.2f, -0.3f}, {0.3f, 0}) - 0.05f;
    if (n == "pause")
        return uni(box(q, {-0.13f, 0}, 0.075f, 0.27f, 0.03f), box(q, {0.13f, 0}, 0.075f, 0.27f, 0.03f));
    if (n == "close" || n == "cross")
        return uni(segment(q, {-0.23f, -0.23f}, {0.23f, 0.23f}, 0.08f),
                   segment(q, {-0.23f, 0.23f}, {0.23f, -0.23f}, 0.08f));
    if (n == "tick") return polyline(q, {{-0.26f, 0.02f}, {-0.07f, -0.18f}, {0.28f, 0.22f}}, 0.08f);
    if (n == "plus")
        return uni(segment(q, {-0.27f, 0}, {0.27f, 0}, 0.085f), segment(q, {0, -0.27f}, {0, 0.27f}, 0.085f));
    if (n == "minus") return segment(q, {-0.27f, 0}, {0.27f, 0}, 0.085f);
    if (n == "gear") {
        float d = circle(q, {0, 0}, 0.24f);
        // One tooth is drawn on the x axis and the point is turned back by 45 degrees per step.
        // The tooth begins at 0.19, inside the wheel's radius of 0.24, so no gap opens between
        // them.
        for (int i = 0; i < 8; ++i) {
            Point qq = rot(q, -45.f * static_cast<float>(i));
            d = uni(d, box(qq, {0.27f, 0}, 0.08f, 0.07f, 0.02f));
        }
        return sub(d, circle(q, {0, 0}, 0.1f));
    }
    if (n == "sound_on" || n == "sound_off") {
        // The loudspeaker is shared by both states; only the cross or the two sound waves are
        // added to it.
        float spk = uni(box(q, {-0.2f, 0}, 0.08f, 0.1f, 0.02f),
                        sd::polygon(q, {{-0.16f, 0.1f}, {0.02f, 0.26f}, {0.02f, -0.26f}, {-0.16f, -0.1f}}));
        if (n == "sound_off")
            return uni(spk, uni(segment(q, {0.1f, -0.1f}, {0.3f, 0.1f}, 0.045f),
                                segment(q, {0.1f, 0.1f}, {0.3f, -0.1f}, 0.045f)));
        return uni(spk, uni(arcBand(q, {0.02f, 0}, 0.15f, 0.035f, -45, 45),
                            arcBand(q, {0.02f, 0}, 0.27f, 0.035f, -45, 45)));
    }
    if (n == "music_on" || n == "music_off") {
        float d = uni(ellipse(q, {-0.15f, -0.2f}, 0.1f, 0.08f), ellipse(q, {0.17f, -0.14f}, 0.1f, 0.08f));
        d = uni(d, box(q, {-0.07f, 0.06f}, 0.028f, 0.26f));
        d = uni(d, box(q, {0.25f, 0.12f}, 0.028f, 0.26f));
        d = uni(d, sd::polygon(q, {{-0.1f, 0.32f}, {0.28f, 0.38f}, {0.28f, 0.27f}, {-0.1f, 0.21f}}));
        if (n == "music_off") d = uni(d, segment(q, {-0.3f, -0.32f}, {0.32f, 0.34f}, 0.045f));
        return d;
    }
    if (n == "home")
        return sub(uni(triangle(q, {0, 0.34f}, {-0.36f, 0.02f}, {0.36f, 0.02f}) - 0.03f,
                       box(q, {0, -0.14f}, 0.23f, 0.17f, 0.03f)),
                   box(q, {0, -0.2f}, 0.065f, 0.12f, 0.02f));
    // The arc leaves 60 degrees open on the right, and the arrowhead sits on the end at 30
    // degrees.
    if (n == "retry")
        return uni(arcBand(q, {0, -0.02f}, 0.22f, 0.065f, 30, 330),
                   triangle(q, {0.1f, 0.25f}, {0.33f, 0.33f}, {0.28f, 0.06f}) - 0.02f);
    if (n == "next" || n == "back") {
        // Mirroring the point gives the left arrow from the same geometry, and distances are
        // unchanged by a reflection.
        Point r = n == "back" ? Point{-q.x, q.y} : q;
        return uni(segment(r, {-0.26f, 0}, {0.08f, 0}, 0.08f),
                   triangle(r, {0.32f, 0}, {0.04f, 0.25f}, {0.04f, -0.25f}) - 0.03f);
    }
    if (n == "info") return uni(circle(q, {0, 0.22f}, 0.075f), box(q, {0, -0.09f}, 0.065f, 0.18f, 0.03f));
    // The hook starts at the bottom, at -90 degrees, and runs through the right and the top to
    // 200, just past the left side. Its lower end at y = -0.03 runs into the short stem.
    if (n == "help")
        return uni(
            uni(arcBand(q, {0, 0.12f}, 0.15f, 0.06f, -90, 200), box(q, {0, -0.07f}, 0.06f, 0.07f, 0.02f)),
            circle(q, {0, -0.27f}, 0.07f));
    if (n == "share")
        return uni(
            uni(circle(q, {-0.2f, 0}, 0.1f),
                uni(circle(q, {0.2f, 0.2f}, 0.1f), circle(q, {0.2f, -0.2f}, 0.1f))),
            uni(segment(q, {-0.2f, 0}, {0.2f, 0.2f}, 0.035f), segment(q, {-0.2f, 0}, {0.2f, -0.2f}, 0.035f)));
    if (n == "friends") {
        // Each body is an ellipse cut off flat at the bottom, at y = -0.3 for the front figure and
        // -0.25 for the other.
        float a = uni(circle(q, {-0.12f, 0.12f}, 0.11f),
                      inter(ellipse(q, {-0.12f, -0.25f}, 0.21f, 0.24f), -(q.y + 0.3f)));
        float b = uni(circle(q, {0.17f, 0.17f}, 0.09f),
                      inter(ellipse(q, {0.17f, -0.15f}, 0.17f, 0.2f), -(q.y + 0.25f)));
        return uni(a, b);
    }
    if (n == "gift")
        return uni(uni(box(q, {0, -0.12f}, 0.28f, 0.2f, 0.03f), box(q, {0, 0.12f}, 0.32f, 0.07f, 0.03f)),
                   uni(ellipse(q, {-0.1f, 0.26f}, 0.12f, 0.07f), ellipse(q, {0.1f, 0.26f}, 0.12f, 0.07f)));
    if (n == "heart") {
        static const std::vector<Point> h = heartPts(0.42f);
        return sd::polygon(q, h);
    }
    if (n == "heart_left" || n == "heart_right") {
        // One side of a heart broken down the middle along a zigzag crack.
        static const std::vector<Point> h = heartPts(0.42f);
        // The zigzag repeats every third of a unit in y. fmod keeps the sign of its first operand,
        // so 100 is added to keep it positive for negative y. At y = 0 it gives t = 1, at y = 1/6
        // it gives t = 0.
        const float t = std::fabs(std::fmod(q.y * 6.0f + 100.0f, 2.0f) - 1.0f);  // 0..1 zigzag
        // crack is 0 on the broken line, which swings between x = -0.07 and x = 0.07.
        const float crack = q.x - 0.07f * (2 * t - 1);
        // Each half stays 0.03 away from the line, so the two together show an even gap of 0.06.
        // Both use the same crack, which is why their edges fit.
        const float side = n == "heart_left" ? crack + 0.03f : 0.03f - crack;
        return inter(sd::polygon(q, h), side);
    }
    // The shackle keeps only the ring above y = 0.06, and the body reaches up to 0.07, so the two
    // overlap and join.
    if (n == "lock")
        return uni(inter(sd::ring(q, {0, 0.08f}, 0.15f, 0.055f), 0.06f - q.y),
                   box(q, {0, -0.12f}, 0.25f, 0.19f, 0.05f));
    // Reached through drawSymbol only, because drawIcon hands its star to drawStar.
    if (n == "star") {
        static const std::vector<Point> s = starPts(5, 0.44f, 0.21f, 90);
        return sd::polygon(q, s) - 0.02f;
    }
    if (n == "clock")
        return uni(sd::ring(q, {0, 0}, 0.3f, 0.05f),
                   uni(segment(q, {0, 0}, {0, 0.19f}, 0.04f), segment(q, {0, 0}, {0.14f, -0.06f}, 0.04f)));
    if (n == "moves") {
        // A start value larger than any real distance, so the first union simply takes the first
        // arrow.
        float d = 1e9f;
        for (int i = 0; i < 4; ++i) {
            Point r = rot(q, -90.f * static_cast<float>(i));
            d = uni(d, uni(segment(r, {0, 0}, {0.2f, 0}, 0.05f),
                           triangle(r, {0.37f, 0}, {0.2f, 0.13f}, {0.2f, -0.13f})));
        }
        return d;
    }
    if (n == "swap")
        return uni(uni(segment(q, {-0.28f, 0.12f}, {0.14f, 0.12f}, 0.05f),
                       triangle(q, {0.33f, 0.12f}, {0.14f, 0.27f}, {0.14f, -0.03f})),
                   uni(segment(q, {0.28f, -0.14f}, {-0.14f, -0.14f}, 0.05f),
                       triangle(q, {-0.33f, -0.14f}, {-0.14f, 0.01f}, {-0.14f, -0.29f})));
    if (n == "shuffle")
        return uni(uni(segment(q, {-0.3f, -0.2f}, {0.14f, 0.2f}, 0.045f),
                       triangle(q, {0.32f, 0.26f}, {0.08f, 0.31f}, {0.2f, 0.08f})),
                   uni(segment(q, {-0.3f, 0.2f}, {0.14f, -0.2f}, 0.045f),
                       triangle(q, {0.32f, -0.26f}, {0.08f, -0.31f}, {0.2f, -0.08f})));
    if (n == "bulb")
        return uni(circle(q, {0, 0.08f}, 0.23f),
                   uni(box(q, {0, -0.18f}, 0.11f, 0.08f, 0.02f), box(q, {0, -0.3f}, 0.07f, 0.03f, 0.02f)));
    if (n == "bell")
        return uni(uni(sd::polygon(q, {{-0.07f, 0.26f},
                                       {0.07f, 0.26f},
                                       {0.2f, 0.0f},
                                       {0.3f, -0.18f},
                                       {-0.3f, -0.18f},
                                       {-0.2f, 0.0f}}) -
                           0.03f,
                       circle(q, {0, -0.25f}, 0.07f)),
                   circle(q, {0, 0.3f}, 0.05f));
    if (n == "key")
        return uni(uni(sd::ring(q, {-0.18f, 0.08f}, 0.12f, 0.05f),
                       segment(q, {-0.08f, 0.0f}, {0.28f, -0.24f}, 0.045f)),
                   segment(q, {0.16f, -0.16f}, {0.22f, -0.08f}, 0.04f));
    // The cup is the lower half of an ellipse, closed by the rim at y = 0.3. The left handle is
    // given as 90 to 270 and not as 90 to -90, because arcBand needs the end angle to be the
    // larger one.
    if (n == "trophy")
        return uni(uni(inter(ellipse(q, {0, 0.3f}, 0.24f, 0.3f), q.y - 0.3f),
                       box(q, {0, 0.3f}, 0.25f, 0.04f, 0.02f)),
                   uni(uni(box(q, {0, -0.08f}, 0.05f, 0.08f), box(q, {0, -0.22f}, 0.17f, 0.05f, 0.02f)),
                       uni(arcBand(q, {-0.24f, 0.18f}, 0.09f, 0.03f, 90, 270),
                           arcBand(q, {0.24f, 0.18f}, 0.09f, 0.03f, -90, 90))));
    // The flap is a line cut out of the envelope, so the background shows through it.
    if (n == "mail")
        return sub(box(q, {0, 0}, 0.34f, 0.23f, 0.04f),
                   polyline(q, {{-0.3f, 0.2f}, {0, -0.02f}, {0.3f, 0.2f}}, 0.03f));
    if (n == "wheel") {
        float d = sd::ring(q, {0, 0}, 0.3f, 0.055f);
        // Each segment is a full diameter, so four of them at 45 degree steps give eight spokes.
        for (int i = 0; i < 4; ++i)
            d = uni(d, segment(q, rot(Point{-0.3f, 0}, 45.f * static_cast<float>(i)),
                               rot(Point{0.3f, 0}, 45.f * static_cast<float>(i)), 0.03f));
        return uni(d, circle(q, {0, 0}, 0.08f));
    }
    if (n == "magic") {
        static const std::vector<Point> s = starPts(5, 0.16f, 0.07f, 90);
        // The star's points are centred on the origin, so the point is shifted to place it at the
        // upper end of the stick.
        return uni(segment(q, {-0.28f, -0.28f}, {0.1f, 0.1f}, 0.05f),
                   sd::polygon(q - Point{0.17f, 0.17f}, s) - 0.015f);
    }
    if (n == "grid") {
        float d = 1e9f;
        // Nine tiles of width 0.17 at a spacing of 0.22, which leaves gaps of 0.05.
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                d = uni(d, box(q, {0.22f * static_cast<float>(x), 0.22f * static_cast<float>(y)}, 0.085f,
                               0.085f, 0.025f));
        return d;
    }
    if (n == "cross_booster") {
        float d = uni(box(q, {0, 0}, 0.09f, 0.24f, 0.02f), box(q, {0, 0}, 0.24f, 0.09f, 0.02f));
        for (int i = 0; i < 4; ++i) {
            Point r = rot(q, -90.f * static_cast<float>(i));
            d = uni(d, triangle(r, {0.4f, 0}, {0.22f, 0.16f}, {0.22f, -0.16f}));
        }
        return d;
    }
    if (n == "lollipop")
        return uni(circle(q, {0.08f, 0.1f}, 0.23f), segment(q, {-0.05f, -0.05f}, {-0.28f, -0.33f}, 0.04f));
    if (n == "bomb")
        return uni(uni(circle(q, {-0.04f, -0.07f}, 0.27f),
                       box(rot(q - Point{0.13f, 0.17f}, -45), {0, 0}, 0.09f, 0.06f, 0.02f)),
                   segment(q, {0.17f, 0.22f}, {0.26f, 0.32f}, 0.025f));
    if (n == "coin") return circle(q, {0, 0}, 0.38f);
    if (n == "colorchanger") {
        float ball = circle(q, {0, -0.1f}, 0.25f);
        // The smooth union melts the tip into the ball to form a drop. drawIcon evaluates this
        // same shape again to clip its colour bands.
        return smin(ball, triangle(q, {0, 0.38f}, {-0.22f, -0.04f}, {0.22f, -0.04f}) - 0.02f, 0.06f);
    }
    return box(q, {0, 0}, 0.3f, 0.3f, 0.08f);
}

// Glossy colour of each icon.
Gloss iconGloss(std::string_view n) {
    auto g = [](unsigned l, unsigned b, unsigned d, unsigned r) {
        return Gloss{hex(l), hex(b), hex(d), hex(r)};
    };
    if (n == "heart" || n == "heart_left" || n == "heart_right" || n == "cross" || n == "close" ||
        n == "minus" || n == "grid")
        return glossOf(pal("red"));
    if (n == "coin" || n == "lock" || n == "trophy" || n == "key" || n == "bell" || n == "star")
        return g(0xFFF3A0, 0xFFC928, 0xE08600, 0x8F5200);
    if (n == "tick" || n == "plus" || n == "retry" || n == "play" || n == "next" || n == "share")
        return glossOf(pal("green"));
    if (n == "gift" || n == "lollipop") return glossOf(pal("pink"));
    if (n == "help" || n == "shuffle" || n == "magic") return glossOf(pal("purple"));
    if (n == "home" || n == "moves" || n == "cross_booster") return glossOf(pal("orange"));
    if (n == "bulb" || n == "mail") return glossOf(pal("yellow"));
    if (n == "gear") return g(0xF1F4FA, 0xB7C0D1, 0x7A8499, 0x4A5163);
    if (n == "bomb") return g(0x6E6A85, 0x34304A, 0x16131F, 0x07060B);
    // Names not listed above, such as pause, info and the sound icons, end up blue. A new symbol
    // works without an entry here.
    return glossOf(pal("blue"));
}

}  // namespace

// addIcons makes one icon for each name in this list. A name needs a branch in symbol() as well,
// or its icon is the fallback square. The reverse is allowed: "close" has a branch but no entry,
// so it can be drawn as a symbol but has no icon of its own.
const char* const kSymbols[] = {
    "heart",        "coin",     "lock",      "tick",     "cross",     "plus",          "minus",
    "gear",         "sound_on", "sound_off", "music_on", "music_off", "home",          "retry",
    "play",         "pause",    "next",      "back",     "info",      "help",          "gift",
    "clock",        "moves",    "lollipop",  "swap",     "shuffle",   "cross_booster", "grid",
    "colorchanger", "magic",    "friends",   "mail",     "share",     "trophy",        "wheel",
    "key",          "bulb",     "bell",      "star",     "bomb",      "heart_left",    "heart_right"};

void drawIcon(Canvas& c, std::string_view n, Placement xf) {
    if (n == "star") {
        drawStar(c, xf.then(Placement{{0, 0}, 0.9f}), true);
        return;
    }
    // xf.local turns a canvas point into the symbol's unit box, and multiplying by the scale turns
    // the distance back into canvas units. Without that factor, edges and insets would change with
    // the size of the icon.
    auto shape = [&](Point p) { return symbol(n, xf.local(p)) * xf.scale; };
    // The 0.4 is the nominal extent of the symbols. At scale 0.5 around the origin the box runs
    // from -0.2 to 0.2.
    Box bb{xf.at.x - 0.4f * xf.scale, xf.at.y - 0.4f * xf.scale, xf.at.x + 0.4f * xf.scale,
           xf.at.y + 0.4f * xf.scale};
    Gloss g = iconGloss(n);
    g.sparkle = n == "heart" || n == "coin";
    glossy(c, shape, bb, g);
    // symbol() gives only a plain disc for the coin; its inner ring and star are added here, on
    // top of the gloss.
    if (n == "coin") {
        auto inner = [&](Point p) { return sd::ring(xf.local(p), {0, 0}, 0.27f, 0.02f) * xf.scale; };
        c.fillSolid(inner, alpha(hex(0xB06A00), 0.6f));
        static const std::vector<Point> s = starPts(5, 0.17f, 0.08f, 90);
        c.fillSolid([&](Point p) { return (sd::polygon(xf.local(p), s) - 0.01f) * xf.scale; },
                    alpha(hex(0xFFF6C0), 0.9f));
    }
    if (n == "colorchanger") {
        for (int i = 0; i < 5; ++i) {
            const PieceColor& pc = pieceColor(i);
            // Five bands, each 0.14 high, are stacked from y = -0.34 to 0.36. Each is centred on
            // y0 + 0.07 with a half height of 0.07, so neighbours meet without a gap.
            float y0 = -0.34f + 0.14f * static_cast<float>(i);
            c.fillSolid(
                [&](Point p) {
                    Point q = xf.local(p);
                    // Adding 0.05 pulls the bands in from the outline, so a rim of the glossy drop
                    // stays visible around them.
                    return sd::inter(symbol(n, q) + 0.05f, std::fabs(q.y - y0 - 0.07f) - 0.07f) * xf.scale;
                },
                alpha(pc.base, 0.85f));
        }
    }
}

// White symbol with a soft shadow (icons on buttons).
void drawSymbol(Canvas& c, std::string_view n, Placement xf, Colour col) {
    auto shape = [&](Point p) { return symbol(n, xf.local(p)) * xf.scale; };
    // The shadow's offset and softness grow with the scale, so the symbol looks the same at every
    // size.
    float o = 0.035f * xf.scale;
    c.fillSolid(
        [&](Point p) {
            return shape(Point{p.x, p.y + o});
        },
        Colour{0.05f, 0.02f, 0.15f, 0.35f}, 0.02f * xf.scale);
    c.fill(shape, [&](Point p) {
        // The blend is 0 at the top of the 0.8 * scale high box and 1 at the bottom, where the
        // colour is darkened by 0.12. The scale is a divisor here and must not be zero.
        return mix(col, darken(col, 0.12f), (xf.at.y + 0.4f * xf.scale - p.y) / (0.8f * xf.scale));
    });
}

void addIcons(Catalog& cat) {
    cat["star"] = {{1, 1}, [](Canvas& c) { drawStar(c, {}, true); }};
    cat["star_empty"] = {{1, 1}, [](Canvas& c) { drawStar(c, {}, false); }};
    // The scale of the star equals the size of the picture, here 0.5 and below 2, so the star
    // fills the same share of it as in the unit version.
    cat["star_small"] = {{0.5f, 0.5f}, [](Canvas& c) { drawStar(c, Placement{{0, 0}, 0.5f}, true); }};
    cat["star_big"] = {{2, 2}, [](Canvas& c) { drawStar(c, Placement{{0, 0}, 2}, true); }};

    for (const char* s : kSymbols) {
        std::string n = s;
        // The lambda holds its own copy of the name, so the string_view passed to drawIcon refers
        // to a string that lives as long as the stored function.
        cat["icon_" + n] = {{1, 1}, [n](Canvas& c) { drawIcon(c, n, {}); }};
    }
}

}  // namespace content::sprites
