#pragma once
// Pixel boxes of quads, shared by the frame builder, the painter and the change finder.
// Platform only: nothing outside platform/ includes it.
#include <algorithm>
#include <cmath>

#include "platform/draw.h"

namespace pf::draw {

inline float edgeLength(const Vec2& a, const Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline bool outside(const Quad& q, const Pass& p) {
    Vec2 lo = q.screenMin(), hi = q.screenMax();
    return hi.x < static_cast<float>(p.x) || hi.y < static_cast<float>(p.y) ||
           lo.x > static_cast<float>(p.x + p.w) || lo.y > static_cast<float>(p.y + p.h);
}

inline bool intersect(const Area& a, const Area& b, Area& out) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = x1 > x0 && y1 > y0 ? Area{x0, y0, x1 - x0, y1 - y0} : Area{x0, y0, 0, 0};
    return out.w > 0;
}

// Pixels a quad can touch: its box, grown for linear filtering and a text's outline, inside
// the screen and its clip (empty when none).
inline Area coverBox(const Quad& q, int W, int H) {
    Vec2 lo = q.screenMin(), hi = q.screenMax();
    float grow = q.kind == Kind::Text ? 0.25f * std::max(hi.y - lo.y, 8.f) : 2.f;
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    Area box{std::max(0, px(std::floor(lo.x - grow))), std::max(0, px(std::floor(lo.y - grow))), 0, 0};
    box.w = std::max(0, std::min(W, px(std::ceil(hi.x + grow))) - box.x);
    box.h = std::max(0, std::min(H, px(std::ceil(hi.y + grow))) - box.y);
    if (box.w > 0 && box.h > 0 && q.clipped) intersect(box, q.clip, box);
    return box;
}

}  // namespace pf::draw
