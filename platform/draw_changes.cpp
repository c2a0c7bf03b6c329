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
    // Each box with where it lies in the new list: only quads kept from `before` at or after
    // that place (pass, quad) can hide it.
    struct Mark {
        Area box;
        size_t pass, from;
    };
    std::vector<Mark> marks;
    std::vector<std::vector<bool>> kept(now.passes.size());
    size_t n = 0, j = 0;
    auto mark = [&](const Quad& q, size_t from) {
        Area box = painter ? painter->cover(q, now.width, now.height) : coverBox(q, now.width, now.height);
        if (box.w > 0 && box.h > 0) marks.push_back({box, n, from});
    };
    // The quads of each pass are matched in order, each to an equal one. A pixel that no
    // unmatched quad touches is covered by the same quads in the same order in both lists,
    // so it keeps its colour.
    constexpr size_t kLookAhead = 16;  // quads that came or went between two matched ones
    for (n = 0; n < now.passes.size(); ++n) {
        const Pass &p = before.passes[n], &q = now.passes[n];
        if (!samePass(p, q)) return false;
        const auto &a = p.quads, &b = q.quads;
        kept[n].assign(b.size(), false);
        size_t i = 0;
        j = 0;
        auto find = [](const std::vector<Quad>& in, size_t from, const Quad& like) {
            for (size_t k = from; k < in.size() && k < from + kLookAhead; ++k)
                if (sameQuad(in[k], like)) return k;
            return in.size();
        };
        while (i < a.size() && j < b.size()) {
            if (sameQuad(a[i], b[j])) {
                kept[n][j] = true;
                ++i;
                ++j;
                continue;
            }
            size_t inB = find(b, j + 1, a[i]), inA = find(a, i + 1, b[j]);
            if (inB < b.size() && (inA == a.size() || inB - j <= inA - i)) {
                while (j < inB) {  // came
                    mark(b[j], j + 1);
                    ++j;
                }
            } else if (inA < a.size()) {
                while (i < inA) mark(a[i++], j);  // went
            } else {
                mark(a[i++], j);  // changed
                mark(b[j], j + 1);
                ++j;
            }
        }
        while (i < a.size()) mark(a[i++], b.size());
        for (; j < b.size(); ++j) mark(b[j], j + 1);
    }
    // A pixel under a kept quad that sets it whatever lies under it keeps its colour however
    // the quads before it changed: the parts of a box under such a quad are left out.
    std::vector<std::pair<Area, std::pair<size_t, size_t>>> hiding;  // with its place
    if (painter && !marks.empty()) {
        for (size_t pn = 0; pn < now.passes.size(); ++pn) {
            const Pass& p = now.passes[pn];
            Area vp{p.x, p.y, p.w, p.h};
            for (size_t k = 0; k < p.quads.size(); ++k) {
                if (!kept[pn][k]) continue;
                Area s = painter->solid(p.quads[k]);
                if (s.w > 0 && intersect(s, vp, s)) hiding.push_back({s, {pn, k}});
            }
        }
    }
    for (const Mark& m : marks) {
        std::vector<Area> parts{m.box}, next;
        for (const auto& [s, at] : hiding) {
            if (at.first < m.pass || (at.first == m.pass && at.second < m.from)) continue;
            next.clear();
            for (const Area& b : parts) {
                Area in;
                if (!intersect(b, s, in)) {
                    next.push_back(b);
                    continue;
                }
                // What is left of b around in: above, below, left, right.
                if (in.y > b.y) next.push_back({b.x, b.y, b.w, in.y - b.y});
                if (in.y + in.h < b.y + b.h) next.push_back({b.x, in.y + in.h, b.w, b.y + b.h - in.y - in.h});
                if (in.x > b.x) next.push_back({b.x, in.y, in.x - b.x, in.h});
                if (in.x + in.w < b.x + b.w)
                    next.push_back({in.x + in.w, in.y, b.x + b.w - in.x - in.w, in.h});
            }
            parts.swap(next);
            if (parts.empty()) break;
        }
        out.insert(out.end(), parts.begin(), parts.end());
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
