// Effects: particles, glows, flashes, beams and confetti.
#include "content/sprites/catalog.h"
#include "content/sprites/looks.h"

namespace content::sprites {
using namespace pf::art::kit;

// Registers the effect sprites, each as a size and a function that paints it when given a canvas.
// Apart from the confetti they are white or nearly white, and most get their form from alpha that
// falls away from the centre or axis. In those the shape only sets the outer limit, and its radius
// or half width appears again in the colour function, so the two have to be changed together. The
// sprites are independent of one another and can be registered in any order.
void addEffects(Catalog& cat) {
    cat["particle"] = {{0.3f, 0.3f}, [](Canvas& c) {
                           c.fill(
                               [](Point p) {
                                   return sd::circle(p, {0, 0}, 0.15f);
                               },
                               [](Point p) {
                                   float t = len(p) / 0.15f;
                                   // The exponent makes the fade faster than linear near the
                                   // middle: halfway out, alpha is 0.5 to the power 1.5, about
                                   // 0.35.
                                   return Colour{1, 1, 1, std::pow(1 - t, 1.5f)};
                               });
                       }};
    cat["spark"] = {{0.5f, 0.5f}, [](Canvas& c) {
                        c.fill(
                            [](Point p) {
                                return sd::circle(p, {0, 0}, 0.25f);
                            },
                            [](Point p) {
                                return Colour{1, 1, 1, 0.45f * (1 - len(p) / 0.25f)};
                            });
                        auto s = starPts(4, 0.25f, 0.045f, 90);
                        // The star is laid over the halo at full alpha, so its points stay sharp
                        // out to the radius where the halo has vanished.
                        c.fillSolid([&](Point p) { return sd::polygon(p, s); }, Colour{1, 1, 1, 1});
                    }};
    cat["glow"] = {{2, 2}, [](Canvas& c) {
                       c.fill(
                           [](Point p) {
                               return sd::circle(p, {0, 0}, 1);
                           },
                           [](Point p) {
                               float t = len(p);
                               // The circle has radius 1, so the distance needs no division.
                               // Squaring gives an alpha of 0.25 halfway out and a flat,
                               // unnoticeable end at the rim.
                               return Colour{1, 1, 1, (1 - t) * (1 - t)};
                           });
                   }};
    cat["ring"] = {
        {1, 1}, [](Canvas& c) {
            // The band covers radii 0.37 to 0.47, which leaves 0.03 of the half size for the
            // softened edge.
            c.fillSolid([](Point p) { return sd::ring(p, {0, 0}, 0.42f, 0.05f); }, Colour{1, 1, 1, 1}, 0.02f);
        }};
    cat["flash"] = {{1, 1}, [](Canvas& c) {
                        c.fill(
                            [](Point p) {
                                return sd::circle(p, {0, 0}, 0.5f);
                            },
                            [](Point p) {
                                float t = len(p) / 0.5f;
                                // The value exceeds 1 near the middle and is clamped, which gives
                                // a fully opaque core out to t = 0.286, a radius of about 0.14,
                                // before the fade to 0 at the rim.
                                return Colour{1, 1, 0.95f, std::clamp(1.4f - 1.4f * t, 0.f, 1.f)};
                            });
                    }};
    cat["smoke"] = {{1, 1}, [](Canvas& c) {
                        auto puff = [](Point p) {
                            return sd::uni(sd::circle(p, {-0.12f, -0.05f}, 0.22f),
                                           sd::uni(sd::circle(p, {0.12f, -0.02f}, 0.2f),
                                                   sd::circle(p, {0, 0.12f}, 0.22f)));
                        };
                        c.fill(
                            puff,
                            [](Point p) {
                                // Alpha is 0.75 at y = 0.3 and drops to about 0.58 at the lowest
                                // point, y = -0.27, so the puff thins out downwards.
                                return Colour{0.95f, 0.95f, 1, 0.75f - 0.3f * (0.3f - p.y)};
                            },
                            0.08f);
                    }};
    cat["ray_burst"] = {{6, 6}, [](Canvas& c) {
                            c.fill([](Point p) { return len(p) - 3; },
                                   [](Point p) {
                                       // Seven full sine waves around the circle make seven rays.
                                       // The factor must stay a whole number: atan2 jumps from pi
                                       // to -pi on the negative x axis, and only then does the
                                       // sine have the same value on both sides of the jump.
                                       float a = std::atan2(p.y, p.x) * 7;
                                       // The band is 0 where the sine is below -0.6 and full where
                                       // it is above 0, so the rays are wider than the gaps.
                                       float band = smooth(0.2f, 0.5f, 0.5f + 0.5f * std::sin(a));
                                       // The fade is linear to 0 at radius 3; in the middle of a
                                       // ray alpha is 0.38 at the centre and 0.19 at radius 1.5.
                                       float fade = 1 - std::clamp(len(p) / 3, 0.f, 1.f);
                                       return Colour{1, 1, 0.85f, 0.38f * band * fade};
                                   });
                        }};
    cat["beam_h"] = {{8, 0.6f}, [](Canvas& c) {
                         c.fill(
                             [](Point p) {
                                 return sd::box(p, {0, 0}, 4, 0.3f);
                             },
                             [](Point p) {
                                 // v fades across the beam, from 1 on the axis to 0 at the long
                                 // edges. u fades along it, staying at 1 up to 3 units from the
                                 // centre and falling to 0 at the ends.
                                 float v = 1 - std::fabs(p.y) / 0.3f,
                                       u = 1 - smooth(3.0f, 4.0f, std::fabs(p.x));
                                 return Colour{1, 1, 0.9f + 0.1f * v, std::pow(v, 1.5f) * u};
                             });
                     }};
    cat["beam_v"] = {{0.6f, 8}, [](Canvas& c) {
                         c.fill(
                             [](Point p) {
                                 return sd::box(p, {0, 0}, 0.3f, 4);
                             },
                             [](Point p) {
                                 // The same beam with the roles of x and y exchanged; keep both in
                                 // step.
                                 float v = 1 - std::fabs(p.x) / 0.3f,
                                       u = 1 - smooth(3.0f, 4.0f, std::fabs(p.y));
                                 return Colour{1, 1, 0.9f + 0.1f * v, std::pow(v, 1.5f) * u};
                             });
                     }};
    for (int i = 0; i < 6; ++i)
        cat["confetti_" + std::to_string(i)] = {
            {0.24f, 0.14f}, [i](Canvas& c) {
                // i is captured by value because the function runs after the loop has ended.
                const PieceColor& pc = pieceColor(i);
                c.fill(
                    [](Point p) {
                        return sd::box(p, {0, 0}, 0.11f, 0.06f, 0.015f);
                    },
                    [&](Point p) { return mix(pc.light, pc.base, 0.5f - p.y * 6); });
            }};
}

}  // namespace content::sprites
