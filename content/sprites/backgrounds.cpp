// Backgrounds and the scenery that stands in front of them.
#include "content/sprites/catalog.h"
#include "content/sprites/looks.h"

namespace content::sprites {
using namespace pf::art::kit;

namespace {

// Paints from back to front: a vertical gradient, the motif's shapes, then the vignette over
// everything. A motif outside 0 to 4 gets just the gradient and the vignette.
void drawBackground(Canvas& c, unsigned top, unsigned bottom, int motif) {
    float hh = c.halfH(), hw = c.halfW();
    // A distance of -1 everywhere counts as inside, so the fill covers the whole canvas. The blend
    // is 0 at the top edge, y = hh, and 1 at the bottom, y = -hh.
    c.fill([](Point) { return -1.f; },
           [&](Point p) { return mix(hex(top), hex(bottom), (hh - p.y) / (2 * hh)); });
    // Seeded from the motif alone, so a picture comes out the same each time, and bg_menu and
    // bg_level_0, both motif 0, share their layout.
    std::uint32_t seed = 1234567u + static_cast<unsigned>(motif) * 7919u;
    auto rnd = [&]() {
        // A linear congruential step that relies on unsigned wraparound. Dropping the 8 weakest
        // low bits leaves 24, which a float holds exactly, so dividing by 2^24 gives values from 0
        // up to but never reaching 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.f;
    };
    if (motif == 0 || motif == 4) {  // bokeh
        for (int i = 0; i < 18; ++i) {
            // Maps each draw from 0..1 to -1..1 and scales it to the canvas. Braces fix the order,
            // x before y; adding or reordering a draw moves every later shape.
            Point at{(rnd() * 2 - 1) * hw, (rnd() * 2 - 1) * hh};
            float r = 0.4f + rnd() * 1.4f;
            float a = 0.05f + rnd() * 0.1f;
            c.fillSolid([&](Point p) { return sd::circle(p, at, r); }, Colour{1, 1, 1, a}, 0.15f);
        }
    } else if (motif == 1) {  // bubbles
        for (int i = 0; i < 22; ++i) {
            Point at{(rnd() * 2 - 1) * hw, (rnd() * 2 - 1) * hh};
            float r = 0.15f + rnd() * 0.5f;
            c.fillSolid([&](Point p) { return sd::ring(p, at, r, 0.04f); }, Colour{1, 1, 1, 0.25f});
            c.fillSolid(
                [&](Point p) {
                    // The highlight sits up and to the left, about half a radius from the centre;
                    // with its own 0.2 r it reaches about 0.7 r, inside the ring.
                    return sd::circle(p, at + Point{-0.35f * r, 0.35f * r}, 0.2f * r);
                },
                Colour{1, 1, 1, 0.35f});
        }
    } else if (motif == 2) {  // meadow hills
        // On an 18-unit-high canvas the two ridges lie around y = -6 and y = -3.5. The higher one
        // is painted second and both are translucent, so the lower one shows through it.
        for (int k = 0; k < 2; ++k) {
            float base = -hh + 3.0f + 2.5f * static_cast<float>(k);
            Colour col = k == 0 ? hex(0x5CC46B) : hex(0x8EDB7E);
            c.fillSolid(
                [&](Point p) {
                    // Negative below the wave, so the fill runs down to the bottom edge. The phase
                    // shift of 2 for the second ridge keeps the crests from lining up.
                    return p.y - (base + 0.9f * std::sin(p.x * 0.6f + static_cast<float>(k) * 2));
                },
                alpha(col, 0.6f));
        }
    } else if (motif == 3) {  // night sky
        for (int i = 0; i < 40; ++i) {
            Point at{(rnd() * 2 - 1) * hw, (rnd() * 2 - 1) * hh};
            float r = 0.03f + rnd() * 0.07f;
            c.fillSolid([&](Point p) { return sd::circle(p, at, r); },
                        Colour{1, 1, 0.9f, 0.5f + rnd() * 0.5f}, 0.03f);
        }
    }
    // A separate test rather than another branch, because motif 4 has already drawn its bokeh and
    // the rays go over it.
    if (motif == 4) {  // loading rays
        c.fill([](Point) { return -1.f; },
               [&](Point p) {
                   // Eight rays fan out from a point a fifth of the half height above the centre.
                   // The factor must stay whole: the angle jumps by a full turn on the left side,
                   // and only a whole multiple keeps the sine continuous there.
                   float a = std::atan2(p.y - hh * 0.2f, p.x) * 8;
                   return Colour{1, 1, 1, 0.06f * (0.5f + 0.5f * std::sin(a))};
               });
    }
    // Soft vignette.
    c.fill([](Point) { return -1.f; },
           [&](Point p) {
               // The larger of the two relative distances makes the darkening follow the
               // rectangular border: it starts three quarters of the way out, and the border
               // itself is at 1.
               float e = std::max(std::fabs(p.x) / hw, std::fabs(p.y) / hh);
               return Colour{0.1f, 0.02f, 0.2f, 0.25f * smooth(0.75f, 1.05f, e)};
           });
}

}  // namespace

// Each entry pairs a size in canvas units with its drawing function. Level backgrounds 0 to 3 use
// the motif of the same number; the map shares the hills of level 2.
void addBackgrounds(Catalog& cat) {
    cat["bg_menu"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0xFF9ECB, 0x8A57E6, 0); }};
    cat["bg_map"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0x79CFFF, 0xCFF3FF, 2); }};
    cat["bg_loading"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0x7A4FE0, 0x2E1A7A, 4); }};
    cat["bg_level_0"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0xFFC9E2, 0xF06FAE, 0); }};
    cat["bg_level_1"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0xA4E8FF, 0x2F7FD6, 1); }};
    cat["bg_level_2"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0xD4F7A6, 0x7ACB5A, 2); }};
    cat["bg_level_3"] = {{10, 18}, [](Canvas& c) { drawBackground(c, 0x6A4BC0, 0x1C1242, 3); }};
    cat["bg_sky"] = {{10, 18}, [](Canvas& c) {
                         // The 9 and 18 here and in bg_layer are the half and full height of the
                         // 18-unit canvas, so they must change along with its size.
                         c.fill([](Point) { return -1.f; },
                                [](Point p) { return mix(hex(0x6CC6FF), hex(0xDDF5FF), (9 - p.y) / 18); });
                     }};
    cat["bg_layer"] = {{10, 18}, [](Canvas& c) {
                           c.fill([](Point) { return -1.f; },
                                  [](Point p) {
                                      // White throughout, with opacity rising from 0.85 at the top
                                      // to 1 at the bottom.
                                      return Colour{1, 1, 1, 0.85f + 0.15f * (9 - p.y) / 18};
                                  });
                       }};
    cat["hill"] = {{8, 3}, [](Canvas& c) {
                       auto hill = [](Point p) {
                           return p.y - (0.4f + 0.8f * std::cos(p.x * 0.55f) + 0.3f * std::sin(p.x * 1.3f));
                       };
                       // Keeps what is under the curve and above y = -1.5, the bottom edge of the
                       // 3-unit-high canvas.
                       c.fill([&](Point p) { return sd::inter(hill(p), -(p.y + 1.5f)); },
                              [](Point) {
                                  return Colour{1, 1, 1, 1};
                              });
                       c.fillSolid(
                           [&](Point p) {
                               // Inside the hill, but outside it once moved up by 0.18, which
                               // leaves a light band along the crest: at x = 0 it spans y = 1.02
                               // to 1.2.
                               return sd::inter(hill(p), -hill(Point{p.x, p.y + 0.18f}));
                           },
                           Colour{1, 1, 1, 0.5f}, 0.05f);
                   }};
    cat["mountain"] = {
        {8, 4}, [](Canvas& c) {
            std::vector<Point> m{{-4, -2},      {-2.2f, 1.0f}, {-1.2f, 0.1f}, {0.4f, 1.9f},
                                 {2.2f, -0.2f}, {3.0f, 0.6f},  {4, -0.6f},    {4, -2}};
            c.fillSolid([&](Point p) { return sd::polygon(p, m); }, Colour{0.92f, 0.94f, 1, 1});
            // Only the summit at y = 1.9 rises above the 1.2 cut, the next peak being 1.0 high, so
            // it alone gets the white cap.
            c.fillSolid([&](Point p) { return sd::inter(sd::polygon(p, m), -(p.y - 1.2f)); },
                        Colour{1, 1, 1, 1});
            // Shades the part left of a line that drops from the summit and leans right, from x =
            // 0.4 at the top to 1.18 at y = -2. Drawn last, it tints the cap too.
            c.fillSolid(
                [&](Point p) { return sd::inter(sd::polygon(p, m), p.x - 0.4f + (p.y - 1.9f) * 0.2f); },
                Colour{0.6f, 0.65f, 0.8f, 0.25f});
        }};
    cat["island"] = {
        {4, 2.4f}, [](Canvas& c) {
            c.fill(
                [](Point p) {
                    return sd::ellipse(p, {0, -0.35f}, 1.9f, 0.55f);
                },
                [](Point p) { return mix(hex(0xFFE7A6), hex(0xD9A85A), (-0.1f - p.y) / 0.8f); });
            c.fill(
                [](Point p) {
                    return sd::ellipse(p, {0, -0.15f}, 1.6f, 0.45f);
                },
                [](Point p) { return mix(hex(0x8EE07A), hex(0x3FA84A), (0.3f - p.y) / 0.8f); });
            // Each trunk spans y = -0.1 to 0.8 and its crown starts at 0.53, so the crown, drawn
            // after it, hides the trunk's top.
            for (float x : {-0.7f, 0.5f}) {
                c.fillSolid(
                    [&](Point p) {
                        return sd::box(p, {x, 0.35f}, 0.06f, 0.45f, 0.03f);
                    },
                    hex(0x7A5230));
                c.fill(
                    [&](Point p) {
                        return sd::circle(p, {x, 0.85f}, 0.32f);
                    },
                    [&](Point p) { return mix(hex(0x8EE07A), hex(0x2F8F3A), (1.15f - p.y) / 0.6f); });
            }
        }};
    cat["tree"] = {
        {1.2f, 2}, [](Canvas& c) {
            c.fillSolid([](Point p) { return sd::box(p, {0, -0.55f}, 0.09f, 0.42f, 0.04f); }, hex(0x7A5230));
            auto crown = [](Point p) {
                return sd::uni(sd::circle(p, {0, 0.3f}, 0.45f), sd::uni(sd::circle(p, {-0.28f, 0.0f}, 0.3f),
                                                                        sd::circle(p, {0.28f, 0.02f}, 0.3f)));
            };
            // The box is the exact bounds of the three circles, for example 0.3 + 0.45 = 0.75 at
            // the top, so it must follow any change to the crown.
            glossy(c, crown, Box{-0.58f, -0.3f, 0.58f, 0.75f},
                   Gloss{hex(0x9BEA7E), hex(0x45B84E), hex(0x1F7A2E), hex(0x145222)});
        }};
    cat["bush"] = {{1.4f, 0.8f}, [](Canvas& c) {
                       auto b = [](Point p) {
                           return sd::uni(sd::box(p, {0, -0.2f}, 0.6f, 0.15f, 0.15f),
                                          sd::uni(sd::circle(p, {-0.3f, -0.05f}, 0.25f),
                                                  sd::circle(p, {0.15f, 0.05f}, 0.3f)));
                       };
                       // The tree's colours, with the sparkle switched off. The box below again
                       // matches the shape's bounds: the base gives the sides and bottom, the
                       // larger circle the top at 0.35.
                       Gloss g{hex(0x9BEA7E), hex(0x45B84E), hex(0x1F7A2E), hex(0x145222)};
                       g.sparkle = false;
                       glossy(c, b, Box{-0.6f, -0.35f, 0.6f, 0.35f}, g);
                   }};
}

}  // namespace content::sprites
