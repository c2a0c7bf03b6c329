/*
 * Checks what the running scene shows by working from its live objects instead of from pixels.
 * look() projects the active sprites and texts through each camera into boxes counted from the top
 * left, cuts them by viewport and clips, and ranks them in drawing order. The checks then reason
 * on that list: texts against the boxes under them, buttons against pictures and picks, the board
 * against its clip, shown numbers against stored ones. The dead button check also presses in
 * forked copies of the process and compares the outcomes. The list refers to live objects and
 * renderers, so it has to be taken anew once the scene has moved on.
 */
#include "tools/screen_checks.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "engine/PieceTracker.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace screencheck {

// Boxes that lie apart give an inside-out result: cutting 0..10 with 20..30 gives x0 = 20 and x1 =
// 10. look() drops such results by their width and height.
Box Box::cut(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

std::string Box::text() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)-(%.0f, %.0f)", static_cast<double>(x0),
                  static_cast<double>(y0), static_cast<double>(x1), static_cast<double>(y1));
    return buf;
}

std::string pathOf(const pf::GameObject& g) {
    std::string p = g.name();
    for (const pf::GameObject* up = g.parent(); up; up = up->parent()) p = up->name() + "/" + p;
    return p;
}

// An object counts as within itself, so callers need no separate test for equality.
bool within(const pf::GameObject& g, const pf::GameObject& ancestor) {
    for (const pf::GameObject* up = &g; up; up = up->parent())
        if (up == &ancestor) return true;
    return false;
}

namespace {

Box screenBox() {
    return {0, 0, static_cast<float>(pf::screenWidth()), static_cast<float>(pf::screenHeight())};
}

// World to screen pixels (top-left origin) of one orthographic camera.
struct CamXf {
    // kx and ky are pixels per world unit; ox and oy are where the world's origin lands, counted
    // from the bottom left; H turns the result over. With a full viewport 800 px high, an
    // orthographic size of 5 and the camera at y = 0, ky is 80 and oy is 400, so a point at y = 1
    // is 480 px from the bottom and comes out at 320 from the top.
    float kx = 1, ky = 1, ox = 0, oy = 0, H = 0;
    pf::Vec2 operator()(const pf::Vec3& w) const { return {w.x * kx + ox, H - (w.y * ky + oy)}; }
    Box box(const pf::Vec3& lo, const pf::Vec3& hi) const {
        // Turning y over makes the world's lower corner the larger y on screen, so the corners are
        // sorted again after the mapping.
        const pf::Vec2 a = (*this)(lo), b = (*this)(hi);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

CamXf camXf(const pf::Camera& cam) {
    const float W = static_cast<float>(pf::screenWidth()), H = static_cast<float>(pf::screenHeight());
    const float vw = cam.viewport.w * W, vh = cam.viewport.h * H;
    const float viewH = 2 * cam.orthographicSize;
    // The width follows the viewport's shape in pixels, which makes kx and ky equal. A viewport of
    // no height falls back to a square view instead of dividing by zero.
    const float viewW = viewH * (vh > 0 ? vw / vh : 1);
    const pf::Vec3 p = cam.transform().position();
    CamXf x;
    x.kx = vw / std::max(1e-6f, viewW);
    x.ky = vh / std::max(1e-6f, viewH);
    x.ox = cam.viewport.x * W + vw * 0.5f - p.x * x.kx;
    x.oy = cam.viewport.y * H + vh * 0.5f - p.y * x.ky;
    x.H = H;
    return x;
}

Box viewportBox(const pf::Camera& cam) {
    const float W = static_cast<float>(pf::screenWidth()), H = static_cast<float>(pf::screenHeight());
    // Viewport fractions count from the bottom, so the top edge comes from y + h. On a screen 800
    // px high, y = 0.25 and h = 0.5 give the rows 200 to 600.
    return {cam.viewport.x * W, H - (cam.viewport.y + cam.viewport.h) * H,
            (cam.viewport.x + cam.viewport.w) * W, H - cam.viewport.y * H};
}

Box clipBox(const pf::ClipRect& c, const CamXf& cx) {
    const pf::Rect& a = c.area;
    const pf::Mat4& m = c.transform().localToWorld();
    // Starts inside out so that the first corner sets all four sides. The four corners are mapped
    // one by one because the clip may be turned; the result is then the upright box around it,
    // larger than the clip itself.
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (pf::Vec2 p : {pf::Vec2{a.x, a.y}, pf::Vec2{a.x + a.w, a.y}, pf::Vec2{a.x + a.w, a.y + a.h},
                       pf::Vec2{a.x, a.y + a.h}}) {
        const pf::Vec2 s = cx(m.transformPoint({p.x, p.y, 0}));
        b = {std::min(b.x0, s.x), std::min(b.y0, s.y), std::max(b.x1, s.x), std::max(b.y1, s.y)};
    }
    return b;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    // Line breaks are written as a backslash and an n, so that a fault stays on one line.
    for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

std::string px(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

const pf::GameObject* boardObject() {
    auto gm = pf::findObjectOfType<GameManager>();
    return gm.alive() ? &gm->gameObject() : nullptr;
}

// A piece or panel is known by its tracker component on itself or an ancestor, so it counts even
// when it is not parented under the board. With a null board the trackers alone decide.
bool onBoard(const pf::GameObject& g, const pf::GameObject* board) {
    for (const pf::GameObject* up = &g; up; up = up->parent()) {
        if (up == board) return true;
        if (up->getComponent<PieceTracker>() || up->getComponent<PanelTracker>()) return true;
    }
    return false;
}

}  // namespace

namespace {

// A capital's height per font pixel: the ink rows of an "H" set at 100 px (DejaVu's is
// about 0.73; that figure when no font is installed).
float capHeightPerPixel() {
    // Measured on the first call and kept for the rest of the run.
    static const float ratio = [] {
        if (!pf::text::available()) return 0.73f;
        const pf::text::Raster r = pf::text::rasterize("H", 100, true, false, pf::text::Align::Center);
        int rows = 0;
        // Counts the rows holding at least one pixel with alpha above 127; the break leaves the
        // row at its first such pixel, so each counts once. 73 rows of a letter set at 100 px give
        // 0.73.
        for (int y = 0; y < r.image.h; ++y)
            for (int x = 0; x < r.image.w; ++x)
                if (r.image.px[static_cast<size_t>((y * r.image.w + x) * 4 + 3)] > 127) {
                    ++rows;
                    break;
                }
        return rows > 0 ? static_cast<float>(rows) / 100.f : 0.73f;
    }();
    return ratio;
}

}  // namespace

std::optional<pf::Vec2> screenPoint(const pf::GameObject& g) {
    pf::Vec3 w = g.transform().position();
    if (auto col = g.getComponent<pf::BoxCollider>()) w = col->bounds().center;
    auto cams = pf::Camera::all();
    // Cameras are tried from the last to the first because look() ranks later cameras above
    // earlier ones: the topmost one that sees the layer decides.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
        if ((*it)->seesLayer(g.layer())) return camXf(**it)(w);
    return std::nullopt;
}

std::vector<Drawn> look() {
    std::vector<Drawn> out;
    struct One {
        const pf::Renderer* r;
        int seq;
    };
    std::vector<One> renderers;
    int seq = 0;
    for (pf::Component* c : pf::detail::activeListed(pf::Renderer::kListedAs)) {
        // Counted before the inactive ones are skipped, so it is the place in the engine's list.
        // Gaps do no harm, as it only breaks ties in the sort below.
        ++seq;
        if (!c->isAlive() || !c->isActiveAndEnabled()) continue;
        renderers.push_back({static_cast<const pf::Renderer*>(c), seq});
    }
    std::vector<const pf::ClipRect*> clips;
    for (pf::Component* c : pf::detail::activeListed(pf::ClipRect::kListedAs))
        if (c->isAlive() && c->isActiveAndEnabled()) clips.push_back(static_cast<const pf::ClipRect*>(c));
    const Box screen = screenBox();
    // Line height per font pixel, used below to get from a box's height back to the font's size.
    const float lineAtOne = pf::text::lineHeight(100, true) / 100.f;
    int pass = 0;
    for (auto& camRef : pf::Camera::all()) {
        const pf::Camera& cam = *camRef;
        const CamXf cx = camXf(cam);
        const Box view = viewportBox(cam).cut(screen);
        struct Keyed {
            Drawn d;
            int layer, order, seq;
            float z;
        };
        std::vector<Keyed> drawn;
        for (const One& one : renderers) {
            const pf::Renderer& r = *one.r;
            if (!cam.seesLayer(r.gameObject().layer())) continue;
            Drawn d;
            if (auto* s = dynamic_cast<const pf::SpriteRenderer*>(&r)) {
                if (s->sprite.empty()) continue;
                d.alpha = s->color.a * s->materialColor.a;
                d.sprite = s->sprite;
            } else if (auto* t = dynamic_cast<const pf::TextLabel*>(&r)) {
                if (t->text.empty()) continue;
                d.alpha = t->color.a;
                d.text = true;
                d.words = t->text;
            } else {
                continue;  // particles come and go
            }
            if (d.alpha <= 0.01f) continue;
            const pf::Bounds b = r.bounds();
            d.full = cx.box(b.min(), b.max());
            if (d.full.w() < 0.5f || d.full.h() < 0.5f) continue;
            d.seen = d.full.cut(view);
            // A clip acts on its own object and everything below it, so the walk goes up from the
            // renderer and intersects each clip it meets. clipped is set even when nothing was cut
            // away; checkLabels uses it to tell texts in scrolling lists.
            for (const pf::Transform* t = &r.transform(); t; t = t->parent())
                for (const pf::ClipRect* c : clips) {
                    if (&c->gameObject() != &t->gameObject()) continue;
                    const Box cb = clipBox(*c, cx);
                    d.clip = d.clipped ? d.clip.cut(cb) : cb;
                    d.clipped = true;
                }
            if (d.clipped) d.seen = d.seen.cut(d.clip);
            if (d.seen.w() < 1 || d.seen.h() < 1) continue;
            if (d.text) {
                const auto* t = static_cast<const pf::TextLabel*>(&r);
                const int lines = 1 + static_cast<int>(std::count(t->text.begin(), t->text.end(), '\n'));
                // One line's height over the line height per font pixel gives the font size as
                // drawn, and the capital's share of that is the height kept. A two-line text 60 px
                // high with a line height of 1.2 is 30 / 1.2 = 25 px type; at 0.73 its capitals
                // are 18.25 px.
                d.glyphPx =
                    d.full.h() / static_cast<float>(lines) / std::max(0.01f, lineAtOne) * capHeightPerPixel();
            }
            {
                // Quarter turns leave a box upright, so only the remainder of 90 degrees counts,
                // with a degree of slack at both ends: 45 is turned, while 180 and 359.5
                // (remainder 89.5) are not.
                const float z = std::fmod(std::fabs(r.transform().eulerAngles().z), 90.f);
                d.turned = z > 1.f && z < 89.f;
            }
            d.object = const_cast<pf::GameObject&>(r.gameObject()).self();
            d.renderer = &r;
            d.pass = pass;
            drawn.push_back(
                {std::move(d), r.sortingLayer, r.sortingOrder, one.seq, r.transform().position().z});
        }
        std::stable_sort(drawn.begin(), drawn.end(), [](const Keyed& a, const Keyed& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;  // farther first
            return a.seq < b.seq;
        });
        // Each camera gets its own million of ranks, so whatever a later camera draws outranks
        // everything from an earlier one and ranks compare across the whole list. This holds while
        // one camera draws fewer than a million things.
        long rank = static_cast<long>(pass) * 1000000L;
        for (auto& k : drawn) {
            k.d.rank = rank++;
            out.push_back(std::move(k.d));
        }
        ++pass;
    }
    return out;
}

// ---- texts ---------------------------------------------------------------------------

namespace {

// The picture a drawn thing sits on: the last one drawn before it on the same camera
// under its middle, at least `minShare` of its size and short of the whole screen.
const Drawn* boxUnder(const std::vector<Drawn>& drawn, const Drawn& d, float minShare, float minGrow,
                      bool panelsOnly = false) {
    const float screenArea = screenBox().area();
    const pf::Vec2 c = d.full.centre();
    const Drawn* best = nullptr;
    for (const Drawn& e : drawn) {
        if (e.text || e.turned || e.pass != d.pass || e.rank >= d.rank || e.alpha < 0.05f) continue;
        if (e.object.get() == d.object.get()) continue;
        if (e.sprite.rfind("ray", 0) == 0) continue;  // rays behind a prize are no box
        // Headers (ribbons) sit across a panel's edge by design: they are no panel.
        if (panelsOnly && (e.sprite.rfind("panel", 0) != 0 || e.sprite == "panel_header")) continue;
        if (!e.seen.contains(c)) continue;
        // A box holds most of what sits on it; a picture that only reaches under an edge is none.
        if (e.seen.cut(d.full).area() < d.full.area() * 0.5f) continue;
        const float a = e.full.area();
        // Both factors apply to the area of d itself. The panel search passes 1.0 and 1.3, so a
        // button of 6000 square pixels needs a panel above 7800. Pictures over 92% of the screen
        // are left out as backdrops.
        if (a < d.full.area() * minShare || a <= d.full.area() * minGrow || a > screenArea * 0.92f) continue;
        // Of several candidates the one drawn last wins, as it is the surface directly beneath.
        if (!best || e.rank > best->rank) best = &e;
    }
    return best;
}

// What a text may use of a box: a framed panel's paper inside its rim (about a 25th of its
// size on each side); pills, ribbons and buttons to their edges.
Box paper(const Drawn& box) {
    const bool framed = box.sprite.rfind("panel", 0) == 0 && box.sprite != "panel_dark" &&
                        box.sprite != "panel_header" && box.sprite != "panel_wide";
    if (!framed) return box.full;
    // A framed panel 500 px wide loses 20 px on each side and leaves 460 for text.
    const float ix = box.full.w() * 0.04f, iy = box.full.h() * 0.04f;
    return {box.full.x0 + ix, box.full.y0 + iy, box.full.x1 - ix, box.full.y1 - iy};
}

}  // namespace

std::vector<Fault> checkLabels(const std::vector<Drawn>& drawn) {
    std::vector<Fault> faults;
    const Box screen = screenBox();
    std::set<const pf::GameObject*> boxes;
    std::vector<const Drawn*> boxList;
    for (const Drawn& d : drawn) {
        if (!d.text) continue;
        const std::string path = pathOf(*d.object);
        // The ink: a text's box holds its line's leading above and below the glyphs.
        const int lines = 1 + static_cast<int>(std::count(d.words.begin(), d.words.end(), '\n'));
        // Takes 15% of one line's height off the top and bottom, however many lines there are: a
        // two-line text 80 px high has lines of 40, so 6 px go at each end and 68 remain.
        const float lead = d.full.h() / static_cast<float>(lines) * 0.15f;
        const Box ink{d.full.x0, d.full.y0 + lead, d.full.x1, d.full.y1 - lead};
        // A text on a picture that reaches past the screen's edge with it (a map's node scrolled
        // to the edge) comes in with it at a drag; alone, or on a picture inside the screen, it
        // is cut off for good.
        bool scrolled = false;
        // Only a picture that itself leaves the screen excuses the text, and only one under half
        // the screen's area; otherwise an oversized background would excuse every text drawn on
        // it.
        if (!ink.inside(screen))
            for (const Drawn& o : drawn)
                if (!o.text && o.pass == d.pass && o.rank < d.rank && o.full.contains(d.full.centre()) &&
                    !o.full.inside(screen) && o.full.area() < screen.area() * 0.5f)
                    scrolled = true;
        if (!ink.inside(screen) && !scrolled)
            faults.push_back(
                {"label", path, quoted(d.words) + " " + d.full.text() + " reaches out of the screen"});
        // The slack is half of the last digit printed, so a fault does not show the same figure
        // for the text and the minimum.
        if (d.glyphPx < kMinGlyphPx - 0.05f)
            faults.push_back(
                {"label", path,
                 quoted(d.words) + " is set at " + px(d.glyphPx) + " px, under " + px(kMinGlyphPx)});
        if (d.clipped) continue;  // a list that scrolls under its clip
        const Drawn* box = boxUnder(drawn, d, 0.3f, 0);
        if (!box) continue;
        if (!ink.inside(paper(*box), 3))
            faults.push_back({"label", path,
                              quoted(d.words) + " " + ink.text() + " is wider than its box " +
                                  pathOf(*box->object) + " " + box->full.text()});
        // A box that holds several texts goes on the list once, so its place in the panel is
        // reported once.
        if (boxes.insert(box->object.get()).second) boxList.push_back(box);
    }
    // A box that holds texts lies inside the panel it sits on (our panels' pictures are "panel...").
    for (const Drawn* b : boxList) {
        if (b->sprite == "panel_header") continue;
        // The panel must be over 1.3 times the box's area, which keeps a picture of nearly the
        // same size from passing as the panel around it. Two pixels of overhang are allowed.
        const Drawn* panel = boxUnder(drawn, *b, 1.0f, 1.3f, true);
        if (!panel || b->full.inside(panel->full, 2)) continue;
        // A box over the edge of a picture that merely passes behind it is no panel's.
        const Box common = b->full.cut(panel->full);
        if (common.area() < b->full.area() * 0.5f) continue;
        faults.push_back({"label", pathOf(*b->object),
                          "the box " + b->full.text() + " hangs out of its panel " + pathOf(*panel->object) +
                              " " + panel->full.text()});
    }
    return faults;
}

// ---- buttons -------------------------------------------------------------------------

namespace {

// Things drawn on a button that are part of it: its own pictures and words, what it
// lies under, and what its parent holds on its face (a node's number and padlock).
bool ownPart(const Drawn& d, const pf::GameObject& button, const Box& face) {
    const pf::GameObject& g = *d.object;
    // Goes both ways: children of the button are its parts, and so are the pictures of the objects
    // it hangs under.
    if (within(g, button) || within(button, g)) return true;
    const pf::GameObject* parent = button.parent();
    if (!parent || !within(g, *parent)) return false;
    // A plain holder (no picture or collider of its own) groups one button's parts.
    if (!parent->getComponent<pf::Renderer>() && !parent->getComponent<pf::BoxCollider>() && parent->parent())
        return true;
    // Beside a parent that has a picture or collider, or is a root, a relative belongs to the
    // button only when its middle lies on the face. Without this, everything under a scene's root
    // would count as part of each button there.
    return face.contains(d.full.centre());
}

}  // namespace

// Finds buttons by their colliders, not by a component or name: one off the board, on screen, no
// larger than half of it and with a picture of its own. Colliders with no picture are passed over,
// since a player could not see them.
std::vector<Button> buttons(const std::vector<Drawn>& drawn) {
    std::vector<Button> out;
    const Box screen = screenBox();
    const pf::GameObject* board = boardObject();
    auto cams = pf::Camera::all();
    for (pf::Component* c : pf::detail::activeListed(pf::BoxCollider::kListedAs)) {
        if (!c->isAlive() || !c->isActiveAndEnabled()) continue;
        const auto* col = static_cast<const pf::BoxCollider*>(c);
        const pf::GameObject& g = col->gameObject();
        if (onBoard(g, board)) continue;
        // The collider on screen through the highest camera that sees it.
        Box box;
        bool seen = false;
        // Stops at the highest camera in whose viewport the collider shows; a higher camera that
        // sees the layer but not this spot is passed over.
        for (auto it = cams.rbegin(); it != cams.rend() && !seen; ++it) {
            if (!(*it)->seesLayer(g.layer())) continue;
            const pf::Bounds b = col->bounds();
            box = camXf(**it).box(b.min(), b.max());
            seen = box.cut(viewportBox(**it)).area() > 0;
        }
        if (!seen || box.cut(screen).area() < 4) continue;
        if (box.cut(screen).area() > screen.area() * 0.5f) continue;  // a shield
        // Drawn: a picture of its own or below it on screen.
        bool pictured = false;
        for (const Drawn& d : drawn)
            if (!d.text && d.object && ownPart(d, g, box) && d.seen.meets(box, 0)) {
                pictured = true;
                break;
            }
        if (!pictured) continue;
        Button b;
        b.object = const_cast<pf::GameObject&>(g).self();
        b.box = box;
        // The middle of the visible part, since this is where the checks press. A button spanning
        // -40 to 60 across shows 0 to 60 and is pressed at 30, not at 10.
        b.centre = box.cut(screen).centre();
        out.push_back(b);
    }
    // Covered: something else drawn over every picture of it covers its whole face (a page, a dimmer).
    for (Button& b : out) {
        // own becomes the rank of the button's topmost picture. A cover has to be drawn after
        // that, be at least 20% opaque and hold the whole visible face by itself, within a pixel;
        // two things that each hide half do not count.
        long own = -1;
        for (const Drawn& d : drawn)
            if (!d.text && ownPart(d, *b.object, b.box) && d.seen.meets(b.box, 0))
                own = std::max(own, d.rank);
        const Box face = b.box.cut(screenBox());
        for (const Drawn& d : drawn)
            if (d.rank > own && !d.text && d.alpha >= 0.2f && !ownPart(d, *b.object, b.box) &&
                face.inside(d.seen, 1)) {
                b.covered = true;
                break;
            }
    }
    return out;
}

namespace {

std::optional<pf::Ref<pf::GameObject>> pickAt(pf::Vec2 topLeft) {
    // Boxes count from the top left, the input's points from the bottom left.
    const pf::Vec2 s{topLeft.x, static_cast<float>(pf::screenHeight()) - topLeft.y};
    auto h = pf::input::pick(s);
    if (!h) return std::nullopt;
    return h->object;
}

}  // namespace

std::vector<Fault> checkButtons(const std::vector<Drawn>& drawn) {
    std::vector<Fault> faults;
    const std::vector<Button> all = buttons(drawn);
    for (size_t i = 0; i < all.size(); ++i) {
        const Button& b = all[i];
        const std::string path = pathOf(*b.object);
        auto hit = pickAt(b.centre);
        // Hitting a child or an ancestor of the button counts as reaching it, since the collider
        // that answers may sit on either.
        const bool reaches =
            hit && ((*hit).alive() && (within(**hit, *b.object) || within(*b.object, **hit)));
        // For a covered button the expectation is reversed: the press must not get through. The
        // remaining tests do not apply to it.
        if (b.covered) {
            if (reaches)
                faults.push_back({"button", path, "is covered yet a press at its middle reaches it"});
            continue;
        }
        if (!reaches)
            faults.push_back({"button", path,
                              "a press at its middle " + b.box.text() + " reaches " +
                                  (hit && hit->alive() ? pathOf(**hit) : std::string("nothing"))});
        // Something else drawn over its middle (a badge on its edge is a decoration).
        for (const Drawn& d : drawn) {
            if (!d.seen.contains(b.centre) || ownPart(d, *b.object, b.box)) continue;
            // Drawn over it: later than every picture of the button under that spot.
            long buttonTop = -1;
            for (const Drawn& e : drawn)
                if (ownPart(e, *b.object, b.box) && e.seen.meets(d.seen, 0))
                    buttonTop = std::max(buttonTop, e.rank);
            // Below zero means no part of the button meets this drawing, so there is nothing for
            // it to lie over.
            if (buttonTop < 0 || d.rank < buttonTop) continue;
            if (d.alpha < 0.2f) continue;
            // A page or dimmer over all of it covers it (handled above); this is a part.
            faults.push_back(
                {"button", path, "has its middle under " + pathOf(*d.object) + " " + d.seen.text()});
            // One drawing over the middle is enough; more of them would only repeat the fault.
            break;
        }
        // Starting after i compares each pair once. Buttons nested in one another overlap by
        // design and are skipped.
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Button& o = all[j];
            if (o.covered || within(*o.object, *b.object) || within(*b.object, *o.object)) continue;
            if (b.box.cut(screenBox()).meets(o.box.cut(screenBox()), 1))
                faults.push_back(
                    {"button", path, b.box.text() + " overlaps " + pathOf(*o.object) + " " + o.box.text()});
        }
    }
    return faults;
}

// ---- the board -----------------------------------------------------------------------

std::vector<Fault> checkBoard(const std::vector<Drawn>& drawn) {
    std::vector<Fault> faults;
    const pf::GameObject* board = boardObject();
    if (!board) return faults;
    auto clip = board->getComponent<pf::ClipRect>();
    if (!clip) return faults;
    std::optional<Box> area;
    // Takes the clip from the first clipped thing drawn under the board, because look() has
    // already put it in pixels through the right camera. With nothing drawn there is no area to
    // compare with, and no fault is given.
    for (const Drawn& d : drawn)
        if (d.clipped && within(*d.object, *board)) {
            area = d.clip;
            break;
        }
    if (!area) return faults;
    for (const Drawn& d : drawn) {
        if (!onBoard(*d.object, board)) continue;
        // Whatever hangs under the board was already cut by its clip in look(), so this is mainly
        // for pieces and panels known by their tracker but parented elsewhere, which the clip does
        // not touch.
        if (!d.seen.inside(*area, 1))
            faults.push_back({"board", pathOf(*d.object),
                              d.seen.text() + " draws outside the board's clip " + area->text()});
    }
    // What is outside the clip takes no press either.
    for (pf::Component* c : pf::detail::activeListed(pf::BoxCollider::kListedAs)) {
        if (!c->isAlive() || !c->isActiveAndEnabled()) continue;
        const auto* col = static_cast<const pf::BoxCollider*>(c);
        if (!onBoard(col->gameObject(), board)) continue;
        auto cam = pf::Camera::main();
        if (!cam) break;
        const pf::Bounds b = col->bounds();
        const Box box = camXf(*cam).box(b.min(), b.max());
        const pf::Vec2 m = box.centre();
        // Only colliders whose middle is on screen but off the board's area are worth a press; a
        // middle off screen cannot be touched.
        if (area->contains(m) || !screenBox().contains(m)) continue;
        auto hit = pickAt(m);
        if (hit && hit->get() == &col->gameObject())
            faults.push_back({"board", pathOf(col->gameObject()),
                              "outside the board's clip at " + box.text() + " yet a press there reaches it"});
    }
    return faults;
}

// ---- numbers -------------------------------------------------------------------------

namespace {

std::optional<std::string> livesClockText() {
    const int lives = pf::prefs::getInt("GameLifes", 5);
    if (lives >= 5) return "Full";
    return std::nullopt;  // a running clock is compared by its seconds (below)
}

// Looks for an ancestor named "lvl" plus a digit and reads the number there: a label under "lvl12"
// gives 12. The label's own name is not tried, and 0 means there is no such ancestor.
int levelOfNode(const pf::GameObject& label) {
    for (const pf::GameObject* up = label.parent(); up; up = up->parent()) {
        const std::string& n = up->name();
        if (n.rfind("lvl", 0) == 0 && n.size() > 3 && std::isdigit(static_cast<unsigned char>(n[3])))
            return std::atoi(n.c_str() + 3);
    }
    return 0;
}

}  // namespace

// The table is built once, but its functions read the preferences at each call, so they give the
// values of the moment. An empty result means no fixed text can be expected.
const std::vector<NumberRule>& storeNumbers() {
    static const std::vector<NumberRule> rules = [] {
        std::vector<NumberRule> r;
        auto coins = [](const pf::GameObject&) -> std::optional<std::string> {
            return std::to_string(pf::prefs::getInt(StoreManager::KEY_COINS, 0));
        };
        auto lives = [](const pf::GameObject&) -> std::optional<std::string> {
            return std::to_string(pf::prefs::getInt("GameLifes", 5));
        };
        auto clock = [](const pf::GameObject&) { return livesClockText(); };
        for (const char* n : {"totalcoins"}) r.push_back({n, coins});
        for (const char* n : {"livesCount", "heartLivesCount", "LivesCount"}) r.push_back({n, lives});
        for (const char* n : {"livesTime", "getMoreLivesTime", "LivesTime"}) r.push_back({n, clock});
        // "number" is a common name, so a label outside a level's node gives no expectation and
        // passes.
        r.push_back({"number", [](const pf::GameObject& g) -> std::optional<std::string> {
                         const int l = levelOfNode(g);
                         if (l <= 0) return std::nullopt;
                         return std::to_string(l);
                     }});
        return r;
    }();
    return rules;
}

std::vector<Fault> checkNumbers(const std::vector<Drawn>& drawn, const std::vector<NumberRule>& rules) {
    std::vector<Fault> faults;
    std::set<const pf::GameObject*> done;
    for (const Drawn& d : drawn) {
        // An object seen by two cameras is in the list twice; its text is compared only once.
        if (!d.text || !done.insert(d.object.get()).second) continue;
        for (const NumberRule& rule : rules) {
            if (rule.object != d.object->name()) continue;
            auto want = rule.expected(*d.object);
            if (!want) {
                // The lives clock while it runs: "MM : SS" within two seconds of the store's.
                int m = 0, s = 0;
                if ((rule.object == "livesTime" || rule.object == "getMoreLivesTime" ||
                     rule.object == "LivesTime") &&
                    std::sscanf(d.words.c_str(), "%d : %d", &m, &s) == 2) {
                    const auto start = pf::clock::parseIso8601(pf::prefs::getString("CounterTime"));
                    if (start) {
                        // The clock runs 900 seconds from the stored start. Started at 1000 with
                        // the time now 1300, 600 are left: "10 : 00" agrees, while "09 : 57" is 3
                        // seconds off and is a fault.
                        const long long left = static_cast<long long>(*start) + 900 - pf::clock::nowUnix();
                        if (std::llabs(left - (m * 60 + s)) > 2)
                            faults.push_back({"number", pathOf(*d.object),
                                              "shows " + quoted(d.words) + ", the lives clock has " +
                                                  std::to_string(left) + " s left"});
                    }
                } else if (rule.object == "livesTime" || rule.object == "getMoreLivesTime" ||
                           rule.object == "LivesTime") {
                    // This branch is reached only with fewer than five lives stored, so "Full"
                    // contradicts the store.
                    if (d.words == "Full")
                        faults.push_back({"number", pathOf(*d.object),
                                          "shows \"Full\" with " +
                                              std::to_string(pf::prefs::getInt("GameLifes", 5)) +
                                              " lives stored"});
                }
                break;
            }
            if (d.words != *want)
                faults.push_back({"number", pathOf(*d.object),
                                  "shows " + quoted(d.words) + ", the store holds " + quoted(*want)});
            break;
        }
    }
    return faults;
}

// ---- dead buttons --------------------------------------------------------------------

namespace {

// What a press may change, in a few words per thing: the scene, which objects are
// active, every text, every picture's name and how big it is drawn, where the roots
// and their children stand.
std::string signature(const std::vector<std::string>& writes, int lines) {
    // Values are rounded coarsely so that a faint animation does not pass for an answer: positions
    // to half a unit, scale and opacity to a quarter. Opacities 0.9 and 1.0 both give 4, while 0.5
    // gives 2.
    std::ostringstream o;
    o << pf::currentSceneName() << '\n';
    for (pf::Component* c : pf::detail::activeListed(pf::Renderer::kListedAs)) {
        if (!c->isAlive() || !c->isActiveAndEnabled()) continue;
        const pf::GameObject& g = c->gameObject();
        o << g.name();
        if (auto* t = dynamic_cast<const pf::TextLabel*>(c)) o << " t " << t->text;
        if (auto* s = dynamic_cast<const pf::SpriteRenderer*>(c))
            o << " s " << s->sprite << ' ' << std::lround(s->color.a * 4);
        const pf::Vec3 p = g.transform().position();
        const pf::Vec3 sc = g.transform().lossyScale();
        o << ' ' << std::lround(p.x * 2) << ' ' << std::lround(p.y * 2) << ' ' << std::lround(sc.x * 4) << ' '
          << std::lround(sc.y * 4) << '\n';
    }
    // Stored keys and the count of log lines are part of the signature, so a press that only saves
    // or logs something still counts as having done something.
    for (const auto& w : writes) o << "w " << w << '\n';
    o << "lines " << lines << '\n';
    return o.str();
}

// Presses at `where` (or not) in a forked copy, plays `seconds`, and sends back the
// signature. Empty when the copy could not run.
std::string probe(const std::vector<pf::prefs::Entry>& store, std::optional<pf::Vec2> where, double seconds) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    // Text still buffered at the fork would exist in both processes, and reopening stdout in the
    // copy would write it out a second time.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        // The copy says nothing of its own: only its answer goes back, through the pipe.
        if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
        pf::setSceneLoadObserver({});
        std::vector<std::string> writes;
        int lines = 0;
        // Counts the lines logged in the copy, without the notes that accompany a press whatever
        // it does; with those counted, every button would seem to answer.
        pf::log::setSink([&lines](pf::log::Level, std::string_view text) {
            // The plain note of a press or a click sound is no answer.
            if (text == "map button pressed" || text.find("playsource") != std::string_view::npos ||
                text.find("Clicked") != std::string_view::npos ||
                text.find("clicked") != std::string_view::npos)
                return;
            ++lines;
        });
        pf::prefs::continueInMemory(store);
        // Set after the entries are handed over, so only writes made from here on are noted.
        pf::prefs::setWriteObserver([&writes](std::string_view key) { writes.emplace_back(key); });
        if (where) {
            const pf::Vec2 s{where->x, static_cast<float>(pf::screenHeight()) - where->y};
            pf::input::injectPointerDown(s);
            pf::step();
            pf::input::injectPointerUp(s);
        }
        const long frames = std::lround(seconds * 60);
        // The press has already used one step, so counting starts at 1 and both kinds of copy play
        // the same number of frames: 90 for 1.5 seconds. Otherwise the signatures would differ by
        // the extra frame alone.
        for (long f = where ? 1 : 0; f < frames; ++f) {
            pf::step();
            if (pf::clock::isFake()) pf::clock::advanceFakeMillis(17);
        }
        const std::string sig = signature(writes, lines);
        size_t off = 0;
        // A pipe may take only part of the text at a time, so the rest is sent until all of it is
        // through or a write fails.
        while (off < sig.size()) {
            const ssize_t n = write(fds[1], sig.data() + off, sig.size() - off);
            if (n <= 0) break;
            off += static_cast<size_t>(n);
        }
        close(fds[1]);
        // Ends the copy without running exit handlers or static destructors, which belong to the
        // parent's run.
        _exit(0);
    }
    // The parent has to close its own writing end, or the read loop below would never see the end
    // of the data.
    close(fds[1]);
    std::string out;
    char buf[65536];
    while (true) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Waits only after reading everything: a signature larger than the pipe's buffer keeps the
    // copy blocked in write until it is read, so waiting first could hang both. The wait also
    // clears the finished process away.
    waitpid(pid, &status, 0);
    return out;
}

}  // namespace

std::vector<Fault> checkDeadButtons(const std::vector<Drawn>& drawn, const std::vector<std::string>& skip) {
    std::vector<Fault> faults;
    const auto all = buttons(drawn);
    if (all.empty()) return faults;
    const auto store = pf::prefs::entries();
    constexpr double kSeconds = 1.5;
    std::string baseline;
    for (const Button& b : all) {
        if (b.covered) continue;
        if (std::find(skip.begin(), skip.end(), b.object->name()) != skip.end()) continue;
        // The untouched run is made once, at the first button that is to be pressed, and serves
        // for all the others, since each copy starts from the same state of the parent.
        if (baseline.empty()) baseline = probe(store, std::nullopt, kSeconds);
        if (baseline.empty()) break;  // no copies on this system
        const std::string after = probe(store, b.centre, kSeconds);
        // An empty answer means the copy failed, which says nothing about the button, so it is not
        // reported.
        if (!after.empty() && after == baseline)
            faults.push_back(
                {"dead", pathOf(*b.object), "a press at its middle changes nothing and says nothing"});
    }
    return faults;
}

// ---- the log -------------------------------------------------------------------------

std::vector<Fault> checkLog(const std::vector<pf::log::Capture::Line>& lines,
                            const std::vector<std::string>& allowed) {
    std::vector<Fault> faults;
    for (const auto& l : lines) {
        if (l.level == pf::log::Level::Info) continue;
        bool ok = false;
        // An allowed entry matches anywhere in the line, so a short fragment excuses every warning
        // or error that contains it.
        for (const auto& a : allowed)
            if (l.text.find(a) != std::string::npos) ok = true;
        if (!ok)
            faults.push_back({"log", l.level == pf::log::Level::Error ? "error" : "warning", quoted(l.text)});
    }
    return faults;
}

// All checks share one look() so that their findings describe the same frame. Pressing is optional
// because each button costs a forked copy and 90 frames; those frames run in the copies, so the
// list stays valid here.
std::vector<Fault> checkScreen(bool pressEveryButton, const std::vector<std::string>& skip) {
    const auto drawn = look();
    std::vector<Fault> all = checkLabels(drawn);
    // These two share a signature and run from a list of function pointers; checkNumbers also
    // takes its rules and is called separately.
    for (auto* f : {&checkButtons, &checkBoard}) {
        auto more = (*f)(drawn);
        all.insert(all.end(), more.begin(), more.end());
    }
    auto nums = checkNumbers(drawn);
    all.insert(all.end(), nums.begin(), nums.end());
    if (pressEveryButton) {
        auto dead = checkDeadButtons(drawn, skip);
        all.insert(all.end(), dead.begin(), dead.end());
    }
    return all;
}

}  // namespace screencheck
