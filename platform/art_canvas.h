/*
 * Turns geometric shapes into pixels. A shape is a function giving a signed distance in world
 * units; Canvas::fill samples it at pixel centres, changes the distance to a coverage, asks a
 * paint function for the colour and has blend() lay it over what is already there. Results gather
 * in one premultiplied float buffer, so the order of calls is the stacking order, and toImage()
 * converts the buffer to straight 8-bit pixels. A shape worked out in scaled local units must
 * multiply its distance back to world units, because edge width and block skipping are both
 * measured in them.
 */
#pragma once
// Drawing kit of the procedural sprite library: a float canvas in world units
// (origin at the sprite's centre, y up), signed-distance shapes with one-pixel
// antialiasing, paints and colour helpers. Sprite recipes draw with it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/text.h"

namespace pf::art::kit {

// A point in the sprite's world units.
struct Point {
    float x = 0, y = 0;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
};
inline float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline float len(Point a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline Point rot(Point a, float deg) {
    float r = deg * 3.14159265f / 180.f, c = std::cos(r), s = std::sin(r);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
constexpr float kPi = 3.14159265f;

// A straight (not premultiplied) RGBA colour, each part 0..1.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
};
// Reads v as 0xRRGGBB and ignores higher bits, so opacity comes from the second argument. 0xFF8E1E
// gives 1, 142/255 and 30/255.
inline Colour hex(unsigned v, float a = 1) {
    return {static_cast<float>((v >> 16) & 255) / 255.f, static_cast<float>((v >> 8) & 255) / 255.f,
            static_cast<float>(v & 255) / 255.f, a};
}
inline Colour mix(Colour a, Colour b, float t) {
    // The clamp lets gradient paints pass positions beyond their ends: a t of -0.2 gives plain a
    // instead of an extrapolated colour.
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Colour lighten(Colour c, float t) { return mix(c, Colour{1, 1, 1, c.a}, t); }
inline Colour darken(Colour c, float t) { return mix(c, Colour{0, 0, 0, c.a}, t); }
inline Colour alpha(Colour c, float a) { return {c.r, c.g, c.b, c.a * a}; }
inline Colour grey(Colour c) {
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l, l, l, c.a};
}
inline float smooth(float e0, float e1, float x) {
    // e0 and e1 must differ, since their difference is the divisor.
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Placement of a drawing inside a sprite: local point = (p - at) / s, rotated back by deg.
struct Placement {
    Point at{0, 0};
    float scale = 1;
    float deg = 0;
    Point local(Point p) const {
        // Undoes the placement in reverse order: shift, scale, then rotation. scale must not be
        // zero. The returned point is in local units, so a distance measured from it has to be
        // multiplied by scale.
        Point q = (p - at) * (1.f / scale);
        return deg != 0 ? rot(q, -deg) : q;
    }
    Placement then(Placement inner) const {  // inner placement expressed in this one
        return {at + rot(inner.at, deg) * scale, scale * inner.scale, deg + inner.deg};
    }
};

// Signed distances (negative inside).
namespace sd {
inline float circle(Point p, Point c, float r) { return len(p - c) - r; }
inline float box(Point p, Point c, float hw, float hh, float r = 0) {
    // Adding r here and subtracting it at the end rounds the corners without growing the box: hw
    // and hh remain the outer half sizes. With r equal to hh the short sides become half circles.
    float qx = std::fabs(p.x - c.x) - hw + r, qy = std::fabs(p.y - c.y) - hh + r;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}
inline float ellipse(Point p, Point c, float rx, float ry) {
    Point q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    float k = len(q);
    // Scaling by the shorter radius gives at most the true distance outside the ellipse, which
    // block skipping in fill() relies on. Along the longer axis the value grows more slowly than
    // the real distance.
    return (k - 1) * std::min(rx, ry);
}
inline float segment(Point p, Point a, Point b, float r) {
    Point pa = p - a, ba = b - a;
    // The lower bound on the divisor covers a == b, where the segment becomes a disc of radius r.
    float h = std::clamp(dot(pa, ba) / std::max(1e-9f, dot(ba, ba)), 0.f, 1.f);
    return len(pa - ba * h) - r;
}
inline float ring(Point p, Point c, float r, float halfWidth) {
    return std::fabs(len(p - c) - r) - halfWidth;
}
// Exact distance to a closed polygon.
inline float polygon(Point p, const std::vector<Point>& v) {
    // Needs at least one vertex. The sign flips each time an edge crosses the level of p on one
    // side, so an odd number of crossings means inside and the winding direction of the outline is
    // irrelevant.
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Point e = v[j] - v[i], w = p - v[i];
        Point b = w - e * std::clamp(dot(w, e) / std::max(1e-12f, dot(e, e)), 0.f, 1.f);
        d = std::min(d, dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
inline float polyline(Point p, const std::vector<Point>& v, float r) {
    float d = 1e9f;
    for (size_t i = 1; i < v.size(); ++i) d = std::min(d, segment(p, v[i - 1], v[i], r));
    return d;
}
inline float uni(float a, float b) { return std::min(a, b); }
inline float inter(float a, float b) { return std::max(a, b); }
inline float sub(float a, float b) { return std::max(a, -b); }
inline float smin(float a, float b, float k) {
    // k is the width of the blend zone. Where a == b, h is 0.5 and the result lies k/4 below both,
    // which fills the crease; once they differ by k or more this is plain min.
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.f, 1.f);
    return b + (a - b) * h - k * h * (1 - h);
}
}  // namespace sd

// Regular polygon and star outlines.
inline std::vector<Point> ngon(int n, float r, float startDeg = 90) {
    std::vector<Point> v;
    for (int i = 0; i < n; ++i) {
        float a = (startDeg + 360.f * static_cast<float>(i) / static_cast<float>(n)) * kPi / 180.f;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}
inline std::vector<Point> starPts(int n, float ro, float ri, float startDeg = 90) {
    std::vector<Point> v;
    for (int i = 0; i < 2 * n; ++i) {
        float a = (startDeg + 180.f * static_cast<float>(i) / static_cast<float>(n)) * kPi / 180.f;
        float r = (i % 2) ? ri : ro;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}
inline std::vector<Point> heartPts(float size) {
    std::vector<Point> v;
    for (int i = 0; i < 72; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / 72.f;
        float x = 16 * std::pow(std::sin(t), 3.f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The 2.5 centres the curve vertically: the lower tip at t = pi has y = -17, giving -14.5
        // / 17, about -0.85 of size, and the lobes reach about as far up.
        v.push_back({x / 17.f * size, (y + 2.5f) / 17.f * size});
    }
    return v;
}

struct Box {
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};

class Canvas {
  public:
    Canvas(Vec2 worldSize, float ppu)
        : w_(std::max(1, static_cast<int>(std::lround(worldSize.x * ppu)))),
          h_(std::max(1, static_cast<int>(std::lround(worldSize.y * ppu)))),
          ppu_(ppu),
          hw_(worldSize.x / 2),
          hh_(worldSize.y / 2),
          buf_(static_cast<size_t>(w_) * h_ * 4, 0.f) {}

    int width() const { return w_; }
    int height() const { return h_; }
    float pixel() const { return 1.f / ppu_; }
    float halfW() const { return hw_; }
    float halfH() const { return hh_; }

    // Fills where sdf < 0 with paint(p); feather softens the edge (world units).
    // Works in 8 x 8 blocks and skips a block whose centre lies farther outside
    // than the block's half diagonal (the distances are true distances or underestimates).
    template <class Sdf, class Paint>
    void fill(Sdf sdf, Paint paint, float feather = 0, Box bb = {}) {
        // Half the edge width lies on each side of the outline: coverage is 1 at d = -edge/2, 0.5
        // at d = 0 and 0 at d = edge/2. The block reach below includes that outer half.
        float edge = pixel() + feather;
        int i0, i1, j0, j1;
        range(bb, edge, i0, i1, j0, j1);
        constexpr int kB = 8;
        float reach = (static_cast<float>(kB) * 0.7072f) / ppu_ + edge * 0.5f;
        for (int bj = j0; bj < j1; bj += kB) {
            int bj1 = std::min(j1, bj + kB);
            for (int bi = i0; bi < i1; bi += kB) {
                int bi1 = std::min(i1, bi + kB);
                Point mid{(static_cast<float>(bi + bi1) * 0.5f) / ppu_ - hw_,
                          hh_ - (static_cast<float>(bj + bj1) * 0.5f) / ppu_};
                if (sdf(mid) > reach) continue;
                for (int j = bj; j < bj1; ++j) {
                    float y = hh_ - (static_cast<float>(j) + 0.5f) / ppu_;
                    for (int i = bi; i < bi1; ++i) {
                        Point p{(static_cast<float>(i) + 0.5f) / ppu_ - hw_, y};
                        float d = sdf(p);
                        float cov = std::clamp(0.5f - d / edge, 0.f, 1.f);
                        if (cov <= 0) continue;
                        blend(i, j, paint(p), cov);
                    }
                }
            }
        }
    }
    template <class Sdf>
    void fillSolid(Sdf sdf, Colour c, float feather = 0, Box bb = {}) {
        fill(
            sdf, [c](Point) { return c; }, feather, bb);
    }

    // Blends an RGBA image (text) centred at `at`, `height` world units high; paint
    // colours the white parts, dark parts stay as drawn.
    template <class Paint>
    void stampText(const Image& img, Point at, float height, Paint paint) {
        // Image rows run downwards, so v is measured from the top of the box. The 0.5 offsets put
        // whole values of u and v on image pixel centres, as sample() expects.
        if (img.empty()) return;
        float scale = height / static_cast<float>(img.h);  // world units per image pixel
        float wWorld = static_cast<float>(img.w) * scale;
        Box bb{at.x - wWorld / 2, at.y - height / 2, at.x + wWorld / 2, at.y + height / 2};
        int i0, i1, j0, j1;
        range(bb, 0, i0, i1, j0, j1);
        for (int j = j0; j < j1; ++j) {
            float y = hh_ - (static_cast<float>(j) + 0.5f) / ppu_;
            for (int i = i0; i < i1; ++i) {
                float x = (static_cast<float>(i) + 0.5f) / ppu_ - hw_;
                float u = (x - bb.x0) / scale - 0.5f, v = (bb.y1 - y) / scale - 0.5f;
                Colour s = sample(img, u, v);
                if (s.a <= 0) continue;
                float l = (s.r + s.g + s.b) / 3;
                Colour pc = paint(Point{x, y});
                Colour outc = mix(Colour{s.r, s.g, s.b, 1}, Colour{pc.r * l, pc.g * l, pc.b * l, 1}, l);
                blend(i, j, Colour{outc.r, outc.g, outc.b, pc.a}, s.a);
            }
        }
    }

    // Multiplies every pixel's colour (tints derived looks).
    template <class Fn>
    void mapColors(Fn fn) {
        for (size_t k = 0; k < buf_.size(); k += 4) {
            // The buffer is premultiplied, so the colour is divided by alpha before fn sees it and
            // multiplied by the returned alpha afterwards. Fully transparent pixels are left out,
            // which also avoids dividing by zero.
            float a = buf_[k + 3];
            if (a <= 0) continue;
            Colour c = fn(Colour{buf_[k] / a, buf_[k + 1] / a, buf_[k + 2] / a, a});
            buf_[k] = c.r * c.a;
            buf_[k + 1] = c.g * c.a;
            buf_[k + 2] = c.b * c.a;
            buf_[k + 3] = c.a;
        }
    }

    Image toImage() const {
        Image img;
        img.w = w_;
        img.h = h_;
        img.px.resize(buf_.size());
        for (size_t k = 0; k < buf_.size(); k += 4) {
            float a = std::clamp(buf_[k + 3], 0.f, 1.f);
            for (int c = 0; c < 3; ++c) {
                float v = a > 0 ? buf_[k + c] / a : 0;
                img.px[k + c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
            }
            img.px[k + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
        return img;
    }

  private:
    void range(Box bb, float margin, int& i0, int& i1, int& j0, int& j1) const {
        // Clamps while still in float, because the default box edges of 1e9 times ppu_ would not
        // fit in an int. The ranges are half open, and the top edge y1 yields the first row.
        auto clampTo = [](float v, int hi) {
            return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(hi)));
        };
        i0 = clampTo(std::floor((bb.x0 - margin + hw_) * ppu_), w_);
        i1 = clampTo(std::ceil((bb.x1 + margin + hw_) * ppu_), w_);
        j0 = clampTo(std::floor((hh_ - bb.y1 - margin) * ppu_), h_);
        j1 = clampTo(std::ceil((hh_ - bb.y0 + margin) * ppu_), h_);
    }
    void blend(int i, int j, Colour c, float cov) {
        // Source-over with a straight input colour and a premultiplied target. The index is not
        // checked, so i and j must come from range().
        float a = std::clamp(c.a * cov, 0.f, 1.f);
        if (a <= 0) return;
        float* d = &buf_[(static_cast<size_t>(j) * w_ + i) * 4];
        d[0] = c.r * a + d[0] * (1 - a);
        d[1] = c.g * a + d[1] * (1 - a);
        d[2] = c.b * a + d[2] * (1 - a);
        d[3] = a + d[3] * (1 - a);
    }
    static Colour sample(const Image& img, float u, float v) {
        int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
        Colour acc{0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            int x = x0 + (k & 1), y = y0 + (k >> 1);
            float wgt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
            if (x < 0 || y < 0 || x >= img.w || y >= img.h || wgt <= 0) continue;
            const std::uint8_t* s = &img.px[(static_cast<size_t>(y) * img.w + x) * 4];
            // Weights colour by alpha, so transparent neighbours do not bleed into the edge; the
            // division below makes it straight again. Neighbours outside the image add nothing and
            // the border fades out.
            float a = s[3] / 255.f;
            acc.r += s[0] / 255.f * a * wgt;
            acc.g += s[1] / 255.f * a * wgt;
            acc.b += s[2] / 255.f * a * wgt;
            acc.a += a * wgt;
        }
        if (acc.a > 0) {
            acc.r /= acc.a;
            acc.g /= acc.a;
            acc.b /= acc.a;
        }
        return acc;
    }

    // buf_ is sized from w_ and h_, so these must stay declared before it: members are initialised
    // in declaration order.
    int w_, h_;
    float ppu_, hw_, hh_;
    std::vector<float> buf_;  // premultiplied RGBA
};

}  // namespace pf::art::kit
