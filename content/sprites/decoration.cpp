// Decoration: clouds, flyers, the pets and the mascot.
#include "content/sprites/catalog.h"
#include "content/sprites/looks.h"

namespace content::sprites {
using namespace pf::art::kit;

namespace {

// Paints the decorative sprites by stacking signed distance shapes, negative inside, on a canvas
// whose origin is the centre and whose y axis points up. addDecoration only stores a size and a
// drawing function under a name; the painting happens when that function is handed a canvas.
// Within a function the later fills cover the earlier ones, so the statements run from back to
// front and their order is part of the picture. The functions share no state. Main bodies go
// through glossy with a hand-computed bounding box, while flat details are plain fills on top.
void cloudShape(Canvas& c, float s, float a) {
    auto shape = [s](Point p) {
        // The point is divided by s to reach the unit cloud and the distance is multiplied by s on
        // return, so the result stays in canvas units and edge widths mean the same at both cloud
        // sizes.
        Point q = p * (1 / s);
        float d = sd::uni(sd::circle(q, {-0.8f, -0.15f}, 0.45f), sd::circle(q, {-0.15f, 0.15f}, 0.62f));
        d = sd::uni(d, sd::circle(q, {0.6f, -0.05f}, 0.5f));
        d = sd::uni(d, sd::box(q, {0, -0.35f}, 1.1f, 0.28f, 0.28f));
        return d * s;
    };
    c.fillSolid(
        [&](Point p) {
            return shape(Point{p.x, p.y + 0.06f * s});
        },
        Colour{0.35f, 0.5f, 0.75f, 0.2f * a}, 0.08f * s);
    c.fill(shape, [&](Point) { return Colour{1, 1, 1, a}; });
    c.fillSolid(
        [&](Point p) {
            // Inside the cloud but outside a copy of it moved down by 0.12 * s, which leaves a
            // band along the upper edges only.
            return sd::inter(shape(p), -(shape(Point{p.x, p.y + 0.12f * s})));
        },
        Colour{0.8f, 0.88f, 1, a * 0.9f}, 0.06f * s);
}

void drawBird(Canvas& c) {
    auto body = [](Point p) {
        return sd::uni(sd::ellipse(p, {-0.05f, -0.05f}, 0.3f, 0.2f), sd::circle(p, {0.2f, 0.08f}, 0.14f));
    };
    // The box is the extent of the two joined parts: x from -0.05 - 0.3 = -0.35 to 0.2 + 0.14 =
    // 0.34, y from -0.05 - 0.2 = -0.25 to 0.08 + 0.14 = 0.22. It is not derived from the shape, so
    // it must be worked out again when a part moves.
    glossy(c, body, Box{-0.35f, -0.25f, 0.34f, 0.22f}, glossOf(pal("blue")));
    c.fillSolid(
        [](Point p) {
            return sd::polygon(p, {{0.32f, 0.1f}, {0.45f, 0.05f}, {0.32f, 0.0f}});
        },
        hex(0xFF9A1E));
    c.fillSolid([](Point p) { return sd::circle(p, {0.23f, 0.12f}, 0.035f); }, hex(0x1A1030));
    c.fillSolid(
        [](Point p) {
            return sd::polygon(p, {{-0.15f, 0.0f}, {0.05f, 0.0f}, {-0.2f, 0.3f}}) - 0.02f;
        },
        hex(0x8ECCFF));
    c.fillSolid(
        [](Point p) {
            return sd::polygon(p, {{-0.33f, -0.02f}, {-0.48f, 0.08f}, {-0.45f, -0.12f}});
        },
        hex(0x1A52B5));
}

void drawRocket(Canvas& c) {
    // The flame comes first so that the hull, which ends at y = -0.45, hides its upper tip at
    // -0.42.
    c.fill(
        [](Point p) {
            return sd::ellipse(p, {0, -0.62f}, 0.13f, 0.2f);
        },
        [](Point p) {
            // The blend is 0 at y = -0.45 and 1 at y = -0.8, so the flame goes from opaque yellow
            // at the hull to orange with alpha 0.6 at its tip.
            return mix(Colour{1, 1, 0.6f, 1}, Colour{1, 0.4f, 0.1f, 0.6f}, (-0.45f - p.y) / 0.35f);
        });
    for (float s : {-1.f, 1.f})
        c.fillSolid(
            [s](Point p) {
                // s mirrors the fin to the other side, and subtracting 0.02 grows the triangle by
                // that much and rounds its corners.
                return sd::polygon(p, {{s * 0.12f, -0.2f}, {s * 0.34f, -0.5f}, {s * 0.12f, -0.45f}}) - 0.02f;
            },
            hex(0xE8353B));
    auto body = [](Point p) {
        return sd::uni(sd::ellipse(p, {0, 0}, 0.18f, 0.5f), sd::box(p, {0, -0.25f}, 0.16f, 0.2f, 0.05f));
    };
    glossy(c, body, Box{-0.18f, -0.45f, 0.18f, 0.5f},
           Gloss{hex(0xFFFFFF), hex(0xE4E8F0), hex(0xA5ADC4), hex(0x5A6278)});
    c.fillSolid(
        [](Point p) {
            // The hull's own ellipse cut to y above 0.28, so the red nose follows the hull outline
            // exactly. Change both ellipses together.
            return sd::inter(sd::ellipse(p, {0, 0}, 0.18f, 0.5f), -(p.y - 0.28f));
        },
        hex(0xE8353B));
    c.fillSolid([](Point p) { return sd::circle(p, {0, 0.05f}, 0.09f); }, hex(0x2F5A9A));
    c.fillSolid([](Point p) { return sd::circle(p, {0, 0.05f}, 0.07f); }, hex(0x8ECCFF));
}

void drawHelicopter(Canvas& c) {
    // The tail boom reaches x = -0.1 and the cabin starts at -0.23, so painting the boom first
    // hides the joint.
    c.fillSolid([](Point p) { return sd::box(p, {-0.45f, 0.02f}, 0.35f, 0.05f, 0.03f); }, hex(0xC42A74));
    c.fillSolid([](Point p) { return sd::box(p, {-0.78f, 0.1f}, 0.03f, 0.14f, 0.02f); }, hex(0x555B66));
    auto body = [](Point p) { return sd::ellipse(p, {0.15f, -0.02f}, 0.38f, 0.26f); };
    glossy(c, body, Box{-0.23f, -0.28f, 0.53f, 0.24f}, glossOf(pal("pink")));
    c.fillSolid([](Point p) { return sd::ellipse(p, {0.3f, 0.04f}, 0.15f, 0.11f); }, hex(0x8ECCFF));
    c.fillSolid([](Point p) { return sd::box(p, {0.12f, 0.3f}, 0.03f, 0.06f); }, hex(0x555B66));
    c.fillSolid([](Point p) { return sd::box(p, {0.12f, 0.36f}, 0.62f, 0.025f, 0.02f); }, hex(0x3A3F4A));
    c.fillSolid([](Point p) { return sd::box(p, {0.12f, -0.37f}, 0.35f, 0.025f, 0.02f); }, hex(0x3A3F4A));
}

void drawBalloon(Canvas& c) {
    auto env = [](Point p) {
        // The smooth union blends the round top into the tapering skirt; a plain union would leave
        // a crease where they meet.
        return sd::smin(sd::circle(p, {0, 0.25f}, 0.45f),
                        sd::polygon(p, {{-0.2f, -0.3f}, {0.2f, -0.3f}, {0.0f, 0.1f}}), 0.1f);
    };
    glossy(c, env, Box{-0.45f, -0.3f, 0.45f, 0.7f}, glossOf(pal("red")));
    for (float x : {-0.22f, 0.22f})
        c.fillSolid(
            [&](Point p) {
                // Adding 0.03 keeps the stripe that far inside the outline. The stripe's centre is
                // scaled by height so the pair converges towards the mouth: at y = -0.3 the factor
                // is 0.4 and the centre is 0.088 from the axis, at y = 0.7 the factor is 1 and it
                // is 0.22.
                return sd::inter(
                    env(p) + 0.03f,
                    std::fabs(p.x - x * (0.4f + 0.6f * std::clamp(p.y + 0.3f, 0.f, 1.f))) - 0.06f);
            },
            Colour{1, 1, 1, 0.75f});
    c.fillSolid(
        [](Point p) {
            return sd::uni(sd::segment(p, {-0.15f, -0.3f}, {-0.1f, -0.55f}, 0.01f),
                           sd::segment(p, {0.15f, -0.3f}, {0.1f, -0.55f}, 0.01f));
        },
        hex(0x5A3A20));
    // The basket spans y from -0.74 to -0.54, so it covers the ends of the ropes at -0.55, and the
    // blend runs from 0 at its top to 1 at its bottom.
    c.fill(
        [](Point p) {
            return sd::box(p, {0, -0.64f}, 0.12f, 0.1f, 0.03f);
        },
        [](Point p) { return mix(hex(0xC8925A), hex(0x7C4F26), (-0.54f - p.y) / 0.2f); });
}

// The goal intro's speech balloon: a cream bubble with its tail down to the
// panel's corner and a bold exclamation mark.
void drawHintBalloon(Canvas& c) {
    auto bubble = [](Point p) {
        return sd::smin(sd::ellipse(p, {0.03f, 0.1f}, 0.52f, 0.4f),
                        sd::polygon(p, {{-0.32f, -0.12f}, {-0.05f, -0.2f}, {-0.42f, -0.5f}}), 0.05f);
    };
    // Three passes of one shape: a shadow moved down by 0.04, the purple bubble at full size, then
    // a cream one shrunk by 0.04, which leaves a purple outline of that width.
    c.fillSolid(
        [&](Point p) {
            return bubble(Point{p.x, p.y + 0.04f});
        },
        Colour{0.1f, 0.05f, 0.2f, 0.3f}, 0.05f);
    c.fillSolid([&](Point p) { return bubble(p); }, hex(0x7A3FB8));
    c.fill([&](Point p) { return bubble(p) + 0.04f; },
           [](Point p) { return mix(hex(0xFFFDF4), hex(0xFBE7C4), (0.5f - p.y) / 1.0f); });
    c.fillSolid([](Point p) { return sd::ellipse(p, {-0.22f, 0.33f}, 0.14f, 0.05f); }, Colour{1, 1, 1, 0.8f});
    Colour mark = hex(0xE0407A);
    c.fillSolid(
        [](Point p) {
            // The stroke's round end reaches y = 0.03 - 0.065 = -0.035 and the dot begins at -0.13
            // + 0.065 = -0.065, so a gap of 0.03 separates them.
            return sd::uni(sd::segment(p, {0.03f, 0.32f}, {0.03f, 0.03f}, 0.065f),
                           sd::circle(p, {0.03f, -0.13f}, 0.065f));
        },
        mark);
}

void drawParachute(Canvas& c) {
    // Only the part of the ellipse above y = 0.25 is kept, which gives the canopy a flat lower
    // edge; the box below starts at the same height.
    auto can = [](Point p) { return sd::inter(sd::ellipse(p, {0, 0.25f}, 0.55f, 0.45f), -(p.y - 0.25f)); };
    glossy(c, can, Box{-0.55f, 0.25f, 0.55f, 0.7f}, glossOf(pal("orange")));
    for (float x : {-0.18f, 0.18f})
        c.fillSolid([&](Point p) { return sd::inter(can(p) + 0.02f, std::fabs(p.x - x) - 0.07f); },
                    Colour{1, 1, 1, 0.8f});
    // The four cords run from the canopy's lower edge to one point at y = -0.45, the top of the
    // crate that is painted afterwards.
    for (float x : {-0.5f, -0.18f, 0.18f, 0.5f})
        c.fillSolid([&](Point p) { return sd::segment(p, {x, 0.25f}, {0, -0.45f}, 0.008f); }, hex(0x4A3A30));
    c.fill(
        [](Point p) {
            return sd::box(p, {0, -0.55f}, 0.12f, 0.1f, 0.03f);
        },
        [](Point p) { return mix(hex(0xC8925A), hex(0x7C4F26), (-0.45f - p.y) / 0.2f); });
}

void drawSaucer(Canvas& c) {
    // The dome goes under the disc: it is cut flat at y = 0.02, and the disc, whose top is at
    // 0.11, covers that cut.
    c.fill(
        [](Point p) {
            return sd::inter(sd::circle(p, {0, 0.02f}, 0.25f), -(p.y - 0.02f));
        },
        [](Point p) {
            // Alpha falls with height, from 0.78 at the cut to 0.53 at the top of the dome.
            return Colour{0.6f, 0.9f, 1, 0.8f - p.y};
        });
    auto disc = [](Point p) { return sd::ellipse(p, {0, -0.05f}, 0.62f, 0.16f); };
    glossy(c, disc, Box{-0.62f, -0.21f, 0.62f, 0.11f},
           Gloss{hex(0xE8ECF5), hex(0xA5ADC4), hex(0x6C7591), hex(0x3A4050)});
    for (int i = 0; i < 5; ++i) {
        // Five lights at x = -0.4, -0.2, 0, 0.2 and 0.4, coloured from the first five piece
        // colours.
        Point l{-0.4f + 0.2f * static_cast<float>(i), -0.07f};
        c.fillSolid([&](Point p) { return sd::circle(p, l, 0.035f); }, pieceColor(i).light);
    }
}

void drawPlanet(Canvas& c) {
    auto ring = [](Point p) {
        // Turning the point by -20 degrees is the same as tilting the ring by +20. The absolute
        // value turns the filled ellipse into its outline, and 0.035 makes that a band 0.07 wide.
        Point q = rot(p, -20);
        return std::fabs(sd::ellipse(q, {0, 0}, 0.62f, 0.16f)) - 0.035f;
    };
    // The ring is painted in two halves, split along its own tilted axis. The upper half goes down
    // before the globe and is hidden by it, the lower half goes on afterwards, and so the ring
    // seems to pass around the planet.
    c.fillSolid([&](Point p) { return sd::inter(ring(p), -rot(p, -20).y); }, hex(0xFFE0A0));
    glossy(
        c,
        [](Point p) {
            return sd::circle(p, {0, 0}, 0.4f);
        },
        Box{-0.4f, -0.4f, 0.4f, 0.4f}, glossOf(pal("orange")));
    c.fillSolid([&](Point p) { return sd::inter(ring(p), rot(p, -20).y); }, hex(0xFFE0A0));
}

void drawSkater(Canvas& c) {
    c.fillSolid([](Point p) { return sd::box(p, {0, -0.5f}, 0.32f, 0.035f, 0.03f); }, hex(0xE8353B));
    for (float x : {-0.2f, 0.2f})
        c.fillSolid([&](Point p) { return sd::circle(p, {x, -0.55f}, 0.04f); }, hex(0x333333));
    auto body = [](Point p) { return sd::ellipse(p, {0, -0.08f}, 0.27f, 0.36f); };
    glossy(c, body, Box{-0.27f, -0.44f, 0.27f, 0.28f},
           Gloss{hex(0x5A5F7A), hex(0x2B2E42), hex(0x121320), hex(0x05060A)});
    c.fillSolid([](Point p) { return sd::ellipse(p, {0, -0.14f}, 0.17f, 0.26f); }, hex(0xFFFFFF));
    for (float x : {-0.08f, 0.08f}) {
        // The white must be painted before the smaller pupil in the same pass, or it would cover
        // it.
        c.fillSolid([&](Point p) { return sd::circle(p, {x, 0.12f}, 0.04f); }, hex(0xFFFFFF));
        c.fillSolid([&](Point p) { return sd::circle(p, {x, 0.12f}, 0.02f); }, hex(0x111111));
    }
    c.fillSolid(
        [](Point p) {
            return sd::polygon(p, {{-0.06f, 0.04f}, {0.06f, 0.04f}, {0, -0.03f}});
        },
        hex(0xFF9A1E));
    // The feet come last because they overlap both the body and the top of the board at y =
    // -0.465.
    for (float x : {-0.1f, 0.1f})
        c.fillSolid([&](Point p) { return sd::ellipse(p, {x, -0.45f}, 0.09f, 0.04f); }, hex(0xFF9A1E));
}

void drawSign(Canvas& c) {
    // The post ends at y = 0 and the board starts at -0.02, so the board hides the post's top.
    c.fillSolid([](Point p) { return sd::box(p, {0, -0.3f}, 0.05f, 0.3f, 0.02f); }, hex(0x7A5230));
    auto board = [](Point p) { return sd::box(p, {0, 0.22f}, 0.42f, 0.24f, 0.06f); };
    glossy(c, board, Box{-0.42f, -0.02f, 0.42f, 0.46f},
           Gloss{hex(0xE8B57A), hex(0xC8864A), hex(0x8A5426), hex(0x5A3414)});
    drawSymbol(c, "next", Placement{{0, 0.22f}, 0.5f}, Colour{1, 1, 1, 1});
}

void drawMoon(Canvas& c) {
    auto m = [](Point p) {
        // The cutting circle reaches x = 0.51, beyond the disc's edge at 0.4, so the bite is open
        // on the right and a crescent remains on the left.
        return sd::sub(sd::circle(p, {0, 0}, 0.4f), sd::circle(p, {0.18f, 0.1f}, 0.33f));
    };
    Gloss g{hex(0xFFFBD0), hex(0xFFE27A), hex(0xE0B030), hex(0xA07A10)};
    g.sparkle = false;
    glossy(c, m, Box{-0.4f, -0.4f, 0.4f, 0.4f}, g);
}

void drawSun(Canvas& c) {
    for (int i = 0; i < 12; ++i) {
        float a = 30.f * static_cast<float>(i);
        c.fillSolid(
            [a](Point p) {
                // Turning the point back by a lets one ray, drawn along the x axis, serve all
                // twelve directions. Its base lies at 0.45 and the disc ends at 0.42, which leaves
                // a thin gap between them.
                Point q = rot(p, -a);
                return sd::polygon(q, {{0.45f, 0.08f}, {0.75f, 0}, {0.45f, -0.08f}});
            },
            hex(0xFFC928));
    }
    glossy(
        c,
        [](Point p) {
            return sd::circle(p, {0, 0}, 0.42f);
        },
        Box{-0.42f, -0.42f, 0.42f, 0.42f}, Gloss{hex(0xFFF6A0), hex(0xFFC928), hex(0xE58A00), hex(0x9A5200)});
}

void drawTwinkle(Canvas& c) {
    c.fill(
        [](Point p) {
            return sd::circle(p, {0, 0}, 0.24f);
        },
        [](Point p) {
            // The halo's alpha is 0.5 at the centre and reaches 0 at the circle's edge, so no rim
            // shows.
            return Colour{1, 1, 0.9f, 0.5f * (1 - len(p) / 0.24f)};
        });
    // The star's points are computed once here and not for each sampled point inside the fill.
    auto s = starPts(4, 0.24f, 0.05f, 90);
    c.fillSolid([&](Point p) { return sd::polygon(p, s); }, Colour{1, 1, 1, 1});
}

void drawAvatar(Canvas& c) {
    glossy(
        c,
        [](Point p) {
            return sd::circle(p, {0, 0}, 0.45f);
        },
        Box{-0.45f, -0.45f, 0.45f, 0.45f}, Gloss{hex(0x8ECCFF), hex(0x4A90E2), hex(0x2A62B0), hex(0x163B80)});
    c.fillSolid(
        [](Point p) {
            // The shoulder ellipse reaches down to y = -0.57, well outside the badge. Intersecting
            // with a circle of radius 0.41 clips it and keeps a rim of 0.04 around the figure.
            return sd::inter(
                sd::uni(sd::circle(p, {0, 0.1f}, 0.15f), sd::ellipse(p, {0, -0.32f}, 0.27f, 0.25f)),
                sd::circle(p, {0, 0}, 0.41f));
        },
        Colour{1, 1, 1, 0.95f});
}

void petFace(Canvas& c, unsigned l, unsigned b, unsigned d, bool bunny) {
    Colour col0 = hex(l), col1 = hex(d);
    // Either kind of ears is painted before the head, which then covers their roots. The long ears
    // are blended from l to d over y = 0.6 to 0.1, the pointed ones are flat b.
    if (bunny)
        for (float s : {-1.f, 1.f})
            c.fill(
                [s](Point p) {
                    return sd::ellipse(rot(p - Point{s * 0.17f, 0.35f}, s * -10), {0, 0}, 0.1f, 0.24f);
                },
                [&](Point p) { return mix(col0, col1, (0.6f - p.y) / 0.5f); });
    else
        for (float s : {-1.f, 1.f})
            c.fillSolid(
                [s](Point p) {
                    return sd::polygon(p, {{s * 0.38f, 0.1f}, {s * 0.34f, 0.48f}, {s * 0.08f, 0.28f}}) -
                           0.03f;
                },
                hex(b));
    glossy(
        c,
        [](Point p) {
            return sd::ellipse(p, {0, -0.05f}, 0.4f, 0.35f);
        },
        Box{-0.4f, -0.4f, 0.4f, 0.3f}, Gloss{col0, hex(b), col1, darken(col1, 0.4f)});
    for (float s : {-1.f, 1.f}) {
        c.fillSolid([s](Point p) { return sd::ellipse(p, {s * 0.14f, 0.0f}, 0.06f, 0.08f); }, hex(0x1A1030));
        c.fillSolid(
            [s](Point p) {
                // The 0.02 offset is not multiplied by s, so both eye highlights sit on the same
                // side, as from one light; mirroring it would make the highlights face each other.
                return sd::circle(p, {s * 0.14f + 0.02f, 0.03f}, 0.022f);
            },
            Colour{1, 1, 1, 1});
        c.fillSolid(
            [s](Point p) {
                return sd::circle(p, {s * 0.24f, -0.12f}, 0.05f);
            },
            Colour{1, 0.45f, 0.55f, 0.5f}, 0.02f);
    }
    c.fillSolid(
        [](Point p) {
            // Only the part of the ring below y = -0.1 is kept, which turns a circle into a smile.
            return sd::inter(sd::ring(p, {0, -0.1f}, 0.08f, 0.015f), p.y + 0.1f);
        },
        hex(0x1A1030));
}

void drawMascot(Canvas& c) {
    // The arms start at x = 0.55, inside the lower body circle of radius 0.7, so the body painted
    // next hides the shoulder ends.
    for (float s : {-1.f, 1.f})
        c.fillSolid(
            [s](Point p) {
                return sd::segment(p, {s * 0.55f, -0.2f}, {s * 0.85f, 0.1f}, 0.09f);
            },
            hex(0xC42A74));
    auto blob = [](Point p) {
        return sd::smin(sd::circle(p, {0, -0.15f}, 0.7f), sd::circle(p, {0, 0.45f}, 0.45f), 0.3f);
    };
    glossy(c, blob, Box{-0.7f, -0.85f, 0.7f, 0.9f}, glossOf(pal("pink")));
    for (float s : {-1.f, 1.f}) {
        c.fillSolid(
            [s](Point p) {
                return sd::ellipse(p, {s * 0.22f, 0.25f}, 0.14f, 0.18f);
            },
            Colour{1, 1, 1, 1});
        c.fillSolid([s](Point p) { return sd::circle(p, {s * 0.2f, 0.22f}, 0.08f); }, hex(0x1A1030));
        c.fillSolid(
            [s](Point p) {
                return sd::circle(p, {s * 0.2f + 0.03f, 0.26f}, 0.028f);
            },
            Colour{1, 1, 1, 1});
    }
    c.fillSolid(
        [](Point p) {
            // The lower half of an ellipse: a mouth with a straight upper edge at y = -0.05.
            return sd::inter(sd::ellipse(p, {0, -0.05f}, 0.28f, 0.2f), p.y + 0.05f);
        },
        hex(0x7A1040));
    c.fillSolid(
        [](Point p) {
            // The tongue is clipped by the mouth's full ellipse. That is enough, since its own top
            // at y = -0.11 already lies below the mouth's straight edge; a larger tongue would
            // also need the cut at -0.05.
            return sd::inter(sd::ellipse(p, {0, -0.18f}, 0.14f, 0.07f),
                             sd::ellipse(p, {0, -0.05f}, 0.28f, 0.2f));
        },
        hex(0xFF7FA0));
    drawStar(c, Placement{{0.45f, 0.95f}, 0.45f, 15}, true);
}

}  // namespace

// The pair in front of each function is the picture's width and height in drawing units, centred
// on the origin. The planet's ring, for instance, extends at most 0.62 + 0.035 = 0.655 from the
// centre, inside the 0.7 that a width of 1.4 allows.
void addDecoration(Catalog& cat) {
    // The unit cloud's left edge is at -0.8 - 0.45 = -1.25, and a scale of 1.2 puts it at -1.5,
    // half of the width given here. Scale and size have to change together.
    cat["cloud"] = {{3, 1.6f}, [](Canvas& c) { cloudShape(c, 1.2f, 0.95f); }};
    cat["cloud_small"] = {{1.6f, 0.9f}, [](Canvas& c) { cloudShape(c, 0.62f, 0.9f); }};
    cat["bird"] = {{1, 0.7f}, drawBird};
    cat["rocket"] = {{0.8f, 1.6f}, drawRocket};
    cat["helicopter"] = {{1.6f, 1}, drawHelicopter};
    cat["balloon"] = {{1, 1.6f}, drawBalloon};
    cat["hint_balloon"] = {{1.2f, 1.1f}, drawHintBalloon};
    cat["parachute"] = {{1.2f, 1.6f}, drawParachute};
    cat["saucer"] = {{1.4f, 0.8f}, drawSaucer};
    cat["planet"] = {{1.4f, 1.4f}, drawPlanet};
    cat["skater"] = {{0.8f, 1.2f}, drawSkater};
    cat["sign"] = {{1, 1.2f}, drawSign};
    cat["moon"] = {{1, 1}, drawMoon};
    cat["sun"] = {{1.6f, 1.6f}, drawSun};
    cat["twinkle"] = {{0.5f, 0.5f}, drawTwinkle};
    cat["avatar"] = {{1, 1}, drawAvatar};
    // The wrapper fixes the colours and the kind of ears, because a stored function takes nothing
    // but the canvas.
    cat["pet_0"] = {{1.2f, 1.2f}, [](Canvas& c) { petFace(c, 0xFFD59A, 0xFFA84A, 0xD0761A, false); }};
    cat["pet_1"] = {{1.2f, 1.2f}, [](Canvas& c) { petFace(c, 0xFFFFFF, 0xE9E4F5, 0xB8AED6, true); }};
    cat["mascot"] = {{2, 2.4f}, drawMascot};
}

}  // namespace content::sprites
