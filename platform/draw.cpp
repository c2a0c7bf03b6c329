/*
 * Turns the current world into a Frame: one Pass per camera, each holding quads in screen pixels,
 * sorted back to front. build gathers the active renderers and clip rectangles once, then for each
 * camera maps them to pixels through a CamXf, attaches clip areas, drops quads outside the
 * viewport and sorts the rest. World space and viewports have y pointing up while quads have y
 * pointing down, so the flip happens in CamXf and again where build computes a pass's y. The Frame
 * queries read only the finished list, so they answer for the moment it was built.
 */
#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/draw_area.h"
#include "platform/text.h"

namespace pf::draw {
namespace {

// World to screen of one camera (orthographic, not rotated).
struct CamXf {
    // kx and ky are pixels per world unit; ox and oy are where the world origin lands in pixels
    // counted from the bottom-left. The call operator then subtracts y from height to get a
    // top-left origin.
    float kx = 1, ky = 1, ox = 0, oy = 0;
    int height = 0;
    Vec2 operator()(const Vec3& w) const {
        return {w.x * kx + ox, static_cast<float>(height) - (w.y * ky + oy)};
    }
};

// The visible world height is twice orthographicSize, and the width follows from the viewport's
// aspect ratio, so pixels stay square. Example: a 500x1000 screen, full viewport, size 5 and
// camera x 2 give a view 5 by 10 units, kx = ky = 100 and ox = 250 - 200 = 50, so world x 2 lands
// at pixel 250, the centre. The lower bounds on the divisors keep a zero size or an empty viewport
// from dividing by zero.
CamXf camXf(const Camera& cam, int W, int H) {
    float vw = cam.viewport.w * static_cast<float>(W), vh = cam.viewport.h * static_cast<float>(H);
    float viewH = 2 * cam.orthographicSize;
    float viewW = viewH * (vh > 0 ? vw / vh : 1);
    Vec3 p = cam.transform().position();
    CamXf x;
    x.kx = vw / std::max(1e-6f, viewW);
    x.ky = vh / std::max(1e-6f, viewH);
    x.ox = cam.viewport.x * static_cast<float>(W) + vw * 0.5f - p.x * x.kx;
    x.oy = cam.viewport.y * static_cast<float>(H) + vh * 0.5f - p.y * x.ky;
    x.height = H;
    return x;
}

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Font pixel sizes used for rasters: a scale tween moves through a handful of
// sizes instead of making a new raster every frame.
int quantizeFontSize(float px) {
    // Must stay ascending, because the first size that reaches 97% of the request wins. A request
    // of 20.5 needs 19.9 and gets 20; 21 needs 20.4 and gets 23. Requests too large for the table
    // get 280.
    static const int sizes[] = {6,  8,  10, 12, 14, 16, 18,  20,  23,  26,  30,  34,  39,  44,
                                50, 57, 65, 74, 84, 96, 110, 125, 142, 162, 185, 210, 240, 280};
    for (int s : sizes)
        if (static_cast<float>(s) >= px * 0.97f) return s;
    return 280;
}

// Fills the corners in the order bottom-left, bottom-right, top-right, top-left of the local box.
// The text branch of build relies on this when it measures corner 0 to corner 3 as the height.
void localBox(const Transform& t, float x0, float y0, float x1, float y1, const CamXf& cx, Quad& q) {
    const Mat4& m = t.localToWorld();
    q.corners[0] = cx(m.transformPoint({x0, y0, 0}));
    q.corners[1] = cx(m.transformPoint({x1, y0, 0}));
    q.corners[2] = cx(m.transformPoint({x1, y1, 0}));
    q.corners[3] = cx(m.transformPoint({x0, y1, 0}));
}

// A clip box on one camera's screen: whole pixels around its corners.
struct ScreenClip {
    const GameObject* owner = nullptr;
    Area area;
};
// Takes the upright box around the four transformed corners, so a rotated clip rectangle clips to
// its bounding box and not to its slanted edges.
ScreenClip screenClip(const ClipRect& c, const CamXf& cx) {
    const Rect& a = c.area;
    const Mat4& m = c.transform().localToWorld();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 p : {Vec2{a.x, a.y}, Vec2{a.x + a.w, a.y}, Vec2{a.x + a.w, a.y + a.h}, Vec2{a.x, a.y + a.h}}) {
        Vec2 s = cx(m.transformPoint({p.x, p.y, 0}));
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    // The clamp comes before the cast because converting a float that does not fit in an int is
    // undefined.
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    int x0 = px(std::floor(lo.x)), y0 = px(std::floor(lo.y));
    return {&c.gameObject(),
            Area{x0, y0, std::max(0, px(std::ceil(hi.x)) - x0), std::max(0, px(std::ceil(hi.y)) - y0)}};
}

// The clip of a renderer: every clip box on its object and up its tree, intersected.
void clipFor(const Renderer& r, const std::vector<ScreenClip>& clips, Quad& q) {
    // Starts at the renderer's own object and climbs to the root. The first match sets the clip
    // and later ones can only shrink it; when two do not overlap the result has zero size but
    // clipped stays true, so nothing shows.
    for (const Transform* t = &r.transform(); t; t = t->parent())
        for (const ScreenClip& c : clips) {
            if (c.owner != &t->gameObject()) continue;
            if (!q.clipped) {
                q.clipped = true;
                q.clip = c.area;
            } else {
                intersect(q.clip, c.area, q.clip);
            }
        }
}

// The right and bottom edges are exclusive, so a clip of zero width or height contains no point.
bool insideClip(const Quad& q, Vec2 pt) {
    return !q.clipped ||
           (pt.x >= static_cast<float>(q.clip.x) && pt.y >= static_cast<float>(q.clip.y) &&
            pt.x < static_cast<float>(q.clip.x + q.clip.w) && pt.y < static_cast<float>(q.clip.y + q.clip.h));
}

}  // namespace

Vec2 Quad::screenMin() const {
    Vec2 r = corners[0];
    for (const auto& c : corners) r = {std::min(r.x, c.x), std::min(r.y, c.y)};
    return r;
}
Vec2 Quad::screenMax() const {
    Vec2 r = corners[0];
    for (const auto& c : corners) r = {std::max(r.x, c.x), std::max(r.y, c.y)};
    return r;
}

// Later passes and later quads overwrite earlier matches, which leaves the one drawn last. The
// pointer refers into this frame's own vectors and dies with them.
const Quad* Frame::find(std::string_view object) const {
    const Quad* found = nullptr;
    for (const auto& p : passes)
        for (const auto& q : p.quads)
            if (q.object == object) found = &q;
    return found;
}

// Walks passes and quads backwards, since the last drawn is on top. A name can appear more than
// once, for example when several particles of one emitter or two cameras cover the point.
std::vector<std::string> Frame::objectsAt(Vec2 s) const {
    Vec2 pt{s.x, static_cast<float>(height) - s.y};
    std::vector<std::string> out;
    for (auto pit = passes.rbegin(); pit != passes.rend(); ++pit) {
        if (pt.x < static_cast<float>(pit->x) || pt.y < static_cast<float>(pit->y) ||
            pt.x > static_cast<float>(pit->x + pit->w) || pt.y > static_cast<float>(pit->y + pit->h))
            continue;
        for (auto it = pit->quads.rbegin(); it != pit->quads.rend(); ++it) {
            if (!insideClip(*it, pt)) continue;
            // Inside the convex quad: same side of every edge.
            int sign = 0;
            bool in = true;
            for (int i = 0; i < 4 && in; ++i) {
                Vec2 a = it->corners[static_cast<size_t>(i)],
                     b = it->corners[static_cast<size_t>((i + 1) % 4)];
                // The cross product's sign tells which side of the edge the point is on. Requiring
                // equal signs, not a particular one, makes this work for quads mirrored by a
                // negative scale too; zero means on the edge's line and rules nothing out.
                float cr = (b.x - a.x) * (pt.y - a.y) - (b.y - a.y) * (pt.x - a.x);
                int sg = cr > 0 ? 1 : (cr < 0 ? -1 : 0);
                if (sg != 0) {
                    if (sign == 0)
                        sign = sg;
                    else if (sg != sign)
                        in = false;
                }
            }
            if (in) out.push_back(it->object);
        }
    }
    return out;
}

int Frame::quadCount() const {
    int n = 0;
    for (const auto& p : passes) n += static_cast<int>(p.quads.size());
    return n;
}

Frame build(int W, int H) {
    Frame f;
    f.width = W;
    f.height = H;
    auto cams = Camera::all();
    if (cams.empty()) return f;
    // What each renderer is and whether it draws at all, worked out once for every camera.
    struct Drawn {
        const Renderer* r;
        const SpriteRenderer* s;
        const TextLabel* t;
        const ParticleEmitter* e;
        int layer, seq;
    };
    std::vector<Drawn> drawn;
    int seq = 0;
    for (Component* c : detail::activeListed(Renderer::kListedAs)) {
        // Counted before the filters, so seq is the position in the listing whether or not earlier
        // renderers draw.
        ++seq;
        if (!c->isAlive() || !c->isActiveAndEnabled()) continue;
        const auto* r = static_cast<const Renderer*>(c);
        Drawn d{r, dynamic_cast<const SpriteRenderer*>(r), nullptr, nullptr, r->gameObject().layer(), seq};
        if (d.s) {
            if (d.s->sprite.empty()) continue;
        } else if ((d.t = dynamic_cast<const TextLabel*>(r))) {
            if (d.t->text.empty() || d.t->color.a <= 0) continue;
        } else if (!(d.e = dynamic_cast<const ParticleEmitter*>(r))) {
            continue;
        }
        // Holds raw pointers, so the list is good only during this call, while the components stay
        // put.
        drawn.push_back(d);
    }
    std::vector<const ClipRect*> clipRects;
    for (Component* c : detail::activeListed(ClipRect::kListedAs))
        if (c->isAlive() && c->isActiveAndEnabled()) clipRects.push_back(static_cast<const ClipRect*>(c));
    std::vector<ScreenClip> clips;
    for (auto& camRef : cams) {
        const Camera& cam = *camRef;
        Pass pass;
        pass.camera = cam.gameObject().name();
        pass.depth = cam.depth;
        pass.x = static_cast<int>(std::lround(cam.viewport.x * static_cast<float>(W)));
        pass.w = static_cast<int>(std::lround(cam.viewport.w * static_cast<float>(W)));
        pass.h = static_cast<int>(std::lround(cam.viewport.h * static_cast<float>(H)));
        // Example: H 1000 with a viewport at y 0 and height 0.25 gives h 250 and y 750, the bottom
        // quarter in top-left coordinates.
        pass.y = H - static_cast<int>(std::lround(cam.viewport.y * static_cast<float>(H))) - pass.h;
        pass.clear = cam.backgroundColor;
        pass.clearColor = cam.clearColor;
        CamXf cx = camXf(cam, W, H);
        clips.clear();
        // Recomputed per camera, because the same clip rectangle lands on different pixels in each
        // view.
        for (const ClipRect* c : clipRects) clips.push_back(screenClip(*c, cx));
        for (const Drawn& d : drawn) {
            if (!cam.seesLayer(d.layer)) continue;
            const Renderer& r = *d.r;
            Quad q;
            q.sortingLayer = r.sortingLayer;
            q.sortingOrder = r.sortingOrder;
            q.seq = d.seq;
            q.z = r.transform().position().z;
            // Done before the branches so that particles, which copy this quad, inherit the clip.
            if (!clips.empty()) clipFor(r, clips, q);
            if (const SpriteRenderer* s = d.s) {
                q.color = times(s->color, s->materialColor);
                if (q.color.a <= 0) continue;
                Vec2 size = s->size();
                localBox(s->transform(), -size.x / 2, -size.y / 2, size.x / 2, size.y / 2, cx, q);
                // Tests the viewport only, not the clip, so a quad that is clipped away entirely
                // still stays in the list.
                if (outside(q, pass)) continue;
                q.kind = Kind::Sprite;
                q.object = r.gameObject().name();
                q.sprite = s->sprite;
                q.flipX = s->flipX;
                q.flipY = s->flipY;
                q.uvOffset = s->textureOffset;
                pass.quads.push_back(std::move(q));
            } else if (const TextLabel* t = d.t) {
                q.object = r.gameObject().name();
                Vec2 ts = t->textSize();
                // The anchor's value is row times 3 plus column, with rows from the top and
                // columns from the left. Value 5 is column 2, row 1: x0 is -ts.x and y1 is ts.y /
                // 2, so the text ends at the object's origin and is centred vertically.
                int a = static_cast<int>(t->anchor);
                float x0 = (a % 3 == 0) ? 0 : (a % 3 == 2 ? -ts.x : -ts.x / 2);
                float y1 = (a / 3 == 0) ? 0 : (a / 3 == 2 ? ts.y : ts.y / 2);
                q.kind = Kind::Text;
                q.text = t->text;
                q.bold = t->bold;
                q.outline = t->outline;
                q.align = a % 3;
                q.color = t->color;
                localBox(t->transform(), x0, y1 - ts.y, x0 + ts.x, y1, cx, q);
                if (outside(q, pass)) continue;
                // Raster at the font size the label has on screen.
                float screenH = edgeLength(q.corners[0], q.corners[3]);
                // Two lines in a quad 120 pixels tall give 60 per line; with a line height of 1.2
                // per font pixel that asks for size 50. Measuring along the quad's edge keeps this
                // right for rotated text.
                int lines = 1 + static_cast<int>(std::count(t->text.begin(), t->text.end(), '\n'));
                float lineScreen = screenH / static_cast<float>(lines);
                float lineAtOne = text::lineHeight(100, t->bold) / 100.f;  // line height per font pixel
                q.rasterSize = quantizeFontSize(lineScreen / std::max(0.01f, lineAtOne));
                if (q.rasterSize < 5) continue;
                pass.quads.push_back(std::move(q));
            } else if (const ParticleEmitter* e = d.e) {
                q.object = r.gameObject().name();
                Quad base = q;
                base.kind = Kind::Particle;
                base.sprite = e->sprite;
                for (const auto& p : e->particles()) {
                    Quad pq = base;
                    float h = p.size / 2;
                    // Particle positions go straight through the camera without the emitter's
                    // transform, as squares that never rotate. The sort depth is still the
                    // emitter's z, copied from the base quad.
                    pq.corners[0] = cx({p.pos.x - h, p.pos.y - h, 0});
                    pq.corners[1] = cx({p.pos.x + h, p.pos.y - h, 0});
                    pq.corners[2] = cx({p.pos.x + h, p.pos.y + h, 0});
                    pq.corners[3] = cx({p.pos.x - h, p.pos.y + h, 0});
                    // Alpha falls with the square of the age: halfway through its life a particle
                    // keeps 0.75 of it, at the end none. A lifetime of zero or less counts as
                    // finished, which also avoids the division.
                    float life = std::clamp(p.life > 0 ? p.age / p.life : 1.f, 0.f, 1.f);
                    pq.color = e->startColor;
                    pq.color.a *= 1 - life * life;
                    if (pq.color.a <= 0 || outside(pq, pass)) continue;
                    pass.quads.push_back(std::move(pq));
                }
            }
        }
        // Stability matters because particles of one emitter tie on all four keys, seq included,
        // and must keep their emission-list order.
        std::stable_sort(pass.quads.begin(), pass.quads.end(), [](const Quad& a, const Quad& b) {
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.z != b.z) return a.z > b.z;  // farther first
            return a.seq < b.seq;
        });
        f.passes.push_back(std::move(pass));
    }
    return f;
}

}  // namespace pf::draw
