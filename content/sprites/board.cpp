// Board sprites: pieces, specials, floors, blockers and the board frame.
#include "content/sprites/catalog.h"
#include "content/sprites/looks.h"

namespace content::sprites {
using namespace pf::art::kit;

namespace {

// The tile spans 0.97 of a unit cell, so two neighbours stand 0.03 apart. Shapes here are signed
// distances, negative inside, and y grows upwards, so the blend factor 0.5 - p.y runs from the
// light tint at the top to the plain colour at the bottom.
void drawFloor(Canvas& c, Colour col) {
    auto tile = [](Point p) { return sd::box(p, {0, 0}, 0.485f, 0.485f, 0.09f); };
    c.fill(tile, [&](Point p) { return mix(lighten(col, 0.15f), col, 0.5f - p.y); });
    // The light line is a shrunken tile minus the same tile moved up by 0.03. The first spans y
    // -0.465 to 0.465 and the second -0.435 to 0.495, which leaves a strip 0.03 high along the
    // bottom edge.
    c.fillSolid(
        [&](Point p) {
            return sd::inter(tile(p) + 0.02f, -(tile(Point{p.x, p.y - 0.03f}) + 0.02f));
        },
        Colour{1, 1, 1, 0.18f}, 0.01f);
}

void drawHexFloor(Canvas& c, Colour col) {
    // Being static, the corner list is built on the first call and tile can read it without a
    // capture. The - 0.02f in tile grows the polygon outwards, which also rounds its corners.
    static const std::vector<Point> hexv = ngon(6, 0.47f, 0);  // flat top: columns sit half a cell apart
    auto tile = [](Point p) { return sd::polygon(p, hexv) - 0.02f; };
    c.fill(tile, [&](Point p) { return mix(lighten(col, 0.15f), col, 0.5f - p.y); });
    // Same construction as the strip in drawFloor: inset shape minus its copy shifted up, so the
    // two floor kinds look lit alike.
    c.fillSolid(
        [&](Point p) {
            return sd::inter(tile(p) + 0.02f, -(tile(Point{p.x, p.y - 0.03f}) + 0.02f));
        },
        Colour{1, 1, 1, 0.18f}, 0.01f);
}

// Frost lies over its piece: a white crust, thick at the edges and clear in
// the middle, with a jagged rim, icicles along the top and one snowflake per
// hit left in the corners.
void drawFrost(Canvas& c, int d) {
    // d is the strength index, 0 for the last hit. It makes the crust reach further in and turn
    // less transparent, and adds snowflakes.
    const float df = static_cast<float>(d);
    auto crust = [](Point p) {
        // The waves use whole multiples of the angle, 11 and 23, so the rim closes without a step
        // on the left, where atan2 jumps from pi to -pi. Together they move the rim by at most
        // 0.028, which keeps the straight sides within 0.478 of the centre and so inside the cell.
        const float a = std::atan2(p.y, p.x);
        return sd::box(p, {0, 0}, 0.45f, 0.45f, 0.1f) + 0.018f * std::sin(11 * a) +
               0.01f * std::sin(23 * a + 1);
    };
    c.fill(crust, [&](Point p) {
        // crust is 0 at the rim and falls inwards, so edge is 1 at the rim and reaches 0 at a
        // depth of 0.26 + 0.04 * d. With d = 0 the alpha goes from 0.92 at the rim to 0.42 in the
        // middle, where the piece must stay visible.
        const float edge = std::clamp(1 + crust(p) / (0.26f + 0.04f * df), 0.f, 1.f);
        return Colour{0.72f + 0.26f * edge, 0.9f + 0.1f * edge, 1, 0.42f + 0.08f * df + 0.5f * edge * edge};
    });
    // Taking the absolute distance turns the filled crust into a line that follows its jagged rim.
    // This one covers depths 0.001 to 0.029, and the blue one after it 0.042 to 0.058, so a gap
    // stays between them.
    c.fillSolid([&](Point p) { return std::fabs(crust(p) + 0.015f) - 0.014f; }, Colour{1, 1, 1, 0.95f});
    c.fillSolid([&](Point p) { return std::fabs(crust(p) + 0.05f) - 0.008f; }, hex(0x8FD3FF, 0.8f));
    // Icicles hanging from the top edge.
    for (float x : {-0.3f, -0.12f, 0.08f, 0.27f}) {
        // The length depends on x alone, so the icicles look uneven but come out the same each
        // time the sprite is drawn. It stays between 0.1 and 0.15; x = 0.08 gives about 0.133.
        const float len0 = 0.1f + 0.05f * std::fabs(std::sin(9 * x));
        c.fillSolid(
            [&](Point p) {
                return sd::polygon(p, {{x - 0.045f, 0.42f}, {x + 0.045f, 0.42f}, {x, 0.42f - len0}});
            },
            Colour{0.97f, 1, 1, 0.9f});
    }
    const Point flakes[] = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}};
    // Draws d + 1 flakes: one for d = 0, three for d = 2. The cap at 2 keeps the index inside the
    // three-entry array when d is larger.
    for (int k = 0; k <= std::min(d, 2); ++k) {
        const Point f = flakes[k];
        const float r = 0.12f;
        auto flake = [&](Point p) {
            float dd = 1e9f;
            for (int arm = 0; arm < 3; ++arm) {
                // Each segment runs through the centre from -u to u, so three of them, 60 degrees
                // apart, make the six points.
                const Point u = rot(Point{r, 0}, 60.f * static_cast<float>(arm) + 90.f);
                dd = std::min(dd, sd::segment(p, f - u, f + u, 0.016f));
            }
            return dd;
        };
        // The blue copy is grown by 0.012 and painted first, so it shows as an outline round the
        // white flake, which would otherwise vanish on the white crust.
        c.fillSolid([&](Point p) { return flake(p) - 0.012f; }, hex(0x3A8FD0, 0.7f));
        c.fillSolid(flake, Colour{1, 1, 1, 1});
    }
}

// Draws one link centred on at and turned by angle. A flat link is a short bar, the other kind an
// oval loop; drawLock alternates them so that they read as a chain threaded through itself.
void chainLink(Canvas& c, Point at, float angle, bool flat) {
    auto link = [&](Point p) {
        // Turning the point back by the angle lets both shapes be written as if the link lay level
        // at the origin.
        Point q = rot(p - at, -angle);
        if (flat) return sd::segment(q, {-0.06f, 0}, {0.06f, 0}, 0.03f);
        return std::fabs(sd::ellipse(q, {0, 0}, 0.095f, 0.058f)) - 0.022f;
    };
    c.fillSolid([&](Point p) { return link(p) - 0.012f; }, hex(0x2F3440));
    // The gradient is measured from at.y, so each link has its own light top and dark bottom
    // wherever it sits along the chain.
    c.fill(link, [&](Point p) { return mix(hex(0xF2F5FA), hex(0x7E8796), (at.y + 0.08f - p.y) / 0.16f); });
}

void drawLock(Canvas& c, int d) {
    // The number of chains shows the strength: d = 0 leaves one diagonal, d = 1 crosses it with a
    // second, and d = 2 adds a level one. Later chains are painted over earlier ones.
    std::vector<float> angles{45};
    if (d >= 1) angles.push_back(-45);
    if (d >= 2) angles.push_back(0);
    for (float a : angles) {
        Point u = rot(Point{1, 0}, a);
        // Nine links 0.115 apart reach 0.46 from the centre, and that step is shorter than a link,
        // so they overlap. i & 1 is also 1 for negative odd numbers, where i % 2 would give -1.
        for (int i = -4; i <= 4; ++i) chainLink(c, u * (0.115f * static_cast<float>(i)), a, (i & 1) != 0);
    }
    // Padlock.
    c.fillSolid(
        [](Point p) {
            return sd::inter(sd::ring(p, {0, 0.02f}, 0.085f, 0.026f), -(p.y - 0.0f));
        },
        hex(0x6E7684));
    c.fillSolid(
        [](Point p) {
            return sd::inter(sd::ring(p, {0, 0.02f}, 0.085f, 0.016f), -(p.y - 0.0f));
        },
        hex(0xD5DAE2));
    auto body = [](Point p) { return sd::box(p, {0, -0.09f}, 0.135f, 0.105f, 0.035f); };
    Gloss g{hex(0xFFE98A), hex(0xF5B82E), hex(0xC07A0A), hex(0x7A4A05)};
    g.sparkle = false;
    g.shadow = 0.35f;
    // The box repeats the bounds of body: its centre at y = -0.09 with half height 0.105 gives
    // -0.195 to 0.015. Change the two together.
    glossy(c, body, Box{-0.135f, -0.195f, 0.135f, 0.015f}, g);
    c.fillSolid(
        [](Point p) {
            return sd::uni(sd::circle(p, {0, -0.07f}, 0.028f), sd::box(p, {0, -0.115f}, 0.012f, 0.04f));
        },
        hex(0x4A2D05));
}

// A higher d means a sounder rock: the outline, gloss and dots are the same for all strengths, and
// only the number of cracks changes.
void drawRock(Canvas& c, int d) {
    static const std::vector<Point> outline{{-0.34f, 0.43f},  {0.12f, 0.46f},  {0.42f, 0.33f},
                                            {0.46f, -0.05f},  {0.38f, -0.42f}, {-0.05f, -0.46f},
                                            {-0.41f, -0.38f}, {-0.46f, 0.02f}};
    // The polygon is grown by 0.03 to round its corners. The outline is static, so this lambda
    // needs no capture and the points are built once.
    auto shape = [](Point p) { return sd::polygon(p, outline) - 0.03f; };
    Gloss g{hex(0xC9CED6), hex(0x8C939E), hex(0x555B66), hex(0x33373F)};
    g.sparkle = false;
    g.highlight = 0.3f;
    glossy(c, shape, Box{-0.48f, -0.48f, 0.48f, 0.48f}, g);
    const Point dots[] = {{-0.2f, -0.15f}, {0.18f, 0.1f},  {0.05f, -0.28f},
                          {-0.25f, 0.2f},  {0.28f, -0.2f}, {0.0f, 0.05f}};
    for (Point s : dots)
        c.fillSolid([&](Point p) { return sd::circle(p, s, 0.028f); }, alpha(hex(0x4A4F58), 0.5f));
    static const std::vector<std::vector<Point>> cracks{
        {{-0.05f, 0.45f}, {0.0f, 0.2f}, {-0.12f, 0.02f}, {-0.05f, -0.2f}},
        {{0.44f, 0.05f}, {0.2f, -0.02f}, {0.08f, -0.18f}, {0.12f, -0.44f}},
        {{-0.45f, -0.05f}, {-0.22f, -0.1f}, {-0.12f, 0.02f}, {-0.28f, 0.3f}},
    };
    // d = 3 gives no cracks and d = 0 all three. The clamp keeps k inside the list for any other
    // d. Cracks are taken in list order, so a weaker rock keeps the cracks it had and gains the
    // next one.
    int n = std::clamp(3 - d, 0, 3);
    for (int k = 0; k < n; ++k) {
        const auto& cr = cracks[static_cast<size_t>(k)];
        // A pale copy of the crack is shifted right and down by 0.012 and painted before the dark
        // one, so a thin light lip shows along one side. Both are intersected with the rock
        // because some cracks begin close to its edge.
        c.fillSolid(
            [&](Point p) {
                return sd::inter(sd::polyline(Point{p.x - 0.012f, p.y + 0.012f}, cr, 0.012f), shape(p));
            },
            Colour{1, 1, 1, 0.35f});
        c.fillSolid([&](Point p) { return sd::inter(sd::polyline(p, cr, 0.016f), shape(p)); }, hex(0x23262C));
    }
}

// Glass lies under its piece: a sea-green stained-glass tile in dark leading,
// with a bright glint and one white bevel per hit left.
void drawGlass(Canvas& c, int d) {
    const float df = static_cast<float>(d);
    auto tile = [](Point p) { return sd::box(p, {0, 0}, 0.475f, 0.475f, 0.06f); };
    c.fill(tile, [&](Point p) {
        // Four panes split by the diagonals, each a shade of its own.
        const int pane = (p.y > p.x ? 1 : 0) + (p.y > -p.x ? 2 : 0);
        const float shade = 0.08f * static_cast<float>(pane);
        // Each step of d pulls the colour a further 0.22 towards the dark tone, on top of the
        // pane's own shade. The top pane at d = 2 is mixed by 0.24 + 0.44 = 0.68, the bottom pane
        // at d = 0 not at all.
        return mix(mix(hex(0x6FF0D2), hex(0x1A9E8F), 0.5f - p.y), hex(0x0B5E63), shade + 0.22f * df);
    });
    // Dividing by 1.414, the square root of 2, turns |x - y| and |x + y| into true distances from
    // the diagonals. The smaller one is the nearer diagonal, so both lead lines come from one
    // shape, 0.032 wide.
    c.fillSolid(
        [&](Point p) {
            return sd::inter(std::min(std::fabs(p.x - p.y), std::fabs(p.x + p.y)) / 1.414f - 0.016f, tile(p));
        },
        hex(0x0E3B40, 0.9f));
    // The outer leading covers the tile from 0.004 outside its edge to 0.044 inside. The bevels
    // and the glint that follow keep to greater depths, so they never cover it.
    c.fillSolid([&](Point p) { return std::fabs(tile(p) + 0.02f) - 0.024f; }, hex(0x0E3B40));
    // Draws d + 1 nested outlines, at depths 0.065, 0.115 and 0.165 for d = 2.
    for (int k = 0; k <= d; ++k)
        c.fillSolid(
            [&](Point p) { return std::fabs(tile(p) + 0.065f + 0.05f * static_cast<float>(k)) - 0.011f; },
            Colour{0.92f, 1, 0.98f, 0.85f});
    // The glint is a band along x + y = -0.55, so it crosses the lower left corner. Intersecting
    // it with the tile shrunk by 0.05 stops it short of the leading.
    c.fillSolid(
        [&](Point p) { return sd::inter(std::fabs(p.x + p.y + 0.55f) / 1.414f - 0.045f, tile(p) + 0.05f); },
        Colour{1, 1, 1, 0.55f});
}

// Paints back to front: ears, head, muzzle, eyes and cheeks, and last the bubble. Here d counts
// bubble layers, so d = 0 is the bare bear with no bubble.
void drawBear(Canvas& c, int d) {
    Colour fur0 = hex(0xC8925A), fur1 = hex(0x7C4F26);
    // The gradient uses sprite coordinates instead of those of each part, so ears and head share
    // one light and match where they meet.
    auto furPaint = [&](Point p) { return mix(fur0, fur1, (0.3f - p.y) / 0.65f); };
    // The ears go first because the head overlaps their inner sides. Here and below sx mirrors a
    // part to the left and right.
    for (float sx : {-1.f, 1.f}) {
        Point e{0.23f * sx, 0.22f};
        c.fillSolid([&](Point p) { return sd::circle(p, e, 0.125f); }, hex(0x4A2D12));
        c.fill([&](Point p) { return sd::circle(p, e, 0.105f); }, furPaint);
        c.fillSolid([&](Point p) { return sd::circle(p, e, 0.055f); }, hex(0xF2A7A0));
    }
    c.fillSolid([](Point p) { return sd::circle(p, {0, -0.04f}, 0.32f); }, hex(0x4A2D12));
    c.fill([](Point p) { return sd::circle(p, {0, -0.04f}, 0.3f); }, furPaint);
    c.fillSolid([](Point p) { return sd::ellipse(p, {0, -0.13f}, 0.15f, 0.11f); }, hex(0xF1D7B0));
    c.fillSolid([](Point p) { return sd::ellipse(p, {0, -0.09f}, 0.06f, 0.04f); }, hex(0x2A1A0C));
    c.fillSolid([](Point p) { return sd::segment(p, {0, -0.12f}, {0, -0.17f}, 0.01f); }, hex(0x2A1A0C));
    for (float sx : {-1.f, 1.f}) {
        Point e{0.11f * sx, 0.04f};
        c.fillSolid([&](Point p) { return sd::circle(p, e, 0.04f); }, hex(0x1A1008));
        // The eye highlight is not multiplied by sx: both eyes are lit from the same side.
        c.fillSolid(
            [&](Point p) {
                return sd::circle(p, e + Point{0.012f, 0.014f}, 0.013f);
            },
            Colour{1, 1, 1, 1});
        c.fillSolid(
            [&](Point p) {
                return sd::circle(p, {0.19f * sx, -0.1f}, 0.045f);
            },
            Colour{1, 0.45f, 0.5f, 0.45f}, 0.02f);
    }
    // One ring per layer, each 0.035 further out: 0.42 and then 0.455 for d = 2.
    for (int k = 0; k < d; ++k) {
        float r = 0.42f + 0.035f * static_cast<float>(k);
        c.fillSolid([&](Point p) { return sd::ring(p, {0, 0}, r, 0.014f); }, Colour{0.75f, 0.92f, 1, 0.85f});
    }
    if (d > 0) {
        c.fillSolid([](Point p) { return sd::circle(p, {0, 0}, 0.41f); }, Colour{0.7f, 0.9f, 1, 0.12f});
        c.fillSolid(
            [](Point p) {
                return sd::inter(sd::ring(p, {0, 0}, 0.36f, 0.025f), p.x + p.y - 0.35f);
            },
            Colour{1, 1, 1, 0.7f});
    }
}

// Entry and exit share one drawing. The flag picks the colours, the turning sense of the spiral
// and the height of the arrow.
void drawPortal(Canvas& c, bool entry) {
    Colour a = entry ? hex(0x35E0A0) : hex(0xFFA53A), b = entry ? hex(0x0E7E6A) : hex(0xC2460A);
    c.fill(
        [](Point p) {
            return sd::ellipse(p, {0, 0}, 0.44f, 0.44f);
        },
        [&](Point p) {
            // The factor is 1 in the centre and 0 at radius 0.44, so the disc deepens from the
            // portal's own colour to near black.
            return alpha(mix(b, Colour{0.05f, 0.02f, 0.1f, 1}, 1 - len(p) / 0.44f), 0.55f);
        });
    for (int arm = 0; arm < 3; ++arm) {
        std::vector<Point> sp;
        for (int i = 0; i <= 24; ++i) {
            float t = static_cast<float>(i) / 24.f;
            // Each arm makes 0.8 of a turn while its radius grows from 0.06 to 0.38, and the three
            // start a third of a turn apart. The sign mirrors the swirl, so the two ends differ in
            // shape as well as colour.
            float ang = (entry ? 1.f : -1.f) * t * 1.6f * kPi + static_cast<float>(arm) * 2.f * kPi / 3.f;
            sp.push_back(Point{std::cos(ang), std::sin(ang)} * (0.06f + 0.32f * t));
        }
        c.fillSolid([&](Point p) { return sd::polyline(p, sp, 0.03f); }, alpha(a, 0.85f));
    }
    // Painted after the arms so that the rim covers their outer ends.
    c.fill(
        [](Point p) {
            return sd::ring(p, {0, 0}, 0.42f, 0.045f);
        },
        [&](Point p) { return mix(lighten(a, 0.4f), b, (0.45f - p.y) / 0.9f); });
    // The arrow points down in both, 0.26 long: from 0.18 to -0.08 at the entry and from 0.3 to
    // 0.04 at the exit.
    float y0 = entry ? 0.18f : 0.3f;
    drawArrow(c, {0, y0}, {0, y0 - 0.26f}, 0.07f, Colour{1, 1, 1, 1});
}

// Nine-slice frame: profile across the band, t = 0 at the board side, 1 outside.
Colour frameProfile(float t) {
    Colour outer = hex(0xB8336F), main0 = hex(0xFFA8D0), main1 = hex(0xEE5E9F), inner = hex(0xFFE4F1);
    if (t < 0.12f) return inner;
    if (t < 0.86f) return mix(main0, main1, (t - 0.12f) / 0.74f);
    return outer;
}
// inward must have exactly one non-zero component, 1 or -1, because it picks the axis as well as
// the direction. w and h repeat the size of the catalogue entry.
void drawFrameEdge(Canvas& c, Point inward, float w, float h) {
    // inward points from the outer side towards the board.
    c.fill(
        [&](Point p) {
            return sd::box(p, {0, 0}, w / 2, h / 2);
        },
        [&](Point p) {
            // For the top edge inward is {0, -1}, so along equals p.y. At the upper border that is
            // 0.25, and 0.25 / 0.5 + 0.5 gives t = 1, the outer side; the lower border gives 0.
            float along = inward.x != 0 ? p.x * -inward.x : p.y * -inward.y;  // -half..half
            float t = along / (inward.x != 0 ? w : h) + 0.5f;
            return frameProfile(t);
        });
}
// The corner is a quarter disc centred on the board's corner. Its radius of 0.5 equals the
// thickness of the edge slices, so t agrees along the shared side and the bands join.
void drawFrameCorner(Canvas& c,
                     Point corner) {  // corner: board corner inside the sprite, in (+-0.25, +-0.25)
    c.fill(
        [&](Point p) {
            return sd::inter(sd::circle(p, corner, 0.5f), sd::box(p, {0, 0}, 0.25f, 0.25f));
        },
        [&](Point p) { return frameProfile(len(p - corner) / 0.5f); });
}

// One frame round a whole board, as a single 10 x 10 sprite. Unlike the nine slices it has a
// colour set for each theme.
void drawWholeFrame(Canvas& c, int theme) {
    static const unsigned cols[4][3] = {{0xFFA8D0, 0xEE5E9F, 0xB8336F},
                                        {0x9FD8FF, 0x3F93E8, 0x1D5AA6},
                                        {0xB5F28F, 0x4CB84A, 0x2A7A2C},
                                        {0xD7B0FF, 0x8E55D9, 0x5A2E99}};
    // The mask wraps any theme number into the four rows, so 4 uses row 0 again.
    const unsigned* k = cols[theme & 3];
    auto ring = [](Point p) {
        return sd::sub(sd::box(p, {0, 0}, 4.95f, 4.95f, 0.55f), sd::box(p, {0, 0}, 4.55f, 4.55f, 0.2f));
    };
    c.fillSolid(
        [&](Point p) {
            return ring(Point{p.x, p.y + 0.08f});
        },
        Colour{0.1f, 0.05f, 0.2f, 0.35f}, 0.1f);
    // The dark ring is 0.4 thick and goes under the coloured one, which is 0.07 narrower on each
    // side; what stays uncovered is the dark rim.
    c.fillSolid(ring, hex(k[2]));
    c.fill(
        [&](Point p) {
            return sd::sub(sd::box(p, {0, 0}, 4.88f, 4.88f, 0.5f), sd::box(p, {0, 0}, 4.62f, 4.62f, 0.25f));
        },
        [&](Point p) { return mix(hex(k[0]), hex(k[1]), (4.9f - p.y) / 9.8f); });
    c.fillSolid(
        [&](Point p) {
            return std::fabs(sd::box(p, {0, 0}, 4.6f, 4.6f, 0.22f)) - 0.025f;
        },
        Colour{1, 1, 1, 0.8f});
}

}  // namespace

void addBoard(Catalog& cat) {
    static const char* kinds[] = {"row", "col", "bomb", "wave"};
    // The recipes run long after these loops have ended, so they capture s and k by value. k
    // points to a string literal, which lives as long as the program.
    for (int s = 0; s < 9; ++s) {
        std::string base = "piece_" + std::to_string(s);
        cat[base] = {{1, 1}, [s](Canvas& c) { drawPiece(c, s, {}); }};
        for (const char* k : kinds)
            cat[base + "_" + k] = {{1, 1}, [s, k](Canvas& c) { drawSpecial(c, s, k, {}); }};
    }
    cat["colorbomb"] = {{1, 1}, [](Canvas& c) { drawColorBomb(c, {}); }};
    // One chest in three frames: the board cycles them, the goal pill shows the
    // first, so only the glint moves and the colour stays the chest's own.
    for (int t = 0; t < 3; ++t) {
        auto draw = [t](Canvas& c) {
            Colour w0 = hex(0xB0703A), w1 = hex(0x6E3D17), gold0 = hex(0xFFE98A), gold1 = hex(0xD08A10);
            c.fillSolid(
                [](Point p) {
                    return sd::box(p, {0, -0.08f}, 0.43f, 0.3f, 0.06f);
                },
                Colour{0.1f, 0.05f, 0.2f, 0.3f}, 0.04f, {});
            auto base = [](Point p) { return sd::box(p, {0, -0.14f}, 0.4f, 0.22f, 0.05f); };
            // Body and lid are joined before being grown by 0.025, so one outline runs round the
            // whole chest. It has to be painted before both fills.
            c.fillSolid(
                [&](Point p) {
                    return sd::uni(base(p), sd::box(p, {0, 0.18f}, 0.4f, 0.16f, 0.12f)) - 0.025f;
                },
                hex(0x3A1E0A));
            c.fill(base, [&](Point p) { return mix(w0, w1, (0.08f - p.y) / 0.44f); });
            c.fill(
                [](Point p) {
                    return sd::box(p, {0, 0.18f}, 0.4f, 0.16f, 0.12f);
                },
                [&](Point p) { return mix(lighten(w0, 0.25f), w0, (0.34f - p.y) / 0.32f); });
            // The gold band covers y 0.005 to 0.075, where the lid, whose bottom is at 0.02,
            // overlaps the body, whose top is at 0.08.
            c.fillSolid([](Point p) { return sd::box(p, {0, 0.04f}, 0.42f, 0.035f, 0.015f); }, gold1);
            for (float x : {-0.26f, 0.26f})
                c.fill(
                    [&](Point p) {
                        return sd::box(p, {x, 0.02f}, 0.045f, 0.34f, 0.015f);
                    },
                    [&](Point p) { return mix(gold0, gold1, (0.36f - p.y) / 0.7f); });
            c.fill(
                [](Point p) {
                    return sd::box(p, {0, 0.0f}, 0.09f, 0.1f, 0.03f);
                },
                [&](Point p) { return mix(gold0, gold1, (0.1f - p.y) / 0.2f); });
            c.fillSolid(
                [](Point p) {
                    return sd::uni(sd::circle(p, {0, 0.02f}, 0.025f), sd::box(p, {0, -0.03f}, 0.01f, 0.04f));
                },
                hex(0x3A1E0A));
            c.fillSolid(
                [](Point p) {
                    return sd::ellipse(p, {-0.2f, 0.27f}, 0.12f, 0.04f);
                },
                Colour{1, 1, 1, 0.35f});
            auto spark = starPts(4, 0.08f, 0.02f, 90);
            c.fillSolid(
                [&](Point p) {
                    // The only use of t: the glint sits at x = 0.3, 0.05 and -0.2, moving right to
                    // left over the frames.
                    return sd::polygon(p - Point{0.3f - 0.25f * static_cast<float>(t), 0.3f}, spark);
                },
                Colour{1, 1, 0.85f, 1});
        };
        cat["treasure_" + std::to_string(t)] = {{1, 1}, draw};
    }
    // Copies the finished entry, so it has to follow the loop: before it, cat["treasure_0"] would
    // insert an empty entry and copy that. The same holds for "floor" and "frame_c" below.
    cat["treasure"] = cat["treasure_0"];

    // The two tints differ only in colour, and their alpha of 0.66 lets what lies behind the board
    // show through.
    cat["floor_0"] = {{1, 1}, [](Canvas& c) { drawFloor(c, Colour{0.93f, 0.94f, 1.0f, 0.66f}); }};
    cat["floor_1"] = {{1, 1}, [](Canvas& c) { drawFloor(c, Colour{0.82f, 0.85f, 0.98f, 0.66f}); }};
    cat["floor"] = cat["floor_0"];
    cat["floor_hex"] = {{1, 1}, [](Canvas& c) { drawHexFloor(c, Colour{0.93f, 0.94f, 1.0f, 0.66f}); }};
    cat["floor_hex_1"] = {{1, 1}, [](Canvas& c) { drawHexFloor(c, Colour{0.82f, 0.85f, 0.98f, 0.66f}); }};
    // Fills the cell to its edges, without the margin the floors leave, so that neighbouring cells
    // join up.
    cat["board_back"] = {{1, 1}, [](Canvas& c) {
                             c.fillSolid(
                                 [](Point p) {
                                     return sd::box(p, {0, 0}, 0.5f, 0.5f);
                                 },
                                 Colour{0.16f, 0.1f, 0.36f, 0.5f});
                         }};
    for (int d = 0; d < 3; ++d) {
        std::string n = std::to_string(d);
        cat["frost_" + n] = {{1, 1}, [d](Canvas& c) { drawFrost(c, d); }};
        cat["lock_" + n] = {{1, 1}, [d](Canvas& c) { drawLock(c, d); }};
        cat["glass_" + n] = {{1, 1}, [d](Canvas& c) { drawGlass(c, d); }};
        cat["bear_" + n] = {{1, 1}, [d](Canvas& c) { drawBear(c, d); }};
    }
    // Rocks have four strengths where the other blockers have three, matching the 3 - d cracks in
    // drawRock.
    for (int d = 0; d < 4; ++d)
        cat["rock_" + std::to_string(d)] = {{1, 1}, [d](Canvas& c) { drawRock(c, d); }};
    cat["portal_in"] = {{1, 1}, [](Canvas& c) { drawPortal(c, true); }};
    cat["portal_out"] = {{1, 1}, [](Canvas& c) { drawPortal(c, false); }};

    // Each inward vector points from its slice to the board, so the top edge points down. Corners
    // pass the sprite corner nearest the board: the lower right one for the top left slice.
    cat["frame_t"] = {{1, 0.5f}, [](Canvas& c) { drawFrameEdge(c, {0, -1}, 1, 0.5f); }};
    cat["frame_b"] = {{1, 0.5f}, [](Canvas& c) { drawFrameEdge(c, {0, 1}, 1, 0.5f); }};
    cat["frame_l"] = {{0.5f, 1}, [](Canvas& c) { drawFrameEdge(c, {1, 0}, 0.5f, 1); }};
    cat["frame_r"] = {{0.5f, 1}, [](Canvas& c) { drawFrameEdge(c, {-1, 0}, 0.5f, 1); }};
    cat["frame_tl"] = {{0.5f, 0.5f}, [](Canvas& c) { drawFrameCorner(c, {0.25f, -0.25f}); }};
    cat["frame_tr"] = {{0.5f, 0.5f}, [](Canvas& c) { drawFrameCorner(c, {-0.25f, -0.25f}); }};
    cat["frame_bl"] = {{0.5f, 0.5f}, [](Canvas& c) { drawFrameCorner(c, {0.25f, 0.25f}); }};
    cat["frame_br"] = {{0.5f, 0.5f}, [](Canvas& c) { drawFrameCorner(c, {-0.25f, 0.25f}); }};
    cat["frame_c"] = cat["board_back"];
    // The box behind one cell, one per backdrop theme. Opaque and flat, so the
    // boxes of neighbouring cells overlap without seams and their outline frames
    // the board's shape.
    static const unsigned boxCols[4] = {0x8E2A5C, 0x1D4F8F, 0x2A6B2C, 0x4A2680};
    for (int t = 0; t < 4; ++t)
        cat["frame_box_" + std::to_string(t)] = {
            {1.16f, 1.16f}, [t](Canvas& c) {
                c.fillSolid([](Point p) { return sd::box(p, {0, 0}, 0.58f, 0.58f, 0.14f); }, hex(boxCols[t]));
            }};
    for (int t = 0; t < 4; ++t)
        cat["frame_" + std::to_string(t)] = {{10, 10}, [t](Canvas& c) { drawWholeFrame(c, t); }};
}

}  // namespace content::sprites
