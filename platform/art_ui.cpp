// Screen sprites: buttons, panels, stars, icons, map, backgrounds, decoration,
// effects, bars and words.
#include <array>

#include "platform/art_draw.h"

namespace pf::art {
using namespace kit;
namespace {

// ---- palettes ----------------------------------------------------------------

struct Pal {
    // The key that pal() compares, and also the suffix of the button sprite names built in
    // addUiSprites. The four colours after it are 0xRRGGBB values that glossOf() unpacks.
    const char* name;
    unsigned light, base, dark, rim;
};
// The first row doubles as the fallback of pal(). The array length must match the number of rows:
// a missing row would be zero-filled, and its null name could not be compared in pal(). Drawing
// functions keep pointers to these rows, which is sound because the array lives as long as the
// program.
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
// Sets the four colours and leaves the numeric fields of Gloss at their defaults; callers that
// need another rim, shadow or highlight change the returned copy.
Gloss glossOf(const Pal& p) { return Gloss{hex(p.light), hex(p.base), hex(p.dark), hex(p.rim)}; }
// A linear search by text. An unknown name does not fail but returns the green row, so a misspelt
// palette shows up as a green sprite.
const Pal& pal(std::string_view n) {
    for (const auto& p : kButtonPals)
        if (n == p.name) return p;
    return kButtonPals[0];
}

// ---- symbols (unit box, extent about +-0.4) -------------------------------------

float arcBand(P q, P c, float r, float hw, float fromDeg, float toDeg) {
    // atan2 gives -180 to 180, and the loop lifts the angle to fromDeg or above so that one
    // comparison with toDeg is enough. For a sweep from 30 to 330, a point straight below has -90,
    // becomes 270 and is inside. Angles are raised and not lowered, so fromDeg should not be below
    // -180.
    float a = std::atan2(q.y - c.y, q.x - c.x) * 180.f / kPi;
    while (a < fromDeg) a += 360;
    bool inside = a <= toDeg;
    float ring = sd::ring(q, c, r, hw);
    if (inside) return ring;
    // Beyond the sweep the nearest part of the band is one of its two ends, so the distance is
    // taken to the end points. Subtracting hw gives the band round caps.
    P e1 = c + rot(P{r, 0}, fromDeg), e2 = c + rot(P{r, 0}, toDeg);
    return std::min(len(q - e1), len(q - e2)) - hw;
}

// The corner order does not matter, since polygon() works by edge crossings. Callers subtract a
// small amount from the result to grow the triangle and round its corners.
float triangle(P q, P a, P b, P c) { return sd::polygon(q, {a, b, c}); }

// Maps a symbol name and a point in unit-box coordinates to a signed distance in the same units.
// Callers place the point first and scale the distance afterwards. The name is compared anew at
// each sample; the larger outlines are kept in function statics, so they are built once and not
// per pixel.
float symbol(std::string_view n, P q) {
    using namespace sd;
    // The 0.05 taken off the distance grows the triangle evenly, so its tip reaches x = 0.35 and
    // not 0.3.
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
        // Each tooth is the same box on the positive x axis; turning the point by -45 degrees
        // times i is the same as turning the tooth the other way. The box starts at x = 0.19,
        // inside the 0.24 disc, so teeth and disc join. The hole is subtracted last because it has
        // to cut the finished union.
        float d = circle(q, {0, 0}, 0.24f);
        for (int i = 0; i < 8; ++i) {
            P qq = rot(q, -45.f * static_cast<float>(i));
            d = uni(d, box(qq, {0.27f, 0}, 0.08f, 0.07f, 0.02f));
        }
        return sub(d, circle(q, {0, 0}, 0.1f));
    }
    if (n == "sound_on" || n == "sound_off") {
        // The loudspeaker is common to both states. The off state adds a small cross to its right,
        // the on state two arcs of 90 degrees around the mouth of the cone, reaching x = 0.02 +
        // 0.27 + 0.035 = 0.325.
        float spk = uni(box(q, {-0.2f, 0}, 0.08f, 0.1f, 0.02f),
                        sd::polygon(q, {{-0.16f, 0.1f}, {0.02f, 0.26f}, {0.02f, -0.26f}, {-0.16f, -0.1f}}));
        if (n == "sound_off")
            return uni(spk, uni(segment(q, {0.1f, -0.1f}, {0.3f, 0.1f}, 0.045f),
                                segment(q, {0.1f, 0.1f}, {0.3f, -0.1f}, 0.045f)));
        return uni(spk, uni(arcBand(q, {0.02f, 0}, 0.15f, 0.035f, -45, 45),
                            arcBand(q, {0.02f, 0}, 0.27f, 0.035f, -45, 45)));
    }
    if (n == "music_on" || n == "music_off") {
        // Two note heads, two stems and a slanted beam are joined step by step in d. The
        // strike-through of the off state is joined as well, not cut out, so it shows where it
        // extends past the notes.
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
    if (n == "retry")
        return uni(arcBand(q, {0, -0.02f}, 0.22f, 0.065f, 30, 330),
                   triangle(q, {0.1f, 0.25f}, {0.33f, 0.33f}, {0.28f, 0.06f}) - 0.02f);
    if (n == "next" || n == "back") {
        // Mirrors the point for the backward arrow, so both directions share one shape. A mirror
        // image keeps distances unchanged.
        P r = n == "back" ? P{-q.x, q.y} : q;
        return uni(segment(r, {-0.26f, 0}, {0.08f, 0}, 0.08f),
                   triangle(r, {0.32f, 0}, {0.04f, 0.25f}, {0.04f, -0.25f}) - 0.03f);
    }
    if (n == "info") return uni(circle(q, {0, 0.22f}, 0.075f), box(q, {0, -0.09f}, 0.065f, 0.18f, 0.03f));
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
        // Shoulders are an ellipse cut by a half plane: -(q.y + 0.3) is negative above y = -0.3,
        // so the intersection keeps the upper part and gives a flat lower edge. The second person
        // is smaller and ends at -0.25.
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
        // Built on the first call and then reused. With size 0.42 the lower tip is at about -0.36,
        // which stays within the 0.4 extent that drawIcon assumes.
        static const std::vector<P> h = heartPts(0.42f);
        return sd::polygon(q, h);
    }
    if (n == "lock")
        return uni(inter(sd::ring(q, {0, 0.08f}, 0.15f, 0.055f), 0.06f - q.y),
                   box(q, {0, -0.12f}, 0.25f, 0.19f, 0.05f));
    if (n == "star") {
        static const std::vector<P> s = starPts(5, 0.44f, 0.21f, 90);
        return sd::polygon(q, s) - 0.02f;
    }
    if (n == "clock")
        return uni(sd::ring(q, {0, 0}, 0.3f, 0.05f),
                   uni(segment(q, {0, 0}, {0, 0.19f}, 0.04f), segment(q, {0, 0}, {0.14f, -0.06f}, 0.04f)));
    if (n == "moves") {
        // Starting from a huge distance makes the first union take the arrow as it is. The four
        // arrows are one arrow seen from points turned in steps of 90 degrees, with tips at 0.37.
        float d = 1e9f;
        for (int i = 0; i < 4; ++i) {
            P r = rot(q, -90.f * static_cast<float>(i));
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
    if (n == "trophy")
        return uni(uni(inter(ellipse(q, {0, 0.3f}, 0.24f, 0.3f), q.y - 0.3f),
                       box(q, {0, 0.3f}, 0.25f, 0.04f, 0.02f)),
                   uni(uni(box(q, {0, -0.08f}, 0.05f, 0.08f), box(q, {0, -0.22f}, 0.17f, 0.05f, 0.02f)),
                       uni(arcBand(q, {-0.24f, 0.18f}, 0.09f, 0.03f, 90, 270),
                           arcBand(q, {0.24f, 0.18f}, 0.09f, 0.03f, -90, 90))));
    if (n == "mail")
        return sub(box(q, {0, 0}, 0.34f, 0.23f, 0.04f),
                   polyline(q, {{-0.3f, 0.2f}, {0, -0.02f}, {0.3f, 0.2f}}, 0.03f));
    if (n == "wheel") {
        // Four full diameters at steps of 45 degrees make eight spokes. They end at radius 0.3,
        // the middle of the rim band, so their round caps stay hidden in it.
        float d = sd::ring(q, {0, 0}, 0.3f, 0.055f);
        for (int i = 0; i < 4; ++i)
            d = uni(d, segment(q, rot(P{-0.3f, 0}, 45.f * static_cast<float>(i)),
                               rot(P{0.3f, 0}, 45.f * static_cast<float>(i)), 0.03f));
        return uni(d, circle(q, {0, 0}, 0.08f));
    }
    if (n == "magic") {
        static const std::vector<P> s = starPts(5, 0.16f, 0.07f, 90);
        return uni(segment(q, {-0.28f, -0.28f}, {0.1f, 0.1f}, 0.05f),
                   sd::polygon(q - P{0.17f, 0.17f}, s) - 0.015f);
    }
    if (n == "grid") {
        // Nine squares with a pitch of 0.22 and half size 0.085, which leaves gaps of 0.05. The
        // outer edge lies at 0.22 + 0.085 = 0.305.
        float d = 1e9f;
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                d = uni(d, box(q, {0.22f * static_cast<float>(x), 0.22f * static_cast<float>(y)}, 0.085f,
                               0.085f, 0.025f));
        return d;
    }
    if (n == "cross_booster") {
        float d = uni(box(q, {0, 0}, 0.09f, 0.24f, 0.02f), box(q, {0, 0}, 0.24f, 0.09f, 0.02f));
        for (int i = 0; i < 4; ++i) {
            P r = rot(q, -90.f * static_cast<float>(i));
            d = uni(d, triangle(r, {0.4f, 0}, {0.22f, 0.16f}, {0.22f, -0.16f}));
        }
        return d;
    }
    if (n == "lollipop")
        return uni(circle(q, {0.08f, 0.1f}, 0.23f), segment(q, {-0.05f, -0.05f}, {-0.28f, -0.33f}, 0.04f));
    if (n == "bomb")
        return uni(uni(circle(q, {-0.04f, -0.07f}, 0.27f),
                       box(rot(q - P{0.13f, 0.17f}, -45), {0, 0}, 0.09f, 0.06f, 0.02f)),
                   segment(q, {0.17f, 0.22f}, {0.26f, 0.32f}, 0.025f));
    if (n == "coin") return circle(q, {0, 0}, 0.38f);
    if (n == "colorchanger") {
        // The smooth minimum melts the ball and the triangle into one drop. A plain union would
        // leave creases where their outlines meet; 0.06 is the width of the blend.
        float ball = circle(q, {0, -0.1f}, 0.25f);
        return smin(ball, triangle(q, {0, 0.38f}, {-0.22f, -0.04f}, {0.22f, -0.04f}) - 0.02f, 0.06f);
    }
    // Any other name gives a rounded square. A name missing above therefore draws a plain tile and
    // raises no error.
    return box(q, {0, 0}, 0.3f, 0.3f, 0.08f);
}

// Glossy colour of each icon.
Gloss iconGloss(std::string_view n) {
    // Packs four 0xRRGGBB values for looks that have no row in kButtonPals. The tests below decide
    // by name, and names not listed, such as "pause" or "info", fall through to blue at the end.
    auto g = [](unsigned l, unsigned b, unsigned d, unsigned r) {
        return Gloss{hex(l), hex(b), hex(d), hex(r)};
    };
    if (n == "heart" || n == "cross" || n == "close" || n == "minus" || n == "grid")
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
    return glossOf(pal("blue"));
}

// addUiSprites registers one "icon_" sprite for each name here. A new entry needs a matching
// branch in symbol(), or the icon becomes the fallback tile, and it takes the blue look unless
// iconGloss() also knows it.
const char* kSymbols[] = {
    "heart",    "coin",      "lock",          "tick",      "cross",        "plus",  "minus",   "gear",
    "sound_on", "sound_off", "music_on",      "music_off", "home",         "retry", "play",    "pause",
    "next",     "back",      "info",          "help",      "gift",         "clock", "moves",   "lollipop",
    "swap",     "shuffle",   "cross_booster", "grid",      "colorchanger", "magic", "friends", "mail",
    "share",    "trophy",    "wheel",         "key",       "bulb",         "bell",  "star",    "bomb"};

void drawIcon(Canvas& c, std::string_view n, Xf xf) {
    // The star does not use symbol() and glossy() here: drawStar() supplies the whole look, in its
    // lit state. Returning early keeps the generic path from drawing over it.
    if (n == "star") {
        drawStar(c, xf.then(Xf{{0, 0}, 0.9f}), true);
        return;
    }
    // symbol() measures in unit-box units, whereas glossy() and fill() expect world units.
    // Multiplying by xf.s, the same factor as in the box below, keeps antialiased edges one pixel
    // wide at different icon sizes and keeps block skipping right.
    auto shape = [&](P p) { return symbol(n, xf.local(p)) * xf.s; };
    // glossy() derives rim, shadow and gradient from this box. At xf.s = 1 it is 0.8 wide, so the
    // rim is 0.035 * 0.8 = 0.028 wide and the shadow drops by 0.032.
    Box bb{xf.at.x - 0.4f * xf.s, xf.at.y - 0.4f * xf.s, xf.at.x + 0.4f * xf.s, xf.at.y + 0.4f * xf.s};
    Gloss g = iconGloss(n);
    g.sparkle = n == "heart" || n == "coin";
    glossy(c, shape, bb, g);
    if (n == "coin") {
        // Details of the coin go on after the glossy body because later fills cover earlier ones:
        // first a darker inner ring, then a pale star. Both distances carry the same xf.s factor
        // as the body.
        auto inner = [&](P p) { return sd::ring(xf.local(p), {0, 0}, 0.27f, 0.02f) * xf.s; };
        c.fillSolid(inner, alpha(hex(0xB06A00), 0.6f));
        static const std::vector<P> s = starPts(5, 0.17f, 0.08f, 90);
        c.fillSolid([&](P p) { return (sd::polygon(xf.local(p), s) - 0.01f) * xf.s; },
                    alpha(hex(0xFFF6C0), 0.9f));
    }
    if (n == "colorchanger") {
        for (int i = 0; i < 5; ++i) {
            const PieceColor& pc = pieceColor(i);
            // The drop is striped with the first five piece colours. Each stripe is 0.14 high: i =
            // 0 covers -0.34 to -0.20 and i = 4 covers 0.22 to 0.36. Adding 0.05 to the symbol
            // distance keeps the stripes inside the rim.
            float y0 = -0.34f + 0.14f * static_cast<float>(i);
            c.fillSolid(
                [&](P p) {
                    P q = xf.local(p);
                    return sd::inter(symbol(n, q) + 0.05f, std::fabs(q.y - y0 - 0.07f) - 0.07f) * xf.s;
                },
                alpha(pc.base, 0.85f));
        }
    }
}

// White symbol with a soft shadow (icons on buttons).
void drawSymbol(Canvas& c, std::string_view n, Xf xf, C col) {
    auto shape = [&](P p) { return symbol(n, xf.local(p)) * xf.s; };
    // Testing the shape at a point o higher draws it o lower, which places the shadow beneath the
    // symbol. The shadow has to be filled first so that the symbol covers it.
    float o = 0.035f * xf.s;
    c.fillSolid([&](P p) { return shape(P{p.x, p.y + o}); }, C{0.05f, 0.02f, 0.15f, 0.35f}, 0.02f * xf.s);
    // The colour runs from col at the top of the unit extent to 12 percent darker at its bottom;
    // halfway down it is 6 percent darker.
    c.fill(shape,
           [&](P p) { return mix(col, darken(col, 0.12f), (xf.at.y + 0.4f * xf.s - p.y) / (0.8f * xf.s)); });
}

// ---- buttons and panels -----------------------------------------------------------

template <class Shape>
void drawButtonBody(Canvas& c, Shape shape, Box bb, const Pal& p) {
    // The thickness of the raised button follows the shorter side, so long pills do not grow a
    // thick edge. For the pill, 2.84 by 0.90, it is 0.07 * 0.90 = 0.063. Three layers are stacked:
    // a soft shadow moved down by 1.8 times the depth, a slab in the rim colour moved by one
    // depth, and the glossy face.
    float depth = 0.07f * std::min(bb.x1 - bb.x0, bb.y1 - bb.y0);
    c.fillSolid([&](P q) { return shape(P{q.x, q.y + depth * 1.8f}); }, C{0.1f, 0.05f, 0.2f, 0.3f}, depth);
    c.fillSolid([&](P q) { return shape(P{q.x, q.y + depth}); }, hex(p.rim));
    Gloss g = glossOf(p);
    // The shadow is already drawn above, so the one in glossy() is switched off; otherwise a
    // second one would darken the slab. The rim is thinner than the default because it is a share
    // of the longer side: 0.025 * 2.84 = 0.071 on the pill.
    g.shadow = 0;
    g.sparkle = false;
    g.highlight = 0.5f;
    g.rimWidth = 0.025f;
    glossy(c, shape, bb, g);
}
void drawPill(Canvas& c, const Pal& p) {
    // A corner radius equal to the half height turns the ends into half circles. The box passed
    // below must describe the same shape, 0.04 - 0.45 = -0.41 to 0.04 + 0.45 = 0.49, because
    // glossy() takes gradient, rim and clipping from it.
    auto shape = [](P q) { return sd::box(q, {0, 0.04f}, 1.42f, 0.45f, 0.45f); };
    drawButtonBody(c, shape, Box{-1.42f, -0.41f, 1.42f, 0.49f}, p);
}
void drawRound(Canvas& c, const Pal& p) {
    // The centre is raised by 0.03, leaving more room below for the slab and the shadow. The
    // extent in the next line is derived from it: 0.03 - 0.52 = -0.49 and 0.03 + 0.52 = 0.55.
    auto shape = [](P q) { return sd::circle(q, {0, 0.03f}, 0.52f); };
    drawButtonBody(c, shape, Box{-0.52f, -0.49f, 0.52f, 0.55f}, p);
}
void drawSquare(Canvas& c, const Pal& p) {
    // As with the other two bodies, the extent follows from centre and half size: 0.03 - 0.5 =
    // -0.47 and 0.03 + 0.5 = 0.53. Change the shape and the box together.
    auto shape = [](P q) { return sd::box(q, {0, 0.03f}, 0.5f, 0.5f, 0.16f); };
    drawButtonBody(c, shape, Box{-0.5f, -0.47f, 0.5f, 0.53f}, p);
}

struct PanelPal {
    // The pairs are vertical gradients, with the value ending in 0 at the top and the one ending
    // in 1 at the bottom. rim is used for the outer border and, half transparent, for the line
    // around the inner field.
    unsigned frame0, frame1, rim, inner0, inner1;
};
void drawPanel(Canvas& c, float hw, float hh, const PanelPal& k) {
    // hw and hh are half the size of the panel sprite, not of the visible frame: the outline is
    // set in by 0.15 on each side. The layers go from back to front: shadow, rim, frame, inner
    // field, then dots on the frame.
    float r = 0.5f;
    auto outer = [&](P p) { return sd::box(p, {0, 0}, hw - 0.15f, hh - 0.15f, r); };
    c.fillSolid([&](P p) { return outer(P{p.x, p.y + 0.14f}); }, C{0.08f, 0.03f, 0.18f, 0.4f}, 0.22f);
    c.fillSolid(outer, hex(k.rim));
    // Raising the distance by 0.06 shrinks the outline by that much, so a border 0.06 wide in the
    // rim colour stays visible around the frame.
    auto frame = [&](P p) { return outer(p) + 0.06f; };
    c.fill(frame, [&](P p) { return mix(hex(k.frame0), hex(k.frame1), (hh - p.y) / (2 * hh)); });
    c.fillSolid(
        [&](P p) {
            // Keeps points inside the frame whose neighbour 0.09 lower is already outside. That is
            // a thin strip along the bottom edge, drawn in translucent white as reflected light.
            return sd::inter(frame(p), -(frame(P{p.x, p.y - 0.09f})));
        },
        C{1, 1, 1, 0.35f}, 0.02f);
    // The inner field is not centred: it ends 0.6 below the top of the sprite and 0.5 above its
    // bottom. With the outline set in by 0.15, the frame is 0.45 wide at the top and 0.35 at the
    // bottom, and the wider top carries the dots.
    auto inner = [&](P p) { return sd::box(p, {0, -0.05f}, hw - 0.48f, hh - 0.55f, r * 0.6f); };
    c.fillSolid([&](P p) { return inner(p) - 0.04f; }, alpha(hex(k.rim), 0.55f));
    c.fill(inner, [&](P p) { return mix(hex(k.inner0), hex(k.inner1), (hh - p.y) / (2 * hh)); });
    c.fillSolid(
        [&](P p) {
            // The opposite of the strip on the frame: here the neighbour 0.12 higher must be
            // outside, so the strip follows the top edge and reads as the shadow the frame casts
            // on the field.
            return sd::inter(inner(p), -(inner(P{p.x, p.y + 0.12f})));
        },
        C{0.3f, 0.15f, 0.4f, 0.18f}, 0.05f);
    // Light polka dots on the frame for a friendly finish.
    for (int i = 0; i < 14; ++i) {
        float t = static_cast<float>(i) / 14.f;
        P d{-hw + 0.32f + t * (2 * hw - 0.64f), hh - 0.33f};
        // Intersecting with the frame clips a dot that comes near the rounded corners, so none
        // spills over the rim or outside the panel. d is captured by reference, which is fine
        // because the fill finishes within the iteration.
        c.fillSolid([&](P p) { return sd::inter(sd::circle(p, d, 0.045f), frame(p)); }, C{1, 1, 1, 0.35f});
    }
}
const PanelPal kPanelPurple{0xA466EA, 0x6A2FB0, 0x3E1670, 0xFFF8EA, 0xFFE2B8};
const PanelPal kPanelBlue{0x63B4FF, 0x2A62C9, 0x163B80, 0xF3FAFF, 0xCFE7FF};

void drawRibbon(Canvas& c, float hw, unsigned c0, unsigned c1, unsigned rim) {
    for (float s : {-1.f, 1.f}) {
        // One outline serves both ends, with s = -1 mirroring it. That reverses the winding, which
        // polygon() does not care about. The point at hw - 0.3 is the notch of the swallowtail.
        std::vector<P> tail{{s * (hw - 0.9f), 0.25f},
                            {s * hw, 0.25f},
                            {s * (hw - 0.3f), -0.1f},
                            {s * hw, -0.45f},
                            {s * (hw - 0.9f), -0.45f}};
        // The tails go first because the band has to cover their inner ends: the band reaches hw -
        // 0.6 and the tails start at hw - 0.9, an overlap of 0.3. The copy grown by 0.03 in the
        // rim colour serves as their outline.
        c.fillSolid([&](P p) { return sd::polygon(p, tail) - 0.03f; }, hex(rim));
        c.fillSolid([&](P p) { return sd::polygon(p, tail); }, darken(hex(c1), 0.15f));
    }
    auto band = [&](P p) { return sd::box(p, {0, 0.06f}, hw - 0.6f, 0.45f, 0.08f); };
    c.fillSolid([&](P p) { return band(P{p.x, p.y + 0.08f}); }, C{0.1f, 0.03f, 0.2f, 0.35f}, 0.08f);
    c.fillSolid(band, hex(rim));
    c.fill([&](P p) { return band(p) + 0.05f; },
           [&](P p) { return mix(hex(c0), hex(c1), (0.5f - p.y) / 0.9f); });
    c.fillSolid([&](P p) { return sd::box(p, {0, 0.33f}, hw - 0.75f, 0.05f, 0.04f); }, C{1, 1, 1, 0.4f});
    for (float y : {0.42f, -0.3f})
        c.fillSolid(
            [&](P p) {
                // Folds x into periods of 0.3 and keeps 0.06 on either side of each middle, giving
                // dashes 0.12 long with gaps of 0.18. Vertically the line lies 0.06 below y, so
                // the two rows are at 0.36 and -0.36, each 0.036 thick.
                return sd::inter(std::fabs(std::fmod(std::fabs(p.x), 0.3f) - 0.15f) - 0.06f,
                                 std::fabs(p.y - y + 0.06f) - 0.018f);
            },
            C{1, 1, 1, 0.45f});
}

// ---- map and world --------------------------------------------------------------

void drawNode(Canvas& c, unsigned l, unsigned b, unsigned d, unsigned r, bool halo, bool locked) {
    // The halo is filled before the disc and so shines out from behind it. Its alpha falls evenly
    // from 0.7 at the centre to 0 at radius 0.6; where the disc ends, at about 0.45, it is roughly
    // 0.18.
    if (halo)
        c.fill(
            [](P p) {
                return sd::circle(p, {0, 0}, 0.6f);
            },
            [](P p) {
                return C{1, 0.95f, 0.5f, 0.7f * (1 - std::clamp(len(p) / 0.6f, 0.f, 1.f))};
            });
    // The disc and the box given to glossy() belong together: centre 0.02 and radius 0.45 give
    // -0.43 to 0.47. The white ring and the lock are drawn afterwards on top of the gloss.
    auto disc = [](P p) { return sd::circle(p, {0, 0.02f}, 0.45f); };
    Gloss g{hex(l), hex(b), hex(d), hex(r)};
    g.sparkle = false;
    g.shadowOffset = 0.06f;
    glossy(c, disc, Box{-0.45f, -0.43f, 0.45f, 0.47f}, g);
    c.fillSolid([](P p) { return sd::ring(p, {0, 0.02f}, 0.36f, 0.018f); }, C{1, 1, 1, 0.55f});
    if (locked) drawSymbol(c, "lock", Xf{{0, 0.02f}, 0.55f}, C{0.93f, 0.95f, 1, 1});
}

void drawBackground(Canvas& c, unsigned top, unsigned bottom, int motif) {
    float hh = c.halfH(), hw = c.halfW();
    // A constant distance of -1 lies deep inside for each pixel, so coverage is 1 and the paint
    // reaches the whole canvas. Other full-size layers in these sprites use the same trick.
    c.fill([](P) { return -1.f; }, [&](P p) { return mix(hex(top), hex(bottom), (hh - p.y) / (2 * hh)); });
    // The seed depends only on the motif, so a background comes out the same each time it is
    // drawn. Unsigned arithmetic wraps by definition, which the generator below relies on.
    std::uint32_t seed = 1234567u + static_cast<unsigned>(motif) * 7919u;
    auto rnd = [&]() {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, and dividing by 2 to the power of 24 gives a value
        // from 0 to just below 1 that a float holds exactly. The numbers form one sequence, so an
        // extra or reordered rnd() call moves the shapes that follow.
        return static_cast<float>(seed >> 8) / 16777216.f;
    };
    // Motif 4 shares the light circles with motif 0 and gets its rays from a separate test further
    // down; that test cannot be part of this else-if chain.
    if (motif == 0 || motif == 4) {  // bokeh
        for (int i = 0; i < 18; ++i) {
            // Braces evaluate their parts from left to right, so x takes the first random number
            // and y the second. With round parentheses the order would not be fixed and the
            // picture could differ between compilers.
            P at{(rnd() * 2 - 1) * hw, (rnd() * 2 - 1) * hh};
            float r = 0.4f + rnd() * 1.4f;
            float a = 0.05f + rnd() * 0.1f;
            c.fillSolid([&](P p) { return sd::circle(p, at, r); }, C{1, 1, 1, a}, 0.15f);
        }
    } else if (motif == 1) {  // bubbles
        for (int i = 0; i < 22; ++i) {
            P at{(rnd() * 2 - 1) * hw, (rnd() * 2 - 1) * hh};
            float r = 0.15f + rnd() * 0.5f;
            c.fillSolid([&](P p) { return sd::ring(p, at, r, 0.04f); }, C{1, 1, 1, 0.25f});
            c.fillSolid(
                [&](P p) {
                    // The glint sits up and to the left at 0.35 of the radius, so it scales with
                    // the bubble and stays inside the ring.
                    return sd::circle(p, at + P{-0.35f * r, 0.35f * r}, 0.2f * r);
                },
                C{1, 1, 1, 0.35f});
        }
    } else if (motif == 2) {  // meadow hills
        for (int k = 0; k < 2; ++k) {
            // The two hill lines start 3 and 5.5 units above the bottom edge. The phase term k * 2
            // shifts the second wave so the ridges do not run in parallel. Both fills reach down
            // to the bottom and are translucent, so the lower area gets both colours.
            float base = -hh + 3.0f + 2.5f * static_cast<float>(k);
            C col = k == 0 ? hex(0x5CC46B) : hex(0x8EDB7E);
            c.fillSolid(
                [&](P p) { return p.y - (base + 0.9f * std::sin(p.x * 0.6f + static_cast<float>(k) * 2)); },
                alpha(col, 0.6f));
        }
    } else if (motif == 3) {  // night sky
        for (int i = 0; i < 40; ++i) {
            P at{(rnd() * 2 - 1) * hw, (rnd() * 2 - 1) * hh};
            float r = 0.03f + rnd() * 0.07f;
            c.fillSolid([&](P p) { return sd::circle(p, at, r); }, C{1, 1, 0.9f, 0.5f + rnd() * 0.5f}, 0.03f);
        }
    }
    if (motif == 4) {  // loading rays
        c.fill([](P) { return -1.f; },
               [&](P p) {
                   // Eight bright rays around a point at 0.2 of the half height above the centre.
                   // The factor on the angle has to be a whole number: atan2 jumps from pi to -pi
                   // on the left, and the sine fits together there only after full periods.
                   float a = std::atan2(p.y - hh * 0.2f, p.x) * 8;
                   return C{1, 1, 1, 0.06f * (0.5f + 0.5f * std::sin(a))};
               });
    }
    // Soft vignette.
    c.fill([](P) { return -1.f; },
           [&](P p) {
               // e is 1 at the border of the canvas on any side, and the darkening starts at 0.75.
               // At e = 1 smooth() gets t = 0.83 and returns 0.93, so the border is tinted with an
               // alpha of about 0.23; the corners are no darker than the edges.
               float e = std::max(std::fabs(p.x) / hw, std::fabs(p.y) / hh);
               return C{0.1f, 0.02f, 0.2f, 0.25f * smooth(0.75f, 1.05f, e)};
           });
}

void cloudShape(Canvas& c, float s, float a) {
    auto shape = [s](P p) {
        // The cloud is described at unit size: the point is divided by s and the distance
        // multiplied by s again. Offsets and feathers below carry the same factor, so a small
        // cloud is a scaled copy of a large one.
        P q = p * (1 / s);
        float d = sd::uni(sd::circle(q, {-0.8f, -0.15f}, 0.45f), sd::circle(q, {-0.15f, 0.15f}, 0.62f));
        d = sd::uni(d, sd::circle(q, {0.6f, -0.05f}, 0.5f));
        d = sd::uni(d, sd::box(q, {0, -0.35f}, 1.1f, 0.28f, 0.28f));
        return d * s;
    };
    c.fillSolid(
        [&](P p) {
            return shape(P{p.x, p.y + 0.06f * s});
        },
        C{0.35f, 0.5f, 0.75f, 0.2f * a}, 0.08f * s);
    c.fill(shape, [&](P) { return C{1, 1, 1, a}; });
    c.fillSolid(
        [&](P p) {
            // Picks the strip along the upper edge: points inside the cloud for which the spot
            // 0.12 * s higher is outside. The parameter a scales the opacity of the three layers
            // together.
            return sd::inter(shape(p), -(shape(P{p.x, p.y + 0.12f * s})));
        },
        C{0.8f, 0.88f, 1, a * 0.9f}, 0.06f * s);
}

void drawWord(Canvas& c, const std::string& word, unsigned top, unsigned bottom) {
    // The word may take 78 percent of the canvas height. The pixel size for the rasteriser follows
    // from the canvas resolution: at 1.6 units and 100 pixels per unit, h is 1.248, or 124.8
    // pixels, and 0.72 of that gives 89. The clamp keeps it between 12 and 240.
    float h = c.halfH() * 2 * 0.78f;
    int px = std::clamp(static_cast<int>(h / c.pixel() * 0.72f), 12, 240);
    auto raster = text::rasterize(word, px, true, true, text::Align::Center);
    // Without an image there is nothing to stamp, and the division by its height below is avoided
    // as well.
    if (raster.image.empty()) return;
    float worldH = h;
    float maxW = c.halfW() * 2 * 0.96f;
    float wOf = worldH * static_cast<float>(raster.image.w) / static_cast<float>(raster.image.h);
    // A word wider than 96 percent of the canvas is reduced through its height. stampText()
    // derives the width from the height, so the proportions stay intact.
    if (wOf > maxW) worldH *= maxW / wOf;
    C t = hex(top), b = hex(bottom);
    // Shadow, then the word with its gradient.
    c.stampText(raster.image, {0.f, -0.06f * worldH}, worldH, [](P) { return C{0.15f, 0.05f, 0.3f, 0.45f}; });
    c.stampText(raster.image, {0.f, 0.f}, worldH,
                [&](P p) { return mix(t, b, (worldH / 2 - p.y) / worldH); });
}

}  // namespace

// Fills the catalogue with a size and a drawing function for each sprite name; nothing is drawn
// here. The functions run after this one has returned, so they may keep copies or pointers to
// static data, but no references to locals. The coordinates inside them are written for a canvas
// of the given size, with its centre at (0, 0), so size and drawing change together. Assigning a
// name again replaces the earlier entry.
void addUiSprites(Catalog& cat) {
    for (const auto& p : kButtonPals) {
        std::string n = p.name;
        // The loop runs over kButtonPals by reference, so this points at the static row itself and
        // stays valid after the loop.
        const Pal* pp = &p;
        cat["button_" + n] = {{3, 1.1f}, [pp](Canvas& c) { drawPill(c, *pp); }};
        cat["button_round_" + n] = {{1.2f, 1.2f}, [pp](Canvas& c) { drawRound(c, *pp); }};
        cat["button_square_" + n] = {{1.2f, 1.2f}, [pp](Canvas& c) { drawSquare(c, *pp); }};
    }
    struct Ready {
        const char* name;
        const char* pal;
        const char* symbol;
        bool pill;
    };
    // Static because the stored functions keep pointers to the rows. The pal texts must match
    // kButtonPals and the symbol texts must match symbol(); otherwise the button turns green or
    // shows the fallback tile.
    static const Ready ready[] = {
        {"button_play", "green", "play", true},         {"button_close", "red", "close", false},
        {"button_pause", "blue", "pause", false},       {"button_settings", "blue", "gear", false},
        {"button_sound_on", "blue", "sound_on", false}, {"button_sound_off", "grey", "sound_off", false},
        {"button_music_on", "blue", "music_on", false}, {"button_music_off", "grey", "music_off", false},
        {"button_home", "orange", "home", false},       {"button_retry", "green", "retry", false},
        {"button_next", "green", "next", false},        {"button_back", "blue", "back", false},
        {"button_plus", "green", "plus", false},        {"button_ok", "green", "tick", false},
        {"button_info", "blue", "info", false},         {"button_help", "purple", "help", false},
        {"button_share", "green", "share", false},      {"button_friends", "blue", "friends", false},
        {"button_gift", "pink", "gift", false},
    };
    for (const auto& r : ready) {
        const Ready* rp = &r;
        if (r.pill)
            cat[r.name] = {{3, 1.1f}, [rp](Canvas& c) {
                               drawPill(c, pal(rp->pal));
                               // The symbol is placed slightly above the middle, at 0.06 on the
                               // pill and 0.05 on the round button, because the faces themselves
                               // are raised by 0.04 and 0.03 to make room for the slab.
                               drawSymbol(c, rp->symbol, Xf{{0, 0.06f}, 0.75f}, C{1, 1, 1, 1});
                           }};
        else
            cat[r.name] = {{1.2f, 1.2f}, [rp](Canvas& c) {
                               drawRound(c, pal(rp->pal));
                               drawSymbol(c, rp->symbol, Xf{{0, 0.05f}, 0.72f}, C{1, 1, 1, 1});
                           }};
    }

    // drawPanel takes half sizes, so each pair is half of the size stated in front of it: 8 by 6
    // becomes 4 and 3.
    cat["panel"] = {{8, 6}, [](Canvas& c) { drawPanel(c, 4, 3, kPanelPurple); }};
    cat["panel_tall"] = {{8, 10}, [](Canvas& c) { drawPanel(c, 4, 5, kPanelPurple); }};
    cat["panel_small"] = {{6, 4}, [](Canvas& c) { drawPanel(c, 3, 2, kPanelPurple); }};
    cat["panel_wide"] = {{9, 4}, [](Canvas& c) { drawPanel(c, 4.5f, 2, kPanelPurple); }};
    cat["panel_blue"] = {{8, 6}, [](Canvas& c) { drawPanel(c, 4, 3, kPanelBlue); }};
    // The ribbon ends 0.05 before the edge of the sprite: 6.5 / 2 - 3.2 here and 7 / 2 - 3.45 for
    // the banner. The tips of the tails lie exactly at that half width.
    cat["panel_header"] = {{6.5f, 1.4f},
                           [](Canvas& c) { drawRibbon(c, 3.2f, 0xFF7FB8, 0xE0357F, 0x7E1247); }};
    cat["banner"] = {{7, 1.5f}, [](Canvas& c) { drawRibbon(c, 3.45f, 0xFFD35C, 0xF08A12, 0x8A4A05); }};
    auto hud = [](Canvas& c) {
        // Sizes come from the canvas less a margin of 0.05, so this function adapts to another
        // entry size. The corner radius is the half height, which makes the ends round.
        float hw = c.halfW() - 0.05f, hh = c.halfH() - 0.05f;
        auto box = [&](P p) { return sd::box(p, {0, 0}, hw, hh, hh); };
        // The white layer forms the light border and also stays under the dark fill, which is set
        // in by 0.05. Both are translucent: in the middle the alpha is 0.72 + 0.6 * 0.28, about
        // 0.89, whereas the border has 0.6.
        c.fillSolid(box, C{1, 1, 1, 0.6f});
        c.fill(
            [&](P p) { return box(p) + 0.05f; },
            [&](P p) {
                return mix(C{0.35f, 0.18f, 0.6f, 0.72f}, C{0.2f, 0.08f, 0.4f, 0.72f}, (hh - p.y) / (2 * hh));
            });
        c.fillSolid(
            [&](P p) {
                return sd::box(p, {0, hh * 0.45f}, hw - hh * 0.6f, hh * 0.22f, hh * 0.22f);
            },
            C{1, 1, 1, 0.15f}, 0.04f);
    };
    cat["panel_dark"] = {{3, 1.2f}, hud};
    // Copies the finished entry, so it has to follow the assignment above. Reading a name that is
    // not yet there would create an empty entry without a drawing function.
    cat["hud_box"] = cat["panel_dark"];
    cat["message_box"] = {
        {6, 2.4f}, [](Canvas& c) {
            auto bubble = [](P p) {
                // The body spans y = -0.8 to 1.1 and the tail starts at -0.7, inside it, so both
                // become one outline. Shadow, border and fill below use this same union, which
                // keeps a line from appearing between body and tail.
                return sd::uni(sd::box(p, {0, 0.15f}, 2.85f, 0.95f, 0.5f),
                               sd::polygon(p, {{-1.9f, -0.7f}, {-1.3f, -0.7f}, {-2.1f, -1.15f}}));
            };
            c.fillSolid([&](P p) { return bubble(P{p.x, p.y + 0.08f}); }, C{0.1f, 0.05f, 0.3f, 0.3f}, 0.1f);
            c.fillSolid(bubble, hex(0x2A62C9));
            c.fill([&](P p) { return bubble(p) + 0.06f; },
                   [](P p) { return mix(hex(0xFFFFFF), hex(0xE4F0FF), (1.1f - p.y) / 2.2f); });
        }};
    cat["dimmer"] = {{1, 1}, [](Canvas& c) {
                         c.fillSolid([](P) { return -1.f; }, C{0.03f, 0.0f, 0.08f, 0.62f});
                     }};
    cat["white"] = {{1, 1}, [](Canvas& c) { c.fillSolid([](P) { return -1.f; }, C{1, 1, 1, 1}); }};
    cat["shadow_oval"] = {{1, 0.4f}, [](Canvas& c) {
                              c.fillSolid(
                                  [](P p) {
                                      return sd::ellipse(p, {0, 0}, 0.4f, 0.12f);
                                  },
                                  C{0.1f, 0.02f, 0.2f, 0.35f}, 0.08f);
                          }};

    cat["star"] = {{1, 1}, [](Canvas& c) { drawStar(c, {}, true); }};
    cat["star_empty"] = {{1, 1}, [](Canvas& c) { drawStar(c, {}, false); }};
    cat["star_small"] = {{0.5f, 0.5f}, [](Canvas& c) { drawStar(c, Xf{{0, 0}, 0.5f}, true); }};
    cat["star_big"] = {{2, 2}, [](Canvas& c) { drawStar(c, Xf{{0, 0}, 2}, true); }};

    for (const char* s : kSymbols) {
        // The text is captured by value, so each stored function owns its name. drawIcon() takes
        // only a view of it, and that view stays valid while the function runs.
        std::string n = s;
        cat["icon_" + n] = {{1, 1}, [n](Canvas& c) { drawIcon(c, n, {}); }};
    }

    // Static because the functions below keep pointers to the rows. The colours equal the pink,
    // blue, green, orange and purple rows of kButtonPals but are written out again, so a change
    // there does not reach the map nodes.
    static const unsigned nodes[5][4] = {{0xFFB1D6, 0xFF5CA5, 0xC42A74, 0x86184E},
                                         {0x8ECCFF, 0x2F86F0, 0x1A52B5, 0x0F3578},
                                         {0x8DF07B, 0x3CC24A, 0x1E8A2E, 0x125E22},
                                         {0xFFC46B, 0xFF8E1E, 0xCC5A06, 0x8A3A03},
                                         {0xD6A6FF, 0x9552E0, 0x5F27A6, 0x3F1870}};
    for (int i = 0; i < 5; ++i) {
        const unsigned* k = nodes[i];
        cat["node_" + std::to_string(i)] = {
            {1.2f, 1.2f}, [k](Canvas& c) { drawNode(c, k[0], k[1], k[2], k[3], false, false); }};
    }
    // Must come after the loop that creates node_0, since it copies that entry. A later change to
    // node_0 would not carry over.
    cat["node_open"] = cat["node_0"];
    cat["node_done"] = {{1.2f, 1.2f},
                        [](Canvas& c) { drawNode(c, 0xFFF3A0, 0xFFC928, 0xE08600, 0x8F5200, false, false); }};
    cat["node_current"] = {
        {1.2f, 1.2f}, [](Canvas& c) { drawNode(c, 0xFFB1D6, 0xFF5CA5, 0xC42A74, 0x86184E, true, false); }};
    cat["node_locked"] = {
        {1.2f, 1.2f}, [](Canvas& c) { drawNode(c, 0xC9CFDC, 0x8D95A8, 0x5D6478, 0x3A4050, false, true); }};
    cat["path_dot"] = {{0.3f, 0.3f}, [](Canvas& c) {
                           c.fillSolid(
                               [](P p) {
                                   return sd::circle(p, {0, -0.015f}, 0.1f);
                               },
                               C{0.2f, 0.1f, 0.3f, 0.35f}, 0.03f);
                           c.fill(
                               [](P p) {
                                   // The dot covers y = -0.08 to 0.1, which the gradient (0.1 - y)
                                   // / 0.2 maps to 0 at the top and 0.9 at the bottom.
                                   return sd::circle(p, {0, 0.01f}, 0.09f);
                               },
                               [](P p) { return mix(hex(0xFFFFFF), hex(0xFFE0F0), (0.1f - p.y) / 0.2f); });
                       }};
    cat["map_marker"] = {{1, 1.4f}, [](Canvas& c) {
                             auto pin = [](P p) {
                                 // Circle and downward point are blended over 0.08, so the sides
                                 // run into the tip without a kink. The white disc and the heart
                                 // icon are then centred close to the middle of the round part.
                                 return sd::smin(sd::circle(p, {0, 0.2f}, 0.4f),
                                                 sd::polygon(p, {{0, -0.62f}, {-0.3f, 0.0f}, {0.3f, 0.0f}}),
                                                 0.08f);
                             };
                             glossy(c, pin, Box{-0.4f, -0.62f, 0.4f, 0.6f}, glossOf(pal("red")));
                             c.fillSolid([](P p) { return sd::circle(p, {0, 0.2f}, 0.24f); }, C{1, 1, 1, 1});
                             drawIcon(c, "heart", Xf{{0, 0.19f}, 0.42f});
                         }};
    cat["map_flag"] = {
        {1, 1.2f}, [](Canvas& c) {
            c.fillSolid([](P p) { return sd::box(p, {-0.3f, 0}, 0.035f, 0.55f, 0.02f); }, hex(0x6E4A2A));
            auto flag = [](P p) {
                // The free tip of the flag depends on the x of the sampled point: its y swings
                // between 0.34 and 0.42, which bends the edges into a gentle wave. The outline is
                // therefore rebuilt for each sample and cannot be moved into a static.
                return sd::polygon(
                    p, {{-0.27f, 0.55f}, {0.4f, 0.38f + 0.04f * std::sin(p.x * 9)}, {-0.27f, 0.1f}});
            };
            glossy(c, flag, Box{-0.27f, 0.1f, 0.4f, 0.55f}, glossOf(pal("red")));
        }};

    // The last argument picks the motif and with it the random seed. bg_menu and bg_level_0 share
    // motif 0, so they have the same circles in the same places and differ in their gradient
    // colours.
    cat["bg_menu"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0xFF9ECB, 0x8A57E6, 0); }};
    cat["bg_map"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0x79CFFF, 0xCFF3FF, 2); }};
    cat["bg_loading"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0x7A4FE0, 0x2E1A7A, 4); }};
    cat["bg_level_0"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0xFFC9E2, 0xF06FAE, 0); }};
    cat["bg_level_1"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0xA4E8FF, 0x2F7FD6, 1); }};
    cat["bg_level_2"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0xD4F7A6, 0x7ACB5A, 2); }};
    cat["bg_level_3"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0x6A4BC0, 0x1C1242, 3); }};
    cat["bg_sky"] = {{10, 18}, [](Canvas& c) {
                         c.fill([](P) { return -1.f; },
                                [](P p) { return mix(hex(0x6CC6FF), hex(0xDDF5FF), (9 - p.y) / 18); });
                     }};
    cat["bg_layer"] = {
        {10, 18}, [](Canvas& c) {
            // White whose opacity rises from 0.85 at the top to 1 at the bottom.
            c.fill([](P) { return -1.f; }, [](P p) { return C{1, 1, 1, 0.85f + 0.15f * (9 - p.y) / 18}; });
        }};
    cat["hill"] = {
        {8, 3}, [](Canvas& c) {
            auto hill = [](P p) {
                // The height above a ridge made of two waves; at x = 0 the ridge is at 0.4 + 0.8 =
                // 1.2. The fill below also cuts the hill at y = -1.5, the lower edge of the
                // sprite.
                return p.y - (0.4f + 0.8f * std::cos(p.x * 0.55f) + 0.3f * std::sin(p.x * 1.3f));
            };
            c.fill([&](P p) { return sd::inter(hill(p), -(p.y + 1.5f)); }, [](P) { return C{1, 1, 1, 1}; });
            c.fillSolid(
                [&](P p) {
                    return sd::inter(hill(p), -hill(P{p.x, p.y + 0.18f}));
                },
                C{1, 1, 1, 0.5f}, 0.05f);
        }};
    cat["mountain"] = {
        {8, 4}, [](Canvas& c) {
            // Lives inside the drawing function, and the shapes below may refer to it because each
            // fill is finished before the next statement runs.
            std::vector<P> m{{-4, -2},      {-2.2f, 1.0f}, {-1.2f, 0.1f}, {0.4f, 1.9f},
                             {2.2f, -0.2f}, {3.0f, 0.6f},  {4, -0.6f},    {4, -2}};
            c.fillSolid([&](P p) { return sd::polygon(p, m); }, C{0.92f, 0.94f, 1, 1});
            // Snow is the part of the outline above y = 1.2. Only the main peak at 1.9 is that
            // high, the others stop at 1.0 and 0.6.
            c.fillSolid([&](P p) { return sd::inter(sd::polygon(p, m), -(p.y - 1.2f)); }, C{1, 1, 1, 1});
            // Shades the side to the left of a slanting line. The line passes through the peak at
            // (0.4, 1.9) and leans right on the way down, reaching x = 1.18 at y = -2.
            c.fillSolid([&](P p) { return sd::inter(sd::polygon(p, m), p.x - 0.4f + (p.y - 1.9f) * 0.2f); },
                        C{0.6f, 0.65f, 0.8f, 0.25f});
        }};
    cat["island"] = {
        {4, 2.4f}, [](Canvas& c) {
            // Sand, grass and trees are layered from back to front. The grass ellipse is smaller
            // and 0.2 higher than the sand, so a sandy rim stays visible, mostly along the bottom.
            c.fill(
                [](P p) {
                    return sd::ellipse(p, {0, -0.35f}, 1.9f, 0.55f);
                },
                [](P p) { return mix(hex(0xFFE7A6), hex(0xD9A85A), (-0.1f - p.y) / 0.8f); });
            c.fill(
                [](P p) {
                    return sd::ellipse(p, {0, -0.15f}, 1.6f, 0.45f);
                },
                [](P p) { return mix(hex(0x8EE07A), hex(0x3FA84A), (0.3f - p.y) / 0.8f); });
            for (float x : {-0.7f, 0.5f}) {
                // The trunk spans y = -0.1 to 0.8. Its foot stands on the grass, whose top is at
                // 0.3, and its upper end disappears behind the crown drawn next, which starts at
                // 0.53.
                c.fillSolid([&](P p) { return sd::box(p, {x, 0.35f}, 0.06f, 0.45f, 0.03f); }, hex(0x7A5230));
                c.fill(
                    [&](P p) {
                        return sd::circle(p, {x, 0.85f}, 0.32f);
                    },
                    [&](P p) { return mix(hex(0x8EE07A), hex(0x2F8F3A), (1.15f - p.y) / 0.6f); });
            }
        }};
    cat["tree"] = {
        {1.2f, 2}, [](Canvas& c) {
            // The trunk reaches up to -0.13 and the crown down to -0.3, so the crown, drawn
            // second, hides the upper end of the trunk.
            c.fillSolid([](P p) { return sd::box(p, {0, -0.55f}, 0.09f, 0.42f, 0.04f); }, hex(0x7A5230));
            auto crown = [](P p) {
                return sd::uni(sd::circle(p, {0, 0.3f}, 0.45f), sd::uni(sd::circle(p, {-0.28f, 0.0f}, 0.3f),
                                                                        sd::circle(p, {0.28f, 0.02f}, 0.3f)));
            };
            // The extent comes from the three circles: 0.28 + 0.3 = 0.58 to each side, 0 - 0.3 at
            // the bottom and 0.3 + 0.45 = 0.75 at the top.
            glossy(c, crown, Box{-0.58f, -0.3f, 0.58f, 0.75f},
                   Gloss{hex(0x9BEA7E), hex(0x45B84E), hex(0x1F7A2E), hex(0x145222)});
        }};
    cat["bush"] = {{1.4f, 0.8f}, [](Canvas& c) {
                       auto b = [](P p) {
                           return sd::uni(sd::box(p, {0, -0.2f}, 0.6f, 0.15f, 0.15f),
                                          sd::uni(sd::circle(p, {-0.3f, -0.05f}, 0.25f),
                                                  sd::circle(p, {0.15f, 0.05f}, 0.3f)));
                       };
                       Gloss g{hex(0x9BEA7E), hex(0x45B84E), hex(0x1F7A2E), hex(0x145222)};
                       g.sparkle = false;
                       glossy(c, b, Box{-0.6f, -0.35f, 0.6f, 0.35f}, g);
                   }};

    cat["cloud"] = {{3, 1.6f}, [](Canvas& c) { cloudShape(c, 1.2f, 0.95f); }};
    cat["cloud_small"] = {{1.6f, 0.9f}, [](Canvas& c) { cloudShape(c, 0.62f, 0.9f); }};
    cat["bird"] = {{1, 0.7f}, [](Canvas& c) {
                       auto body = [](P p) {
                           return sd::uni(sd::ellipse(p, {-0.05f, -0.05f}, 0.3f, 0.2f),
                                          sd::circle(p, {0.2f, 0.08f}, 0.14f));
                       };
                       glossy(c, body, Box{-0.35f, -0.25f, 0.34f, 0.22f}, glossOf(pal("blue")));
                       // The beak starts at x = 0.32, just inside the head, which ends at 0.34, so
                       // no gap shows between them. Eye, wing and tail follow as flat layers over
                       // the glossy body.
                       c.fillSolid(
                           [](P p) {
                               return sd::polygon(p, {{0.32f, 0.1f}, {0.45f, 0.05f}, {0.32f, 0.0f}});
                           },
                           hex(0xFF9A1E));
                       c.fillSolid([](P p) { return sd::circle(p, {0.23f, 0.12f}, 0.035f); }, hex(0x1A1030));
                       c.fillSolid(
                           [](P p) {
                               return sd::polygon(p, {{-0.15f, 0.0f}, {0.05f, 0.0f}, {-0.2f, 0.3f}}) - 0.02f;
                           },
                           hex(0x8ECCFF));
                       c.fillSolid(
                           [](P p) {
                               return sd::polygon(p, {{-0.33f, -0.02f}, {-0.48f, 0.08f}, {-0.45f, -0.12f}});
                           },
                           hex(0x1A52B5));
                   }};
    cat["rocket"] = {
        {0.8f, 1.6f}, [](Canvas& c) {
            // The flame and the fins are drawn before the hull, which then covers their inner
            // parts. The flame turns from pale yellow to a more transparent orange towards its
            // lower end.
            c.fill(
                [](P p) {
                    return sd::ellipse(p, {0, -0.62f}, 0.13f, 0.2f);
                },
                [](P p) {
                    return mix(C{1, 1, 0.6f, 1}, C{1, 0.4f, 0.1f, 0.6f}, (-0.45f - p.y) / 0.35f);
                });
            for (float s : {-1.f, 1.f})
                c.fillSolid(
                    [s](P p) {
                        return sd::polygon(p, {{s * 0.12f, -0.2f}, {s * 0.34f, -0.5f}, {s * 0.12f, -0.45f}}) -
                               0.02f;
                    },
                    hex(0xE8353B));
            auto body = [](P p) {
                return sd::uni(sd::ellipse(p, {0, 0}, 0.18f, 0.5f),
                               sd::box(p, {0, -0.25f}, 0.16f, 0.2f, 0.05f));
            };
            glossy(c, body, Box{-0.18f, -0.45f, 0.18f, 0.5f},
                   Gloss{hex(0xFFFFFF), hex(0xE4E8F0), hex(0xA5ADC4), hex(0x5A6278)});
            c.fillSolid(
                [](P p) {
                    // The nose cone uses the same ellipse as the hull and keeps what lies above y
                    // = 0.28, so its edge follows the hull exactly. If the hull changes shape,
                    // this ellipse has to change with it.
                    return sd::inter(sd::ellipse(p, {0, 0}, 0.18f, 0.5f), -(p.y - 0.28f));
                },
                hex(0xE8353B));
            c.fillSolid([](P p) { return sd::circle(p, {0, 0.05f}, 0.09f); }, hex(0x2F5A9A));
            c.fillSolid([](P p) { return sd::circle(p, {0, 0.05f}, 0.07f); }, hex(0x8ECCFF));
        }};
    cat["helicopter"] = {
        {1.6f, 1}, [](Canvas& c) {
            // Tail boom and tail fin come first. The boom ends at x = -0.1 and the cabin starts at
            // -0.23, so the cabin covers the joint. Window, mast, rotor and skid are laid on top
            // afterwards.
            c.fillSolid([](P p) { return sd::box(p, {-0.45f, 0.02f}, 0.35f, 0.05f, 0.03f); }, hex(0xC42A74));
            c.fillSolid([](P p) { return sd::box(p, {-0.78f, 0.1f}, 0.03f, 0.14f, 0.02f); }, hex(0x555B66));
            auto body = [](P p) { return sd::ellipse(p, {0.15f, -0.02f}, 0.38f, 0.26f); };
            glossy(c, body, Box{-0.23f, -0.28f, 0.53f, 0.24f}, glossOf(pal("pink")));
            c.fillSolid([](P p) { return sd::ellipse(p, {0.3f, 0.04f}, 0.15f, 0.11f); }, hex(0x8ECCFF));
            c.fillSolid([](P p) { return sd::box(p, {0.12f, 0.3f}, 0.03f, 0.06f); }, hex(0x555B66));
            c.fillSolid([](P p) { return sd::box(p, {0.12f, 0.36f}, 0.62f, 0.025f, 0.02f); }, hex(0x3A3F4A));
            c.fillSolid([](P p) { return sd::box(p, {0.12f, -0.37f}, 0.35f, 0.025f, 0.02f); }, hex(0x3A3F4A));
        }};
    cat["balloon"] = {
        {1, 1.6f}, [](Canvas& c) {
            auto env = [](P p) {
                return sd::smin(sd::circle(p, {0, 0.25f}, 0.45f),
                                sd::polygon(p, {{-0.2f, -0.3f}, {0.2f, -0.3f}, {0.0f, 0.1f}}), 0.1f);
            };
            glossy(c, env, Box{-0.45f, -0.3f, 0.45f, 0.7f}, glossOf(pal("red")));
            for (float x : {-0.22f, 0.22f})
                c.fillSolid(
                    [&](P p) {
                        return sd::inter(
                            env(p) + 0.03f,
                            std::fabs(p.x - x * (0.4f + 0.6f * std::clamp(p.y + 0.3f, 0.f, 1.f))) - 0.06f);
                    },
                    C{1, 1, 1, 0.75f});
            c.fillSolid(
                [](P p) {
                    // The ropes end at y = -0.55 and the basket starts at -0.54, so the basket,
                    // which is drawn next, covers their lower ends.
                    return sd::uni(sd::segment(p, {-0.15f, -0.3f}, {-0.1f, -0.55f}, 0.01f),
                                   sd::segment(p, {0.15f, -0.3f}, {0.1f, -0.55f}, 0.01f));
                },
                hex(0x5A3A20));
            c.fill(
                [](P p) {
                    return sd::box(p, {0, -0.64f}, 0.12f, 0.1f, 0.03f);
                },
                [](P p) { return mix(hex(0xC8925A), hex(0x7C4F26), (-0.54f - p.y) / 0.2f); });
        }};
    cat["parachute"] = {
        {1.2f, 1.6f}, [](Canvas& c) {
            auto can = [](P p) {
                // Keeps the upper half of the ellipse, so the canopy has a flat lower edge at y =
                // 0.25. The box for glossy() describes that half alone, 0.25 to 0.7, so the
                // gradient spans the visible part.
                return sd::inter(sd::ellipse(p, {0, 0.25f}, 0.55f, 0.45f), -(p.y - 0.25f));
            };
            glossy(c, can, Box{-0.55f, 0.25f, 0.55f, 0.7f}, glossOf(pal("orange")));
            for (float x : {-0.18f, 0.18f})
                c.fillSolid([&](P p) { return sd::inter(can(p) + 0.02f, std::fabs(p.x - x) - 0.07f); },
                            C{1, 1, 1, 0.8f});
            for (float x : {-0.5f, -0.18f, 0.18f, 0.5f})
                c.fillSolid(
                    [&](P p) {
                        // The four lines run from the edge of the canopy to one point at y =
                        // -0.45, which is the top of the crate (-0.55 + 0.1).
                        return sd::segment(p, {x, 0.25f}, {0, -0.45f}, 0.008f);
                    },
                    hex(0x4A3A30));
            c.fill(
                [](P p) {
                    return sd::box(p, {0, -0.55f}, 0.12f, 0.1f, 0.03f);
                },
                [](P p) { return mix(hex(0xC8925A), hex(0x7C4F26), (-0.45f - p.y) / 0.2f); });
        }};
    cat["saucer"] = {{1.4f, 0.8f}, [](Canvas& c) {
                         c.fill(
                             [](P p) {
                                 // The cabin is a half circle standing on y = 0.02. Its alpha
                                 // falls with height, from 0.78 at the base to 0.53 at the top.
                                 // The hull is drawn later and covers the straight lower edge.
                                 return sd::inter(sd::circle(p, {0, 0.02f}, 0.25f), -(p.y - 0.02f));
                             },
                             [](P p) {
                                 return C{0.6f, 0.9f, 1, 0.8f - p.y};
                             });
                         auto disc = [](P p) { return sd::ellipse(p, {0, -0.05f}, 0.62f, 0.16f); };
                         glossy(c, disc, Box{-0.62f, -0.21f, 0.62f, 0.11f},
                                Gloss{hex(0xE8ECF5), hex(0xA5ADC4), hex(0x6C7591), hex(0x3A4050)});
                         for (int i = 0; i < 5; ++i) {
                             // Five lamps from x = -0.4 to 0.4 in steps of 0.2, in the light tones
                             // of the first five piece colours.
                             P l{-0.4f + 0.2f * static_cast<float>(i), -0.07f};
                             c.fillSolid([&](P p) { return sd::circle(p, l, 0.035f); }, pieceColor(i).light);
                         }
                     }};
    cat["planet"] = {{1.4f, 1.4f}, [](Canvas& c) {
                         auto ring = [](P p) {
                             // The ring is the outline of a flat ellipse tilted by 20 degrees.
                             // ellipse() scales by the shorter radius 0.16, so the band is 0.035
                             // thick to each side at the narrow axis and about 0.14 at the long
                             // ends (0.035 / 0.16 * 0.62).
                             P q = rot(p, -20);
                             return std::fabs(sd::ellipse(q, {0, 0}, 0.62f, 0.16f)) - 0.035f;
                         };
                         // The half of the ring with positive y in the tilted frame goes behind
                         // the planet. After the ball, the other half is filled in front of it.
                         // This order is what makes the ring appear to pass around the planet.
                         c.fillSolid([&](P p) { return sd::inter(ring(p), -rot(p, -20).y); }, hex(0xFFE0A0));
                         glossy(
                             c,
                             [](P p) {
                                 return sd::circle(p, {0, 0}, 0.4f);
                             },
                             Box{-0.4f, -0.4f, 0.4f, 0.4f}, glossOf(pal("orange")));
                         c.fillSolid([&](P p) { return sd::inter(ring(p), rot(p, -20).y); }, hex(0xFFE0A0));
                     }};
    cat["skater"] = {
        {0.8f, 1.2f}, [](Canvas& c) {
            // Board and wheels first, then the figure from back to front: body, white belly, eyes,
            // beak and finally the feet, which cover the lower end of the body. In the eye loop
            // the white has to be filled before the pupil.
            c.fillSolid([](P p) { return sd::box(p, {0, -0.5f}, 0.32f, 0.035f, 0.03f); }, hex(0xE8353B));
            for (float x : {-0.2f, 0.2f})
                c.fillSolid([&](P p) { return sd::circle(p, {x, -0.55f}, 0.04f); }, hex(0x333333));
            auto body = [](P p) { return sd::ellipse(p, {0, -0.08f}, 0.27f, 0.36f); };
            glossy(c, body, Box{-0.27f, -0.44f, 0.27f, 0.28f},
                   Gloss{hex(0x5A5F7A), hex(0x2B2E42), hex(0x121320), hex(0x05060A)});
            c.fillSolid([](P p) { return sd::ellipse(p, {0, -0.14f}, 0.17f, 0.26f); }, hex(0xFFFFFF));
            for (float x : {-0.08f, 0.08f}) {
                c.fillSolid([&](P p) { return sd::circle(p, {x, 0.12f}, 0.04f); }, hex(0xFFFFFF));
                c.fillSolid([&](P p) { return sd::circle(p, {x, 0.12f}, 0.02f); }, hex(0x111111));
            }
            c.fillSolid(
                [](P p) {
                    return sd::polygon(p, {{-0.06f, 0.04f}, {0.06f, 0.04f}, {0, -0.03f}});
                },
                hex(0xFF9A1E));
            for (float x : {-0.1f, 0.1f})
                c.fillSolid([&](P p) { return sd::ellipse(p, {x, -0.45f}, 0.09f, 0.04f); }, hex(0xFF9A1E));
        }};
    cat["sign"] = {
        {1, 1.2f}, [](Canvas& c) {
            // The post reaches up to y = 0 and the board down to -0.02, so the board drawn over it
            // hides the upper end.
            c.fillSolid([](P p) { return sd::box(p, {0, -0.3f}, 0.05f, 0.3f, 0.02f); }, hex(0x7A5230));
            auto board = [](P p) { return sd::box(p, {0, 0.22f}, 0.42f, 0.24f, 0.06f); };
            glossy(c, board, Box{-0.42f, -0.02f, 0.42f, 0.46f},
                   Gloss{hex(0xE8B57A), hex(0xC8864A), hex(0x8A5426), hex(0x5A3414)});
            drawSymbol(c, "next", Xf{{0, 0.22f}, 0.5f}, C{1, 1, 1, 1});
        }};
    cat["moon"] = {{1, 1}, [](Canvas& c) {
                       auto m = [](P p) {
                           // A crescent: the second circle is moved up and to the right and cut
                           // out of the first. The box still describes the full disc, so gloss and
                           // gradient are laid out as for a whole moon.
                           return sd::sub(sd::circle(p, {0, 0}, 0.4f), sd::circle(p, {0.18f, 0.1f}, 0.33f));
                       };
                       Gloss g{hex(0xFFFBD0), hex(0xFFE27A), hex(0xE0B030), hex(0xA07A10)};
                       g.sparkle = false;
                       glossy(c, m, Box{-0.4f, -0.4f, 0.4f, 0.4f}, g);
                   }};
    cat["sun"] = {{1.6f, 1.6f}, [](Canvas& c) {
                      for (int i = 0; i < 12; ++i) {
                          // Twelve rays in steps of 30 degrees make a full turn. The sample point
                          // is turned back by the angle, so one triangle on the positive x axis
                          // serves for each ray.
                          float a = 30.f * static_cast<float>(i);
                          c.fillSolid(
                              [a](P p) {
                                  P q = rot(p, -a);
                                  return sd::polygon(q, {{0.45f, 0.08f}, {0.75f, 0}, {0.45f, -0.08f}});
                              },
                              hex(0xFFC928));
                      }
                      glossy(
                          c,
                          [](P p) {
                              return sd::circle(p, {0, 0}, 0.42f);
                          },
                          Box{-0.42f, -0.42f, 0.42f, 0.42f},
                          Gloss{hex(0xFFF6A0), hex(0xFFC928), hex(0xE58A00), hex(0x9A5200)});
                  }};
    cat["twinkle"] = {{0.5f, 0.5f}, [](Canvas& c) {
                          c.fill(
                              [](P p) {
                                  return sd::circle(p, {0, 0}, 0.24f);
                              },
                              [](P p) {
                                  return C{1, 1, 0.9f, 0.5f * (1 - len(p) / 0.24f)};
                              });
                          auto s = starPts(4, 0.24f, 0.05f, 90);
                          c.fillSolid([&](P p) { return sd::polygon(p, s); }, C{1, 1, 1, 1});
                      }};
    cat["avatar"] = {{1, 1}, [](Canvas& c) {
                         glossy(
                             c,
                             [](P p) {
                                 return sd::circle(p, {0, 0}, 0.45f);
                             },
                             Box{-0.45f, -0.45f, 0.45f, 0.45f},
                             Gloss{hex(0x8ECCFF), hex(0x4A90E2), hex(0x2A62B0), hex(0x163B80)});
                         c.fillSolid(
                             [](P p) {
                                 // Head and shoulders are clipped to a circle of 0.41. The
                                 // shoulder ellipse reaches down to -0.57 and would otherwise run
                                 // across the rim of the 0.45 badge.
                                 return sd::inter(sd::uni(sd::circle(p, {0, 0.1f}, 0.15f),
                                                          sd::ellipse(p, {0, -0.32f}, 0.27f, 0.25f)),
                                                  sd::circle(p, {0, 0}, 0.41f));
                             },
                             C{1, 1, 1, 0.95f});
                     }};
    // Draws the head that both pets share; the flag picks long or pointed ears. The entries below
    // capture this function by value because it is a local that no longer exists when they run.
    // The ears come before the head, so the head covers where they begin.
    auto face = [](Canvas& c, unsigned l, unsigned b, unsigned d, bool bunny) {
        C col0 = hex(l), col1 = hex(d);
        if (bunny)
            for (float s : {-1.f, 1.f})
                c.fill(
                    [s](P p) {
                        // The ear is an upright ellipse moved to x = 0.17 on either side. The sign
                        // s mirrors both the position and the 10-degree tilt, which keeps the two
                        // ears symmetrical.
                        return sd::ellipse(rot(p - P{s * 0.17f, 0.35f}, s * -10), {0, 0}, 0.1f, 0.24f);
                    },
                    [&](P p) { return mix(col0, col1, (0.6f - p.y) / 0.5f); });
        else
            for (float s : {-1.f, 1.f})
                c.fillSolid(
                    [s](P p) {
                        return sd::polygon(p, {{s * 0.38f, 0.1f}, {s * 0.34f, 0.48f}, {s * 0.08f, 0.28f}}) -
                               0.03f;
                    },
                    hex(b));
        glossy(
            c,
            [](P p) {
                return sd::ellipse(p, {0, -0.05f}, 0.4f, 0.35f);
            },
            Box{-0.4f, -0.4f, 0.4f, 0.3f}, Gloss{col0, hex(b), col1, darken(col1, 0.4f)});
        for (float s : {-1.f, 1.f}) {
            c.fillSolid([s](P p) { return sd::ellipse(p, {s * 0.14f, 0.0f}, 0.06f, 0.08f); }, hex(0x1A1030));
            c.fillSolid(
                [s](P p) {
                    // The glint is shifted by +0.02 in both eyes and not mirrored with s, so the
                    // light seems to come from one side.
                    return sd::circle(p, {s * 0.14f + 0.02f, 0.03f}, 0.022f);
                },
                C{1, 1, 1, 1});
            c.fillSolid(
                [s](P p) {
                    return sd::circle(p, {s * 0.24f, -0.12f}, 0.05f);
                },
                C{1, 0.45f, 0.55f, 0.5f}, 0.02f);
        }
        c.fillSolid(
            [](P p) {
                // The smile is the lower half of a thin ring: p.y + 0.1 is negative only below the
                // ring's centre.
                return sd::inter(sd::ring(p, {0, -0.1f}, 0.08f, 0.015f), p.y + 0.1f);
            },
            hex(0x1A1030));
    };
    cat["pet_0"] = {{1.2f, 1.2f}, [face](Canvas& c) { face(c, 0xFFD59A, 0xFFA84A, 0xD0761A, false); }};
    cat["pet_1"] = {{1.2f, 1.2f}, [face](Canvas& c) { face(c, 0xFFFFFF, 0xE9E4F5, 0xB8AED6, true); }};
    cat["mascot"] = {
        {2, 2.4f}, [](Canvas& c) {
            for (float s : {-1.f, 1.f})
                c.fillSolid(
                    [s](P p) {
                        // The arms start at x = 0.55, inside the body, and are drawn before it, so
                        // the body hides their inner ends.
                        return sd::segment(p, {s * 0.55f, -0.2f}, {s * 0.85f, 0.1f}, 0.09f);
                    },
                    hex(0xC42A74));
            auto blob = [](P p) {
                // Two circles blended over a wide zone of 0.3, which gives a soft waist between
                // belly and head. The extent in the next statement is that of the circles: -0.15 -
                // 0.7 = -0.85 and 0.45 + 0.45 = 0.9.
                return sd::smin(sd::circle(p, {0, -0.15f}, 0.7f), sd::circle(p, {0, 0.45f}, 0.45f), 0.3f);
            };
            glossy(c, blob, Box{-0.7f, -0.85f, 0.7f, 0.9f}, glossOf(pal("pink")));
            for (float s : {-1.f, 1.f}) {
                c.fillSolid(
                    [s](P p) {
                        return sd::ellipse(p, {s * 0.22f, 0.25f}, 0.14f, 0.18f);
                    },
                    C{1, 1, 1, 1});
                c.fillSolid([s](P p) { return sd::circle(p, {s * 0.2f, 0.22f}, 0.08f); }, hex(0x1A1030));
                c.fillSolid(
                    [s](P p) {
                        return sd::circle(p, {s * 0.2f + 0.03f, 0.26f}, 0.028f);
                    },
                    C{1, 1, 1, 1});
            }
            c.fillSolid(
                [](P p) {
                    // The open mouth is the lower half of an ellipse, cut at y = -0.05. The tongue
                    // below is intersected with the same ellipse, so it cannot stick out of the
                    // mouth; change both together.
                    return sd::inter(sd::ellipse(p, {0, -0.05f}, 0.28f, 0.2f), p.y + 0.05f);
                },
                hex(0x7A1040));
            c.fillSolid(
                [](P p) {
                    return sd::inter(sd::ellipse(p, {0, -0.18f}, 0.14f, 0.07f),
                                     sd::ellipse(p, {0, -0.05f}, 0.28f, 0.2f));
                },
                hex(0xFF7FA0));
            drawStar(c, Xf{{0.45f, 0.95f}, 0.45f, 15}, true);
        }};

    cat["particle"] = {{0.3f, 0.3f}, [](Canvas& c) {
                           c.fill(
                               [](P p) {
                                   return sd::circle(p, {0, 0}, 0.15f);
                               },
                               [](P p) {
                                   float t = len(p) / 0.15f;
                                   return C{1, 1, 1, std::pow(1 - t, 1.5f)};
                               });
                       }};
    cat["spark"] = {{0.5f, 0.5f}, [](Canvas& c) {
                        c.fill(
                            [](P p) {
                                return sd::circle(p, {0, 0}, 0.25f);
                            },
                            [](P p) {
                                // A soft glow under the star. Its alpha falls evenly from 0.45 in
                                // the middle to 0 at radius 0.25, which is also where the tips of
                                // the star end.
                                return C{1, 1, 1, 0.45f * (1 - len(p) / 0.25f)};
                            });
                        auto s = starPts(4, 0.25f, 0.045f, 90);
                        c.fillSolid([&](P p) { return sd::polygon(p, s); }, C{1, 1, 1, 1});
                    }};
    cat["glow"] = {{2, 2}, [](Canvas& c) {
                       c.fill(
                           [](P p) {
                               return sd::circle(p, {0, 0}, 1);
                           },
                           [](P p) {
                               float t = len(p);
                               // Squaring makes the light fall off quickly and end without a
                               // visible border: halfway out the alpha is 0.25, not 0.5.
                               return C{1, 1, 1, (1 - t) * (1 - t)};
                           });
                   }};
    cat["ring"] = {
        {1, 1}, [](Canvas& c) {
            c.fillSolid([](P p) { return sd::ring(p, {0, 0}, 0.42f, 0.05f); }, C{1, 1, 1, 1}, 0.02f);
        }};
    cat["flash"] = {{1, 1}, [](Canvas& c) {
                        c.fill(
                            [](P p) {
                                return sd::circle(p, {0, 0}, 0.5f);
                            },
                            [](P p) {
                                float t = len(p) / 0.5f;
                                // The start value above 1 is clamped, which gives a solid core up
                                // to t = 0.29. From there the alpha drops evenly, to 0.7 at t =
                                // 0.5 and 0 at the edge.
                                return C{1, 1, 0.95f, std::clamp(1.4f - 1.4f * t, 0.f, 1.f)};
                            });
                    }};
    cat["smoke"] = {{1, 1}, [](Canvas& c) {
                        auto puff = [](P p) {
                            return sd::uni(sd::circle(p, {-0.12f, -0.05f}, 0.22f),
                                           sd::uni(sd::circle(p, {0.12f, -0.02f}, 0.2f),
                                                   sd::circle(p, {0, 0.12f}, 0.22f)));
                        };
                        c.fill(
                            puff,
                            [](P p) {
                                // The puff is a little thinner at its lower side: alpha is 0.75 at
                                // y = 0.3 and 0.57 at y = -0.3. The feather of 0.08 blurs the
                                // outline.
                                return C{0.95f, 0.95f, 1, 0.75f - 0.3f * (0.3f - p.y)};
                            },
                            0.08f);
                    }};
    cat["ray_burst"] = {{6, 6}, [](Canvas& c) {
                            c.fill([](P p) { return len(p) - 3; },
                                   [](P p) {
                                       // Seven rays; as with the loading background, the factor
                                       // must be whole so that the pattern closes where atan2
                                       // jumps. smooth() reaches 1 once the sine is 0 or more and
                                       // is 0 below -0.6, so the bright parts are wider than the
                                       // gaps.
                                       float a = std::atan2(p.y, p.x) * 7;
                                       float band = smooth(0.2f, 0.5f, 0.5f + 0.5f * std::sin(a));
                                       float fade = 1 - std::clamp(len(p) / 3, 0.f, 1.f);
                                       return C{1, 1, 0.85f, 0.38f * band * fade};
                                   });
                        }};
    cat["beam_h"] = {{8, 0.6f}, [](Canvas& c) {
                         c.fill(
                             [](P p) {
                                 return sd::box(p, {0, 0}, 4, 0.3f);
                             },
                             [](P p) {
                                 // v fades the beam from its centre line to its long edges, and u
                                 // fades the last unit at each end, from 1 at |x| = 3 to 0 at |x|
                                 // = 4. beam_v repeats this with x and y swapped, so a change here
                                 // belongs there too.
                                 float v = 1 - std::fabs(p.y) / 0.3f,
                                       u = 1 - smooth(3.0f, 4.0f, std::fabs(p.x));
                                 return C{1, 1, 0.9f + 0.1f * v, std::pow(v, 1.5f) * u};
                             });
                     }};
    cat["beam_v"] = {{0.6f, 8}, [](Canvas& c) {
                         c.fill(
                             [](P p) {
                                 return sd::box(p, {0, 0}, 0.3f, 4);
                             },
                             [](P p) {
                                 float v = 1 - std::fabs(p.x) / 0.3f,
                                       u = 1 - smooth(3.0f, 4.0f, std::fabs(p.y));
                                 return C{1, 1, 0.9f + 0.1f * v, std::pow(v, 1.5f) * u};
                             });
                     }};
    for (int i = 0; i < 6; ++i)
        cat["confetti_" + std::to_string(i)] = {
            {0.24f, 0.14f}, [i](Canvas& c) {
                // The colour is looked up when the sprite is drawn; only the index is stored. The
                // paint runs from a factor of 0.14 at the top edge (y = 0.06) to 0.86 at the
                // bottom.
                const PieceColor& pc = pieceColor(i);
                c.fill(
                    [](P p) {
                        return sd::box(p, {0, 0}, 0.11f, 0.06f, 0.015f);
                    },
                    [&](P p) { return mix(pc.light, pc.base, 0.5f - p.y * 6); });
            }};

    cat["bar_back"] = {{6, 0.6f}, [](Canvas& c) {
                           // The track is a little larger than the bar_fill shape, 2.97 by 0.27
                           // against 2.9 by 0.22. Both sprites measure 6 by 0.6, so with their
                           // centres aligned the fill lies inside the track with a small margin.
                           auto track = [](P p) { return sd::box(p, {0, 0}, 2.97f, 0.27f, 0.27f); };
                           c.fillSolid(track, C{1, 1, 1, 0.7f});
                           c.fill([&](P p) { return track(p) + 0.04f; },
                                  [](P p) {
                                      return mix(C{0.12f, 0.05f, 0.25f, 0.75f}, C{0.25f, 0.12f, 0.45f, 0.75f},
                                                 (0.25f - p.y) / 0.5f);
                                  });
                       }};
    auto barFill = [](Canvas& c, const Pal& p) {
        auto bar = [](P q) { return sd::box(q, {0, 0}, 2.9f, 0.22f, 0.22f); };
        Gloss g = glossOf(p);
        g.shadow = 0;
        g.sparkle = false;
        // glossy() takes the rim as a share of the longer side, here 5.8. The default 0.035 would
        // give a rim of 0.203 on a bar with a half height of 0.22 and leave hardly any body; 0.02
        // gives 0.116.
        g.rimWidth = 0.02f;
        glossy(c, bar, Box{-2.9f, -0.22f, 2.9f, 0.22f}, g);
    };
    cat["bar_fill"] = {{6, 0.6f}, [barFill](Canvas& c) { barFill(c, pal("green")); }};
    cat["bar_fill_pink"] = {{6, 0.6f}, [barFill](Canvas& c) { barFill(c, pal("pink")); }};
    cat["bar_mark"] = {{0.6f, 0.6f}, [](Canvas& c) { drawStar(c, Xf{{0, 0}, 0.6f}, true); }};
    // Draws the box in both states and adds the tick on request, so the two sprites match apart
    // from the mark. The entries take copies of this function.
    auto tickBox = [](Canvas& c, bool on) {
        auto b = [](P p) { return sd::box(p, {0, 0}, 0.33f, 0.33f, 0.09f); };
        Gloss g{hex(0xFFFFFF), hex(0xF1F1F7), hex(0xC9CCDA), hex(0x6C7591)};
        g.sparkle = false;
        glossy(c, b, Box{-0.33f, -0.33f, 0.33f, 0.33f}, g);
        if (on) drawIcon(c, "tick", Xf{{0.02f, 0.03f}, 0.85f});
    };
    cat["tick_on"] = {{0.8f, 0.8f}, [tickBox](Canvas& c) { tickBox(c, true); }};
    cat["tick_off"] = {{0.8f, 0.8f}, [tickBox](Canvas& c) { tickBox(c, false); }};
    // The goal list marks each goal done or still to do.
    cat["tick_done"] = cat["tick_on"];
    cat["tick_todo"] = cat["tick_off"];
    auto sw = [](Canvas& c, bool on) {
        auto track = [](P p) { return sd::box(p, {0, 0}, 0.76f, 0.34f, 0.34f); };
        Gloss g = glossOf(pal(on ? "green" : "grey"));
        g.sparkle = false;
        g.highlight = 0.3f;
        glossy(c, track, Box{-0.76f, -0.34f, 0.76f, 0.34f}, g);
        // The knob moves 0.42 to either side. With its radius of 0.29 it ends at 0.71, which
        // leaves 0.05 to the end of the track at 0.76, the same margin as above and below it (0.34
        // - 0.29).
        float x = on ? 0.42f : -0.42f;
        Gloss k{hex(0xFFFFFF), hex(0xF4F4F8), hex(0xC9CCDA), hex(0x6C7591)};
        k.sparkle = false;
        glossy(
            c,
            [x](P p) {
                return sd::circle(p, {x, 0}, 0.29f);
            },
            Box{x - 0.29f, -0.29f, x + 0.29f, 0.29f}, k);
    };
    cat["switch_on"] = {{1.6f, 0.8f}, [sw](Canvas& c) { sw(c, true); }};
    cat["switch_off"] = {{1.6f, 0.8f}, [sw](Canvas& c) { sw(c, false); }};
    cat["wheel"] = {
        {6, 6}, [](Canvas& c) {
            // Layers from back to front: soft shadow, golden disc of 2.9, coloured sectors up to
            // 2.55, dividers, then lamps on the golden border that remains visible between 2.55
            // and 2.9.
            c.fillSolid(
                [](P p) {
                    return sd::circle(p, {0, -0.08f}, 2.95f);
                },
                C{0.1f, 0.03f, 0.2f, 0.35f}, 0.15f);
            c.fill(
                [](P p) {
                    return sd::circle(p, {0, 0}, 2.9f);
                },
                [](P p) { return mix(hex(0xFFE98A), hex(0xD08A10), (2.9f - p.y) / 5.8f); });
            // Maps a sector to a piece colour. It holds each number from 0 to 6 once, so the seven
            // sectors have seven different slots.
            static const int order[7] = {0, 2, 4, 1, 6, 3, 5};
            c.fill(
                [](P p) {
                    return sd::circle(p, {0, 0}, 2.55f);
                },
                [](P p) {
                    // With x as the first argument the angle starts at the top and grows
                    // clockwise. A sector is 360 / 7 = 51.4 degrees wide: a point straight to the
                    // right has 90 degrees, 90 / 51.4 = 1.75, so it is sector 1 and takes slot 2.
                    // The min() guards against rounding up to 7 at the very end of the turn.
                    float a = std::atan2(p.x, p.y);
                    if (a < 0) a += 2 * kPi;
                    int seg = std::min(6, static_cast<int>(a / (2 * kPi / 7)));
                    const PieceColor& pc = pieceColor(order[seg]);
                    float t = len(p) / 2.55f;
                    return mix(pc.light, pc.base, t);
                });
            for (int i = 0; i < 7; ++i) {
                // The dividers use the same 51.4-degree step, and the negative angle turns them
                // clockwise like the sectors, so each lies on a sector border.
                float a = 360.f / 7.f * static_cast<float>(i);
                P e = rot(P{0, 2.55f}, -a);
                c.fillSolid([e](P p) { return sd::segment(p, {0, 0}, e, 0.03f); }, C{1, 1, 1, 0.9f});
            }
            for (int i = 0; i < 14; ++i) {
                // Fourteen lamps are 25.7 degrees apart. The extra 12.8 degrees is about half a
                // step, so no lamp sits at the end of a divider. The radius 2.73 is the middle of
                // the golden border.
                P b = rot(P{0, 2.73f}, -360.f / 14.f * static_cast<float>(i) - 12.8f);
                c.fillSolid([b](P p) { return sd::circle(p, b, 0.08f); },
                            i % 2 ? C{1, 1, 1, 1} : hex(0xFFF6C0));
            }
        }};
    cat["wheel_pointer"] = {
        {0.8f, 1.1f}, [](Canvas& c) {
            auto ptr = [](P p) {
                // A round head blended into a downward tip at y = -0.5. The box below follows from
                // both parts: the tip at the bottom and 0.2 + 0.28 = 0.48 at the top.
                return sd::smin(sd::circle(p, {0, 0.2f}, 0.28f),
                                sd::polygon(p, {{0, -0.5f}, {-0.22f, 0.05f}, {0.22f, 0.05f}}), 0.06f);
            };
            glossy(c, ptr, Box{-0.28f, -0.5f, 0.28f, 0.48f}, glossOf(pal("red")));
            c.fillSolid([](P p) { return sd::circle(p, {0, 0.2f}, 0.09f); }, C{1, 1, 1, 0.9f});
        }};
    cat["wheel_center"] = {{1.2f, 1.2f}, [](Canvas& c) {
                               glossy(
                                   c,
                                   [](P p) {
                                       return sd::circle(p, {0, 0}, 0.5f);
                                   },
                                   Box{-0.5f, -0.5f, 0.5f, 0.5f},
                                   Gloss{hex(0xFFF3A0), hex(0xFFC928), hex(0xE08600), hex(0x8F5200)});
                               drawStar(c, Xf{{0, 0}, 0.55f}, true);
                           }};
    cat["arrow"] = {{1, 1}, [](Canvas& c) { drawArrow(c, {0, -0.38f}, {0, 0.4f}, 0.14f, C{1, 1, 1, 1}); }};
    cat["arrow_strip"] = {
        {1, 1}, [](Canvas& c) {
            // Chevrons with a period of half the tile, so the tile repeats without a seam.
            auto chev = [](P p) {
                // fmod keeps the sign of its first argument, so 10.25 is added to stay positive
                // across the tile. It is 20 periods plus a quarter, which puts a chevron at x = 0:
                // 10.25 leaves 0.25, minus 0.25 is 0. Each chevron spans 0.16 to either side and
                // stays within its period of 0.5.
                float x = std::fmod(p.x + 10.25f, 0.5f) - 0.25f;
                return sd::polyline(P{x, p.y}, {{-0.1f, 0.3f}, {0.1f, 0}, {-0.1f, -0.3f}}, 0.06f);
            };
            c.fillSolid([](P p) { return sd::box(p, {0, 0}, 0.5f, 0.42f); }, C{0.2f, 0.1f, 0.4f, 0.35f});
            c.fillSolid(chev, C{1, 1, 1, 0.9f});
        }};
    cat["hand"] = {
        {1, 1.2f}, [](Canvas& c) {
            // Palm, finger, thumb and knuckles are overlapping parts joined into one distance.
            // Shadow, outline and fill all use it, so they share one contour and show no inner
            // lines.
            auto hand = [](P p) {
                float palm = sd::box(p, {0.02f, -0.2f}, 0.24f, 0.22f, 0.12f);
                float finger = sd::segment(p, {-0.08f, 0.0f}, {-0.08f, 0.42f}, 0.075f);
                float thumb = sd::segment(p, {-0.2f, -0.15f}, {-0.33f, 0.0f}, 0.065f);
                float knuckles =
                    sd::uni(sd::circle(p, {0.06f, 0.02f}, 0.07f), sd::circle(p, {0.19f, -0.01f}, 0.07f));
                return sd::uni(sd::uni(palm, finger), sd::uni(thumb, knuckles));
            };
            c.fillSolid(
                [&](P p) {
                    // Adding to x and y moves the shadow left and down.
                    return hand(P{p.x + 0.04f, p.y + 0.05f});
                },
                C{0.1f, 0.05f, 0.2f, 0.35f}, 0.05f);
            // The outline is the whole hand grown by 0.035 and filled dark; the white hand then
            // covers all but that border. The blue cuff comes last and hides the lower edge of the
            // palm.
            c.fillSolid([&](P p) { return hand(p) - 0.035f; }, hex(0x3A2A55));
            c.fill(hand, [](P p) { return mix(hex(0xFFFFFF), hex(0xE6E2F2), (0.45f - p.y) / 0.9f); });
            c.fillSolid([](P p) { return sd::box(p, {0.02f, -0.47f}, 0.26f, 0.07f, 0.03f); }, hex(0x2F86F0));
        }};
    cat["coin_pile"] = {
        {1.4f, 1}, [](Canvas& c) {
            // The list is also the drawing order: the three lower coins come first, and the two
            // upper ones then overlap them.
            const P at[] = {{-0.3f, -0.2f}, {0.3f, -0.2f}, {0.0f, -0.15f}, {-0.15f, 0.15f}, {0.18f, 0.12f}};
            for (P a : at) drawIcon(c, "coin", Xf{a, 0.62f});
        }};

    static const char* praise[] = {"Good!", "Great!", "Awesome!"};
    for (int i = 0; i < 3; ++i) {
        // The text is copied into a string that the stored function owns. The loop bound has to
        // match the number of words in the array.
        std::string w = praise[i];
        cat["praise_" + std::to_string(i)] = {{6, 1.6f},
                                              [w](Canvas& c) { drawWord(c, w, 0xFFF3A0, 0xFF9A1E); }};
    }
    static const char* combos[] = {"Nice!", "Sweet!", "Super!", "Amazing!", "Fantastic!"};
    static const unsigned comboCols[5][2] = {{0xB0F5FF, 0x2F86F0},
                                             {0xFFC9E6, 0xFF3E96},
                                             {0xC8FFA8, 0x2FB84A},
                                             {0xFFE6A0, 0xFF7A1E},
                                             {0xE6C8FF, 0x9552E0}};
    // Words and colour pairs are matched by index, so both tables and this bound must be extended
    // together. k may be kept as a pointer because the colour table is static.
    for (int i = 0; i < 5; ++i) {
        std::string w = combos[i];
        const unsigned* k = comboCols[i];
        cat["combo_" + std::to_string(i)] = {{6, 1.6f}, [w, k](Canvas& c) { drawWord(c, w, k[0], k[1]); }};
    }
    for (char ch = 'A'; ch <= 'Z'; ++ch) {
        // The seven piece colours repeat along the alphabet: A and H both use slot 0. The step
        // from 'A' to 'Z' relies on the letters having consecutive codes.
        const PieceColor& pc = pieceColor((ch - 'A') % 7);
        std::string w(1, ch);
        // drawWord() takes packed 0xRRGGBB values, so the float colour is put back into that form.
        // Each part must lie between 0 and 1, or it would spill into the bits of its neighbour.
        // The cast cuts off fractions.
        unsigned top = (static_cast<unsigned>(pc.light.r * 255) << 16) |
                       (static_cast<unsigned>(pc.light.g * 255) << 8) |
                       static_cast<unsigned>(pc.light.b * 255);
        unsigned bot = (static_cast<unsigned>(pc.base.r * 255) << 16) |
                       (static_cast<unsigned>(pc.base.g * 255) << 8) | static_cast<unsigned>(pc.base.b * 255);
        cat[std::string("title_") + ch] = {{1.4f, 1.6f},
                                           [w, top, bot](Canvas& c) { drawWord(c, w, top, bot); }};
    }

    // Help pictures: a light card with a small board situation and its result.
    auto card = [](Canvas& c) {
        // The card fills the middle of the sprite, so a help picture has to draw it before cells,
        // pieces and arrows. It extends 2.4 to each side in a sprite that is 5 wide.
        auto b = [](P p) { return sd::box(p, {0, 0}, 2.4f, 1.9f, 0.3f); };
        c.fillSolid([&](P p) { return b(P{p.x, p.y + 0.06f}); }, C{0.1f, 0.05f, 0.2f, 0.3f}, 0.08f);
        c.fillSolid(b, hex(0x6A2FB0));
        c.fill([&](P p) { return b(p) + 0.06f; },
               [](P p) { return mix(hex(0xFFFFFF), hex(0xEDE6FF), (1.9f - p.y) / 3.8f); });
    };
    auto cell = [](Canvas& c, P at, float s) {
        // A cell is 0.94 of the pitch s wide, so neighbouring cells that are s apart leave a
        // narrow gap of 0.06 * s.
        c.fillSolid([&](P p) { return sd::box(p, at, 0.47f * s, 0.47f * s, 0.08f * s); },
                    C{0.8f, 0.82f, 0.96f, 0.7f});
    };
    cat["help_0"] = {{5, 4}, [card, cell](Canvas& c) {
                         card(c);
                         // Cell size and spacing are both 0.8, so the squares lie side by side.
                         // The row holds two pieces of slot 0 and one of slot 4, with a third slot
                         // 0 piece above the odd one; the two opposite arrows between those
                         // heights show the swap that completes the row.
                         float s = 0.8f;
                         for (int i = 0; i < 3; ++i)
                             cell(c, {(-0.8f + 0.8f * static_cast<float>(i)), -0.3f}, s);
                         cell(c, {0.8f, 0.5f}, s);
                         drawPiece(c, 0, Xf{{-0.8f, -0.3f}, s});
                         drawPiece(c, 0, Xf{{0.0f, -0.3f}, s});
                         drawPiece(c, 4, Xf{{0.8f, -0.3f}, s});
                         drawPiece(c, 0, Xf{{0.8f, 0.5f}, s});
                         drawArrow(c, {1.45f, 0.45f}, {1.45f, -0.25f}, 0.1f, hex(0xFFC928));
                         drawArrow(c, {1.65f, -0.25f}, {1.65f, 0.45f}, 0.1f, hex(0xFFC928));
                     }};
    auto rowToResult = [card, cell](Canvas& c, int count, const std::string& result) {
        card(c);
        float s = 0.6f;
        // Pieces start at x = -2 and are 0.6 apart. For four pieces they stand at -2, -1.4, -0.8
        // and -0.2, and the arrow runs from -2 + 2.4 - 0.1 = 0.3 to 0.9, in front of the result at
        // 1.6.
        float x0 = -2.0f;
        for (int i = 0; i < count; ++i) {
            P at{x0 + s * static_cast<float>(i), 0};
            cell(c, at, s);
            drawPiece(c, 1, Xf{at, s});
        }
        drawArrow(c, {x0 + s * static_cast<float>(count) - 0.1f, 0},
                  {x0 + s * static_cast<float>(count) + 0.5f, 0}, 0.09f, hex(0xFFC928));
        P res{1.6f, 0};
        // "colorbomb" has its own drawing function and takes no slot. Other values go to
        // drawSpecial() as the kind, with slot 1 so that the result matches the pieces in the row.
        if (result == "colorbomb")
            drawColorBomb(c, Xf{res, 1.1f});
        else
            drawSpecial(c, 1, result, Xf{res, 1.1f});
    };
    cat["help_1"] = {{5, 4}, [rowToResult](Canvas& c) { rowToResult(c, 4, "row"); }};
    cat["help_2"] = {{5, 4}, [rowToResult](Canvas& c) { rowToResult(c, 5, "colorbomb"); }};
    cat["help_3"] = {
        {5, 4}, [card, cell](Canvas& c) {
            card(c);
            float s = 0.6f;
            // An L of five cells at a spacing of 0.6, equal to s: three downwards and two more to
            // the right, sharing the corner at (-1.9, -0.6). The result uses the same slot 3 as
            // the pieces.
            const P cells[] = {{-1.9f, 0.6f}, {-1.9f, 0.0f}, {-1.9f, -0.6f}, {-1.3f, -0.6f}, {-0.7f, -0.6f}};
            for (P at : cells) {
                cell(c, at, s);
                drawPiece(c, 3, Xf{at, s});
            }
            drawArrow(c, {-0.2f, 0}, {0.6f, 0}, 0.09f, hex(0xFFC928));
            drawSpecial(c, 3, "bomb", Xf{{1.5f, 0}, 1.1f});
        }};
    cat["help_4"] = {
        {5, 4}, [card, cell](Canvas& c) {
            card(c);
            float s = 0.75f;
            for (int i = 0; i < 3; ++i) {
                P at{-1.5f + s * static_cast<float>(i), -0.4f};
                cell(c, at, s);
                drawPiece(c, 5, Xf{at, s});
            }
            // The block stands directly above the middle piece: the x is the same, and 0.35 -
            // (-0.4) = 0.75 is exactly one cell. The picture thus shows a row formed next to the
            // obstacle.
            P rock{-0.75f, 0.35f};
            cell(c, rock, s);
            c.fillSolid([&](P p) { return sd::box(p, rock, 0.36f, 0.36f, 0.1f); }, hex(0x8C939E));
            for (int k = 0; k < 3; ++k)
                c.fillSolid(
                    [&](P p) {
                        // Three cracks leave the centre of the block 120 degrees apart. Each is a
                        // short segment turned around the origin first and then moved to the
                        // block.
                        return sd::segment(p, rock + rot(P{0.05f, 0}, 120.f * static_cast<float>(k)),
                                           rock + rot(P{0.3f, 0.05f}, 120.f * static_cast<float>(k)), 0.02f);
                    },
                    hex(0x23262C));
            drawArrow(c, {0.4f, 0}, {1.0f, 0}, 0.09f, hex(0xFFC928));
            drawStar(c, Xf{{1.7f, 0.1f}, 1.0f}, true);
        }};
}

}  // namespace pf::art
