// Bars, tick boxes, switches, the prize wheel, arrows, the hand and the coin pile.
#include "content/sprites/catalog.h"
#include "content/sprites/looks.h"

namespace content::sprites {
using namespace pf::art::kit;

namespace {

// The pale capsule is painted whole and the dark trough, inset by 0.04, over it, so a thin pale
// rim remains.
void drawBarBack(Canvas& c) {
    auto track = [](Point p) { return sd::box(p, {0, 0}, 2.97f, 0.27f, 0.27f); };
    c.fillSolid(track, Colour{1, 1, 1, 0.7f});
    c.fill([&](Point p) { return track(p) + 0.04f; },
           [](Point p) {
               return mix(Colour{0.12f, 0.05f, 0.25f, 0.75f}, Colour{0.25f, 0.12f, 0.45f, 0.75f},
                          (0.25f - p.y) / 0.5f);
           });
}

// The bar is slightly smaller than the trough in drawBarBack, 2.9 x 0.22 against 2.93 x 0.23 in
// half sizes. Both sprites are 6 x 0.6, so they line up when drawn at the same place and scale.
void barFill(Canvas& c, const Pal& p) {
    auto bar = [](Point q) { return sd::box(q, {0, 0}, 2.9f, 0.22f, 0.22f); };
    Gloss g = glossOf(p);
    g.shadow = 0;
    g.sparkle = false;
    g.rimWidth = 0.02f;
    glossy(c, bar, Box{-2.9f, -0.22f, 2.9f, 0.22f}, g);
}

// A tick box k times the 0.8-unit one.
void tickBox(Canvas& c, bool on, float k) {
    // Box, corner radius and tick all scale with k, so the proportions hold at any size.
    const float h = 0.33f * k;
    auto b = [h, k](Point p) { return sd::box(p, {0, 0}, h, h, 0.09f * k); };
    Gloss g{hex(0xFFFFFF), hex(0xF1F1F7), hex(0xC9CCDA), hex(0x6C7591)};
    g.sparkle = false;
    glossy(c, b, Box{-h, -h, h, h}, g);
    if (on) drawIcon(c, "tick", Placement{{0.02f * k, 0.03f * k}, 0.85f * k});
}

void switchLook(Canvas& c, bool on) {
    auto track = [](Point p) { return sd::box(p, {0, 0}, 0.76f, 0.34f, 0.34f); };
    Gloss g = glossOf(pal(on ? "green" : "grey"));
    g.sparkle = false;
    g.highlight = 0.3f;
    glossy(c, track, Box{-0.76f, -0.34f, 0.76f, 0.34f}, g);
    // The knob rests at the centre of the track's round end, 0.76 - 0.34 = 0.42, so with a radius
    // of 0.29 it keeps an even margin of 0.05 around it.
    float x = on ? 0.42f : -0.42f;
    Gloss k{hex(0xFFFFFF), hex(0xF4F4F8), hex(0xC9CCDA), hex(0x6C7591)};
    k.sparkle = false;
    glossy(
        c,
        [x](Point p) {
            return sd::circle(p, {x, 0}, 0.29f);
        },
        Box{x - 0.29f, -0.29f, x + 0.29f, 0.29f}, k);
}

// Both wheels' shadow and golden rim.
void wheelRim(Canvas& c) {
    c.fillSolid(
        [](Point p) {
            return sd::circle(p, {0, -0.08f}, 2.95f);
        },
        Colour{0.1f, 0.03f, 0.2f, 0.35f}, 0.15f);
    c.fill(
        [](Point p) {
            return sd::circle(p, {0, 0}, 2.9f);
        },
        [](Point p) { return mix(hex(0xFFE98A), hex(0xD08A10), (2.9f - p.y) / 5.8f); });
}

void drawWheel(Canvas& c) {
    wheelRim(c);
    static const int order[7] = {0, 2, 4, 1, 6, 3, 5};
    c.fill(
        [](Point p) {
            return sd::circle(p, {0, 0}, 2.55f);
        },
        [](Point p) {
            // Swapping the arguments of atan2 gives an angle that is 0 at the top and grows
            // clockwise. Straight right is a quarter turn, 90 / 51.4 = 1.75, so it falls in
            // segment 1.
            float a = std::atan2(p.x, p.y);
            if (a < 0) a += 2 * kPi;
            // Adding 2 pi to a tiny negative angle can round to a full turn, which would give
            // segment 7; the cap keeps the index inside order.
            int seg = std::min(6, static_cast<int>(a / (2 * kPi / 7)));
            const PieceColor& pc = pieceColor(order[seg]);
            float t = len(p) / 2.55f;
            return mix(pc.light, pc.base, t);
        });
    for (int i = 0; i < 7; ++i) {
        float a = 360.f / 7.f * static_cast<float>(i);
        // The angle is negated to turn clockwise like the segments, so each spoke covers a border
        // between two colours.
        Point e = rot(Point{0, 2.55f}, -a);
        c.fillSolid([e](Point p) { return sd::segment(p, {0, 0}, e, 0.03f); }, Colour{1, 1, 1, 0.9f});
    }
    for (int i = 0; i < 14; ++i) {
        // The lamps sit in the middle of the rim, 25.7 degrees apart. The extra 12.8 is about half
        // a step, which keeps them clear of the spoke ends.
        Point b = rot(Point{0, 2.73f}, -360.f / 14.f * static_cast<float>(i) - 12.8f);
        c.fillSolid([b](Point p) { return sd::circle(p, b, 0.08f); },
                    i % 2 ? Colour{1, 1, 1, 1} : hex(0xFFF6C0));
    }
}

// The prize wheel's disc: seven unequal segments. A point at a clockwise
// angle a from the top lies in the segment the pointer reads when the disc
// rests at angle a.
void drawPrizeWheel(Canvas& c) {
    // Clockwise start angles in degrees. They must stay in ascending order, because segment
    // searches them from the end and takes the first match.
    static const float starts[7] = {54, 103, 123, 159, 225, 259, 324};
    static const int colours[7] = {3, 6, 1, 4, 5, 2, 8};
    // For 110 degrees the search passes 324 down to 123 and stops at 103, segment 1. Angles below
    // 53.5 match nothing and belong to segment 6, which runs on past the top. Taking off half a
    // degree puts each border between whole degrees, so a whole-number angle never lies on one.
    auto segment = [](float deg) {
        for (int k = 6; k >= 0; --k)
            if (deg >= starts[k] - 0.5f) return k;
        return 6;
    };
    wheelRim(c);
    c.fill(
        [](Point p) {
            return sd::circle(p, {0, 0}, 2.55f);
        },
        [segment](Point p) {
            float a = std::atan2(p.x, p.y) * 180.f / kPi;
            if (a < 0) a += 360;
            const PieceColor& pc = pieceColor(colours[segment(a)]);
            return mix(pc.light, pc.base, len(p) / 2.55f);
        });
    for (float a : starts) {
        // Uses the same half degree as segment, so the line lies exactly on the change of colour.
        Point e = rot(Point{0, 2.55f}, -(a - 0.5f));
        c.fillSolid([e](Point p) { return sd::segment(p, {0, 0}, e, 0.03f); }, Colour{1, 1, 1, 0.9f});
    }
}

void drawWheelPointer(Canvas& c) {
    // The smooth minimum melts the round head into the triangle, whose tip at y = -0.5 points
    // down.
    auto ptr = [](Point p) {
        return sd::smin(sd::circle(p, {0, 0.2f}, 0.28f),
                        sd::polygon(p, {{0, -0.5f}, {-0.22f, 0.05f}, {0.22f, 0.05f}}), 0.06f);
    };
    glossy(c, ptr, Box{-0.28f, -0.5f, 0.28f, 0.48f}, glossOf(pal("red")));
    c.fillSolid([](Point p) { return sd::circle(p, {0, 0.2f}, 0.09f); }, Colour{1, 1, 1, 0.9f});
}

void drawWheelCenter(Canvas& c) {
    glossy(
        c,
        [](Point p) {
            return sd::circle(p, {0, 0}, 0.5f);
        },
        Box{-0.5f, -0.5f, 0.5f, 0.5f}, Gloss{hex(0xFFF3A0), hex(0xFFC928), hex(0xE08600), hex(0x8F5200)});
    drawStar(c, Placement{{0, 0}, 0.55f}, true);
}

void drawArrowStrip(Canvas& c) {
    // Chevrons with a period of half the tile, so the tile repeats without a seam.
    auto chev = [](Point p) {
        // Folds x into -0.25..0.25, so one chevron repeats at -0.5, 0 and 0.5; the halves cut at
        // the two edges complete each other in the next tile. Adding 10.25 keeps the value
        // positive, as fmod keeps the sign of its first argument.
        float x = std::fmod(p.x + 10.25f, 0.5f) - 0.25f;
        return sd::polyline(Point{x, p.y}, {{-0.1f, 0.3f}, {0.1f, 0}, {-0.1f, -0.3f}}, 0.06f);
    };
    c.fillSolid([](Point p) { return sd::box(p, {0, 0}, 0.5f, 0.42f); }, Colour{0.2f, 0.1f, 0.4f, 0.35f});
    c.fillSolid(chev, Colour{1, 1, 1, 0.9f});
}

void drawHand(Canvas& c) {
    // All parts are joined into one shape, so the shadow and the outline follow the whole hand and
    // no lines show between palm and fingers.
    auto hand = [](Point p) {
        float palm = sd::box(p, {0.02f, -0.2f}, 0.24f, 0.22f, 0.12f);
        float finger = sd::segment(p, {-0.08f, 0.0f}, {-0.08f, 0.42f}, 0.075f);
        float thumb = sd::segment(p, {-0.2f, -0.15f}, {-0.33f, 0.0f}, 0.065f);
        float knuckles = sd::uni(sd::circle(p, {0.06f, 0.02f}, 0.07f), sd::circle(p, {0.19f, -0.01f}, 0.07f));
        return sd::uni(sd::uni(palm, finger), sd::uni(thumb, knuckles));
    };
    c.fillSolid(
        [&](Point p) {
            return hand(Point{p.x + 0.04f, p.y + 0.05f});
        },
        Colour{0.1f, 0.05f, 0.2f, 0.35f}, 0.05f);
    c.fillSolid([&](Point p) { return hand(p) - 0.035f; }, hex(0x3A2A55));
    c.fill(hand, [](Point p) { return mix(hex(0xFFFFFF), hex(0xE6E2F2), (0.45f - p.y) / 0.9f); });
    // The cuff is painted last, over the lower edge of the palm at y = -0.42.
    c.fillSolid([](Point p) { return sd::box(p, {0.02f, -0.47f}, 0.26f, 0.07f, 0.03f); }, hex(0x2F86F0));
}

void drawCoinPile(Canvas& c) {
    // The order is the painting order: later coins lie over earlier ones, so the upper two cover
    // the lower row.
    const Point at[] = {{-0.3f, -0.2f}, {0.3f, -0.2f}, {0.0f, -0.15f}, {-0.15f, 0.15f}, {0.18f, 0.12f}};
    for (Point a : at) drawIcon(c, "coin", Placement{a, 0.62f});
}

}  // namespace

void addControls(Catalog& cat) {
    // The sizes here must leave room for the shapes, whose measures are written out in the drawing
    // functions.
    cat["bar_back"] = {{6, 0.6f}, drawBarBack};
    cat["bar_fill"] = {{6, 0.6f}, [](Canvas& c) { barFill(c, pal("green")); }};
    cat["bar_fill_pink"] = {{6, 0.6f}, [](Canvas& c) { barFill(c, pal("pink")); }};
    cat["bar_mark"] = {{0.6f, 0.6f}, [](Canvas& c) { drawStar(c, Placement{{0, 0}, 0.6f}, true); }};
    cat["tick_on"] = {{0.8f, 0.8f}, [](Canvas& c) { tickBox(c, true, 1); }};
    cat["tick_off"] = {{0.8f, 0.8f}, [](Canvas& c) { tickBox(c, false, 1); }};
    // The goal list marks each goal done or still to do. The list draws its ticks at
    // 3.5 times their size above icons half a unit high: a small box keeps clear of
    // the icon under it and of the ticks beside it.
    constexpr float kListTick = 0.36f;
    // 0.36 / 0.8 gives k = 0.45, so the box spans about 0.3 of the 0.36 sprite, the same share as
    // in the large tick box.
    cat["tick_done"] = {{kListTick, kListTick}, [](Canvas& c) { tickBox(c, true, kListTick / 0.8f); }};
    cat["tick_todo"] = {{kListTick, kListTick}, [](Canvas& c) { tickBox(c, false, kListTick / 0.8f); }};
    cat["switch_on"] = {{1.6f, 0.8f}, [](Canvas& c) { switchLook(c, true); }};
    cat["switch_off"] = {{1.6f, 0.8f}, [](Canvas& c) { switchLook(c, false); }};
    cat["wheel"] = {{6, 6}, drawWheel};
    cat["prize_wheel"] = {{6, 6}, drawPrizeWheel};
    cat["wheel_pointer"] = {{0.8f, 1.1f}, drawWheelPointer};
    cat["wheel_center"] = {{1.2f, 1.2f}, drawWheelCenter};
    cat["arrow"] = {{1, 1}, [](Canvas& c) {
                        drawArrow(c, {0, -0.38f}, {0, 0.4f}, 0.14f, Colour{1, 1, 1, 1});
                    }};
    cat["arrow_strip"] = {{1, 1}, drawArrowStrip};
    cat["hand"] = {{1, 1.2f}, drawHand};
    cat["coin_pile"] = {{1.4f, 1}, drawCoinPile};
}

}  // namespace content::sprites
