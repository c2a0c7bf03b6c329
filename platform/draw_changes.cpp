#include <algorithm>
#include <vector>

#include "platform/backend/sdl/painter.h"
#include "platform/draw.h"
#include "platform/draw_area.h"

namespace pf::draw {

namespace {

bool sameClip(const Quad& u, const Quad& v) {
    return u.clipped == v.clipped && (!u.clipped || (u.clip.x == v.clip.x && u.clip.y == v.clip.y &&
                                                     u.clip.w == v.clip.w && u.clip.h == v.clip.h));
}

bool sameQuad(const Quad& u, const Quad& v) {
    auto sameColor = [](const Color& x, const Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    if (u.kind != v.kind || u.sprite != v.sprite || u.text != v.text || u.rasterSize != v.rasterSize ||
        u.bold != v.bold || u.outline != v.outline || u.align != v.align || u.flipX != v.flipX ||
        u.flipY != v.flipY || u.uvOffset.x != v.uvOffset.x || u.uvOffset.y != v.uvOffset.y ||
        !sameColor(u.color, v.color) || !sameClip(u, v))
        return false;
    for (size_t c = 0; c < 4; ++c)
        if (u.corners[c].x != v.corners[c].x || u.corners[c].y != v.corners[c].y) return false;
    return true;
}

long areaOf(const Area& a) { return static_cast<long>(a.w) * a.h; }

Area unite(const Area& a, const Area& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Boxes that overlap or lie close become one where painting it costs no more than painting
// both (each box painted costs about a renderer tile of pixels more), then the closest ones
// until few are left.
void mergeBoxes(std::vector<Area>& boxes) {
    constexpr long kBoxCost = 64 * 64;
    constexpr size_t kMaxBoxes = 16;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size();) {
                Area u = unite(boxes[i], boxes[j]);
                if (areaOf(u) <= areaOf(boxes[i]) + areaOf(boxes[j]) + kBoxCost) {
                    boxes[i] = u;
                    boxes[j] = boxes.back();
                    boxes.pop_back();
                    merged = true;
                } else {
                    ++j;
                }
            }
    }
    while (boxes.size() > kMaxBoxes) {
        size_t bi = 0, bj = 1;
        long best = -1;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                long grow = areaOf(unite(boxes[i], boxes[j])) - areaOf(boxes[i]) - areaOf(boxes[j]);
                if (best < 0 || grow < best) {
                    best = grow;
                    bi = i;
                    bj = j;
                }
            }
        boxes[bi] = unite(boxes[bi], boxes[bj]);
        boxes[bj] = boxes.back();
        boxes.pop_back();
    }
}

bool samePass(const Pass& p, const Pass& q) {
    return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h && p.clearColor == q.clearColor &&
           p.clear.r == q.clear.r && p.clear.g == q.clear.g && p.clear.b == q.clear.b;
}

}  // namespace

bool changedAreas(const Frame& before, const Frame& now, std::vector<Area>& out, const Painter* painter) {
    out.clear();
    if (before.width != now.width || before.height != now.height || before.passes.size() != now.passes.size())
        return false;
    auto mark = [&](const Quad& q) {
        Area box = painter ? painter->cover(q, now.width, now.height) : coverBox(q, now.width, now.height);
        if (box.w > 0 && box.h > 0) out.push_back(box);
    };
    // The quads of each pass are matched in order, each to an equal one. A pixel that no
    // unmatched quad touches is covered by the same quads in the same order in both lists,
    // so it keeps its colour.
    constexpr size_t kLookAhead = 16;  // quads that came or went between two matched ones
    for (size_t n = 0; n < now.passes.size(); ++n) {
        const Pass &p = before.passes[n], &q = now.passes[n];
        if (!samePass(p, q)) return false;
        const auto &a = p.quads, &b = q.quads;
        size_t i = 0, j = 0;
        auto find = [](const std::vector<Quad>& in, size_t from, const Quad& like) {
            for (size_t k = from; k < in.size() && k < from + kLookAhead; ++k)
                if (sameQuad(in[k], like)) return k;
            return in.size();
        };
        while (i < a.size() && j < b.size()) {
            if (sameQuad(a[i], b[j])) {
                ++i;
                ++j;
                continue;
            }
            size_t inB = find(b, j + 1, a[i]), inA = find(a, i + 1, b[j]);
            if (inB < b.size() && (inA == a.size() || inB - j <= inA - i)) {
                while (j < inB) mark(b[j++]);  // came
            } else if (inA < a.size()) {
                while (i < inA) mark(a[i++]);  // went
            } else {
                mark(a[i++]);  // changed
                mark(b[j++]);
            }
        }
        while (i < a.size()) mark(a[i++]);
        while (j < b.size()) mark(b[j++]);
    }
    mergeBoxes(out);
    return true;
}

bool sameLook(const Frame& a, const Frame& b) {
    if (a.width != b.width || a.height != b.height || a.passes.size() != b.passes.size()) return false;
    for (size_t i = 0; i < a.passes.size(); ++i) {
        const Pass &p = a.passes[i], &q = b.passes[i];
        if (!samePass(p, q) || p.clear.a != q.clear.a || p.quads.size() != q.quads.size()) return false;
        for (size_t k = 0; k < p.quads.size(); ++k)
            if (!sameQuad(p.quads[k], q.quads[k])) return false;
    }
    return true;
}

}  // namespace pf::draw
