#pragma once
// The glossy look of the drawing kit: a filled shape with a drop shadow, a dark
// rim, a gradient body, bounce light and a top gloss.
#include <algorithm>

#include "platform/art_canvas.h"

namespace pf::art::kit {

struct Gloss {
    Colour light, base, dark, rim;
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
            [&](Point p) {
                return shape(Point{p.x, p.y + off});
            },
            Colour{0.1f, 0.05f, 0.2f, g.shadow}, 0.05f * ext, grown);
    }
    c.fillSolid(shape, g.rim, 0, grown);
    float rw = g.rimWidth * ext;
    auto body = [&](Point p) { return shape(p) + rw; };
    float top = bb.y1, bot = bb.y0;
    c.fill(
        body,
        [&](Point p) {
            float t = (top - p.y) / std::max(1e-6f, top - bot);
            return t < 0.5f ? mix(g.light, g.base, t * 2)
                            : mix(g.base, mix(g.base, g.dark, 0.55f), (t - 0.5f) * 2);
        },
        0, grown);
    float k = 0.07f * ext;
    c.fillSolid(
        [&](Point p) {
            return sd::inter(body(p), -body(Point{p.x, p.y - k}));
        },
        alpha(lighten(g.base, 0.45f), 0.5f), 0.02f * ext, grown);
    if (g.highlight > 0) {
        Point hc{bb.x0 + 0.42f * w, bb.y1 - 0.27f * h};
        float rx = 0.3f * w, ry = 0.16f * h;
        c.fill([&](Point p) { return sd::inter(sd::ellipse(p, hc, rx, ry), body(p) + 0.03f * ext); },
               [&](Point p) {
                   float t = std::clamp((hc.y + ry - p.y) / (2 * ry), 0.f, 1.f);
                   return Colour{1, 1, 1, g.highlight * (1 - 0.85f * t)};
               },
               0.01f * ext, grown);
    }
    if (g.sparkle) {
        Point s{bb.x0 + 0.27f * w, bb.y1 - 0.25f * h};
        float r = 0.075f * ext;
        auto spark = starPts(4, r, r * 0.28f, 90);
        c.fillSolid([&](Point p) { return sd::polygon(p - s, spark); }, Colour{1, 1, 1, 0.95f}, 0, grown);
    }
}

inline Box boxOf(Placement xf, float half = 0.5f) {
    return {xf.at.x - half * xf.scale, xf.at.y - half * xf.scale, xf.at.x + half * xf.scale,
            xf.at.y + half * xf.scale};
}

}  // namespace pf::art::kit
