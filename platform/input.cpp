#include "platform/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>

#include "platform/log.h"

namespace pf::input {
namespace {

enum class Ev { Down, Move, Up, Release, Leave, Key, Touch };
struct Event {
    Ev type;
    Vec2 pos;
    Key key = Key::A;
    bool down = false;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    int delay = 0;  // frames to wait before applying
};

constexpr int kKeys = static_cast<int>(Key::Count);

struct State {
    Vec2 pos{0, 0};
    bool present = true;
    bool held = false, down = false, up = false;
    Ref<GameObject> hovered, pressed;
    std::array<bool, kKeys> keys{}, keysDown{}, keysUp{};
    std::vector<Touch> touches;
    bool multi = true;
    float vertical = 0, horizontal = 0;
    float scroll = 0, scrollPending = 0;  // the wheel, in drag pixels
    std::deque<Event> queue;
};
State& st() {
    static State s;
    return s;
}

int idx(Key k) { return static_cast<int>(k); }

bool finite(const Mat4& m) {
    for (float v : m.m)
        if (!std::isfinite(v)) return false;
    return true;
}

// The colliders and cameras of the tree, kept while the tree stays the same, with
// what picking read from each of them: a pick is made again only when the pointer
// moved or one of these changed.
struct Seen {
    unsigned long stamp = 0;
    bool enabled = false;
    int layer = 0;
    Vec3 center, size;
    Mat4 inv;  // world to local, worked out when a pick near the box needs it
    bool finiteInv = false;
    bool haveInv = false;
    // For a box that lies flat in the view (turned and scaled only in x and y), a screen
    // rectangle it cannot be hit outside of: picks away from it need no inverse.
    bool haveRect = false;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool stale = true;
    // The ray test per camera for the pointer position of generation `gen`: 0 not made, 1 missed, 2 hit at t.
    static constexpr size_t kCameras = 8;
    unsigned gen = 0;
    std::array<unsigned char, kCameras> tested{};
    std::array<float, kCameras> t{};
};
struct CameraSeen {
    unsigned long stamp = 0;
    bool enabled = false;
    int layer = 0;
    float size = 0, depth = 0;
    unsigned mask = 0;
    Rect viewport;
};
struct PickWorld {
    unsigned long epoch = ~0ul;
    std::vector<Ref<BoxCollider>> colliders;
    std::vector<Seen> seen;
    std::vector<Component*> colliderPtrs, cameraPtrs, liveScratch;  // the same lists, by address
    std::vector<std::pair<const Transform*, size_t>> onTransform;   // sorted: the boxes on each transform
    std::vector<std::pair<const Component*, size_t>> byAddress;     // sorted, while the lists are made again
    std::vector<Ref<Camera>> allCameras;
    std::vector<CameraSeen> camerasSeen;
    std::vector<Ref<Camera>> cameras;  // enabled, by depth ascending (as Camera::all)
    int screenW = -1, screenH = -1;
    unsigned long watched = ~0ul;  // the watch epoch the colliders were last looked at in
    bool changed = true;           // since the last pick
    unsigned hitGen = 1;           // bumped when every kept ray test is out of date
    Vec2 hitsAt{-1e30f, -1e30f};
};
PickWorld& world() {
    static PickWorld w;
    return w;
}

bool same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Brings the kept lists up to date; notes whether anything picking reads changed.
void refresh() {
    PickWorld& w = world();
    // Moves, switches and layer changes are announced; only a size or centre set on a
    // collider needs looking for while none was.
    bool look = w.watched != detail::watchEpoch();
    if (w.epoch != treeEpoch()) {
        w.epoch = treeEpoch();
        look = true;
        // The core keeps the active colliders and cameras in tree order; lists that came
        // out the same keep what was seen, and so does each box still listed.
        auto live = [](unsigned char list, std::vector<Component*>& out) {
            out.clear();
            for (Component* c : detail::activeListed(list))
                if (c->isAlive()) out.push_back(c);
        };
        live(BoxCollider::kListedAs, w.liveScratch);
        if (w.liveScratch != w.colliderPtrs) {
            // What was seen of each box, by its address, for the boxes listed again.
            w.byAddress.clear();
            for (size_t i = 0; i < w.colliderPtrs.size(); ++i) w.byAddress.emplace_back(w.colliderPtrs[i], i);
            std::sort(w.byAddress.begin(), w.byAddress.end());
            std::vector<Seen> seen(w.liveScratch.size());
            std::vector<Ref<BoxCollider>> colliders;
            colliders.reserve(w.liveScratch.size());
            for (size_t i = 0; i < w.liveScratch.size(); ++i) {
                Component* c = w.liveScratch[i];
                c->transform().watchMoves();
                colliders.emplace_back(std::static_pointer_cast<BoxCollider>(c->shared_from_this()));
                auto it = std::lower_bound(w.byAddress.begin(), w.byAddress.end(),
                                           std::pair<const Component*, size_t>{c, 0});
                if (it != w.byAddress.end() && it->first == c) seen[i] = w.seen[it->second];
            }
            w.colliders = std::move(colliders);
            w.seen = std::move(seen);
            std::swap(w.colliderPtrs, w.liveScratch);
            w.onTransform.clear();
            for (size_t i = 0; i < w.colliders.size(); ++i)
                w.onTransform.emplace_back(&w.colliders[i]->transform(), i);
            std::sort(w.onTransform.begin(), w.onTransform.end());
            w.changed = true;
        }
        live(Camera::kListedAs, w.liveScratch);
        if (w.liveScratch != w.cameraPtrs) {
            std::swap(w.cameraPtrs, w.liveScratch);
            w.allCameras.clear();
            for (Component* c : w.cameraPtrs)
                w.allCameras.emplace_back(std::static_pointer_cast<Camera>(c->shared_from_this()));
            w.camerasSeen.assign(w.allCameras.size(), CameraSeen{});
            w.changed = true;
            ++w.hitGen;
        }
    }
    if (w.screenW != screenWidth() || w.screenH != screenHeight()) {
        w.screenW = screenWidth();
        w.screenH = screenHeight();
        w.changed = true;
        ++w.hitGen;
    }
    w.watched = detail::watchEpoch();
    auto& moved = detail::movedWatched();
    auto checkMove = [&w](size_t i) {
        Seen& s = w.seen[i];
        // A box seen since it last moved stays put until its transform is listed as moved.
        if (!s.enabled || s.stale || !w.colliders[i]->transform().movedSince(s.stamp)) return;
        s.stale = true;
        s.gen = 0;
        w.changed = true;
    };
    if (!look) {
        for (const Transform* t : moved)
            for (auto it = std::lower_bound(w.onTransform.begin(), w.onTransform.end(),
                                            std::pair<const Transform*, size_t>{t, 0});
                 it != w.onTransform.end() && it->first == t; ++it)
                checkMove(it->second);
    }
    moved.clear();
    for (size_t i = 0; i < w.colliders.size(); ++i) {
        const BoxCollider& c = *w.colliders[i];
        Seen& s = w.seen[i];
        if (!look) {
            if (!same(c.center, s.center) || !same(c.size, s.size)) {
                s.center = c.center;
                s.size = c.size;
                s.gen = 0;
                s.stale = true;
                w.changed = true;
            }
            continue;
        }
        // Listed objects stay active until the tree changes.
        bool enabled = c.enabled();
        int layer = c.gameObject().layer();
        if (enabled != s.enabled || layer != s.layer || !same(c.center, s.center) || !same(c.size, s.size)) {
            s.enabled = enabled;
            s.layer = layer;
            s.center = c.center;
            s.size = c.size;
            s.gen = 0;
            s.stale = true;  // the rectangle around the box depends on them
            w.changed = true;
        }
        checkMove(i);
    }
    bool camerasChanged = false;
    for (size_t i = 0; i < w.allCameras.size(); ++i) {
        const Camera& c = *w.allCameras[i];
        CameraSeen& s = w.camerasSeen[i];
        CameraSeen now{c.transform().worldStamp(),
                       c.isActiveAndEnabled(),
                       c.gameObject().layer(),
                       c.orthographicSize,
                       c.depth,
                       c.cullingMask,
                       c.viewport};
        if (now.stamp != s.stamp || now.enabled != s.enabled || now.layer != s.layer || now.size != s.size ||
            now.depth != s.depth || now.mask != s.mask || !same(now.viewport, s.viewport)) {
            s = now;
            camerasChanged = true;
        }
    }
    if (camerasChanged) {
        ++w.hitGen;
        w.cameras.clear();
        for (size_t i = 0; i < w.allCameras.size(); ++i)
            if (w.camerasSeen[i].enabled) w.cameras.push_back(w.allCameras[i]);
        std::stable_sort(w.cameras.begin(), w.cameras.end(),
                         [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
        w.changed = true;
    }
}

// Ray against a box collider in its local space (slab test); t is along the ray.
bool hitBox(const BoxCollider& col, Seen& seen, const Vec3& o, const Vec3& d, float& tHit) {
    if (seen.stale) {
        seen.stamp = col.transform().worldStamp();
        seen.haveInv = false;
        seen.haveRect = false;
        const Mat4& m = col.transform().localToWorld();
        bool flatInView = m.at(0, 2) == 0 && m.at(1, 2) == 0 && m.at(2, 0) == 0 && m.at(2, 1) == 0 &&
                          m.at(3, 0) == 0 && m.at(3, 1) == 0 && m.at(3, 2) == 0 && m.at(3, 3) == 1 &&
                          finite(m);
        if (flatInView) {
            // The ray test allows a hair outside the box; the rectangle allows more.
            constexpr float eps = 2e-5f;
            const float hx = std::fabs(col.size.x) * 0.5f + eps, hy = std::fabs(col.size.y) * 0.5f + eps;
            const Vec3 c = m.transformPoint(col.center);
            const float ex = std::fabs(m.at(0, 0)) * hx + std::fabs(m.at(0, 1)) * hy;
            const float ey = std::fabs(m.at(1, 0)) * hx + std::fabs(m.at(1, 1)) * hy;
            const float mx = ex * 1e-3f + std::fabs(c.x) * 1e-4f + 1e-4f;
            const float my = ey * 1e-3f + std::fabs(c.y) * 1e-4f + 1e-4f;
            seen.x0 = c.x - ex - mx;
            seen.x1 = c.x + ex + mx;
            seen.y0 = c.y - ey - my;
            seen.y1 = c.y + ey + my;
            seen.haveRect = std::isfinite(seen.x0) && std::isfinite(seen.x1) && std::isfinite(seen.y0) &&
                            std::isfinite(seen.y1);
        }
        seen.stale = false;
    }
    if (seen.haveRect && d.x == 0 && d.y == 0 &&
        (o.x < seen.x0 || o.x > seen.x1 || o.y < seen.y0 || o.y > seen.y1))
        return false;
    if (!seen.haveInv) {
        seen.inv = col.transform().worldToLocal();
        // A box scaled to nothing on an axis has no inverse; it covers nothing either.
        const Vec3 sc = col.transform().lossyScale();
        bool flat = std::fabs(sc.x) < 1e-6f || std::fabs(sc.y) < 1e-6f || std::fabs(sc.z) < 1e-6f;
        seen.finiteInv = !flat && finite(seen.inv);
        seen.haveInv = true;
    }
    const Mat4& inv = seen.inv;
    if (!seen.finiteInv) return false;
    Vec3 ol = inv.transformPoint(o), dl = inv.transformVector(d);
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        float lo = col.center[a] - std::fabs(col.size[a]) * 0.5f,
              hi = col.center[a] + std::fabs(col.size[a]) * 0.5f;
        constexpr float eps = 1e-5f;
        if (std::fabs(dl[a]) < 1e-12f) {
            if (ol[a] < lo - eps || ol[a] > hi + eps) return false;
            continue;
        }
        float t1 = (lo - ol[a]) / dl[a], t2 = (hi - ol[a]) / dl[a];
        tmin = std::max(tmin, std::min(t1, t2));
        tmax = std::min(tmax, std::max(t1, t2));
    }
    if (tmin > tmax + 1e-4f || tmax < 0) return false;
    tHit = std::max(tmin, 0.f);
    return true;
}

bool inViewport(const Camera& cam, Vec2 s) {
    float W = static_cast<float>(screenWidth()), H = static_cast<float>(screenHeight());
    float x0 = cam.viewport.x * W, y0 = cam.viewport.y * H;
    return s.x >= x0 && s.y >= y0 && s.x <= x0 + cam.viewport.w * W && s.y <= y0 + cam.viewport.h * H;
}

using Hook = void (Component::*)();
void send(const Ref<GameObject>& g, Hook hook) {
    if (!g.alive() || !g->activeInHierarchy()) return;
    auto comps = g->components();  // a handler may add or remove components
    for (auto& c : comps)
        if (c->isAlive() && c->enabled()) ((*c).*hook)();
}

void setHovered(const Ref<GameObject>& now) {
    State& s = st();
    if (now == s.hovered) return;
    Ref<GameObject> before = s.hovered;
    s.hovered = now;
    if (!before.isNull()) send(before, &Component::onPointerExit);
    if (!now.isNull() && s.held) send(now, &Component::onPointerEnter);
}

std::optional<Hit> pickKept(Vec2 s);

// Picks at the pointer; `fresh`: the kept lists were brought up to date just now.
void repick(bool fresh = false) {
    State& s = st();
    if (!s.present) {
        setHovered({});
        return;
    }
    auto h = fresh ? pickKept(s.pos) : pick(s.pos);
    world().changed = false;
    setHovered(h ? h->object : Ref<GameObject>{});
}

void apply(const Event& e) {
    State& s = st();
    switch (e.type) {
        case Ev::Move:
            s.pos = e.pos;
            s.present = true;
            repick();
            break;
        case Ev::Down:
            s.pos = e.pos;
            s.present = true;
            repick();  // before held: a press is not an enter
            s.held = true;
            s.down = true;
            s.pressed = s.hovered;
            if (!s.pressed.isNull()) send(s.pressed, &Component::onPointerDown);
            break;
        case Ev::Up:
        case Ev::Release: {
            if (e.type == Ev::Up) s.pos = e.pos;
            if (!s.held) break;
            repick();
            s.held = false;
            s.up = true;
            Ref<GameObject> target = s.pressed;
            s.pressed = {};
            if (!target.isNull()) {
                send(target, &Component::onPointerUp);
                if (target == s.hovered) send(target, &Component::onPointerClick);
            }
            break;
        }
        case Ev::Leave:
            s.present = false;
            setHovered({});
            break;
        case Ev::Key: {
            int k = idx(e.key);
            if (e.down && !s.keys[static_cast<size_t>(k)]) s.keysDown[static_cast<size_t>(k)] = true;
            if (!e.down && s.keys[static_cast<size_t>(k)]) s.keysUp[static_cast<size_t>(k)] = true;
            s.keys[static_cast<size_t>(k)] = e.down;
            break;
        }
        case Ev::Touch: {
            auto it = std::find_if(s.touches.begin(), s.touches.end(),
                                   [&](const Touch& t) { return t.fingerId == e.finger; });
            if (e.phase == TouchPhase::Began) {
                if (it != s.touches.end() || (!s.multi && !s.touches.empty())) break;
                s.touches.push_back({e.finger, e.pos, {0, 0}, TouchPhase::Began});
            } else if (it != s.touches.end()) {
                if (e.phase == TouchPhase::Moved) {
                    it->deltaPosition.x += e.pos.x - it->position.x;
                    it->deltaPosition.y += e.pos.y - it->position.y;
                    it->position = e.pos;
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
                    it->position = e.pos;
                    it->phase = e.phase;
                }
            }
            break;
        }
    }
}

void smoothAxis(float& v, float target) {
    constexpr float rate = 3.0f * kFrameSeconds;
    if (target != 0 && v * target < 0) v = 0;  // reversing snaps through zero
    if (v < target)
        v = std::min(target, v + rate);
    else if (v > target)
        v = std::max(target, v - rate);
}

void queue(Event e) { st().queue.push_back(e); }

Ref<Camera> cameraFor(const GameObject& g, const Vec3& world) {
    auto cams = Camera::all();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        if (!(*it)->seesLayer(g.layer())) continue;
        Vec3 s = (*it)->worldToScreenPoint(world);
        if (inViewport(**it, {s.x, s.y})) return *it;
    }
    return {};
}

}  // namespace

bool pointerDown() { return st().down; }
bool pointerHeld() { return st().held; }
bool pointerUp() { return st().up; }
Vec2 pointerPosition() { return st().pos; }
bool pointerPresent() { return st().present; }
int touchCount() { return static_cast<int>(st().touches.size()); }
Touch touch(int i) {
    const auto& t = st().touches;
    if (i < 0 || i >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(i)];
}
float axis(std::string_view name) {
    if (name == "Vertical") return st().vertical;
    if (name == "Horizontal") return st().horizontal;
    return 0;
}
float scrollDelta() { return st().scroll; }
bool keyDown(Key k) { return st().keysDown[static_cast<size_t>(idx(k))]; }
bool keyHeld(Key k) { return st().keys[static_cast<size_t>(idx(k))]; }
bool keyUp(Key k) { return st().keysUp[static_cast<size_t>(idx(k))]; }
void setMultiTouch(bool on) { st().multi = on; }
bool multiTouch() { return st().multi; }
Ref<GameObject> hovered() { return st().hovered.alive() ? st().hovered : Ref<GameObject>{}; }
Ref<GameObject> pressed() { return st().pressed.alive() ? st().pressed : Ref<GameObject>{}; }

namespace {

// Over the kept colliders, as the last refresh saw them. `camera` is the camera's place
// in the kept camera list (its ray tests are kept while nothing they read changes), or -1.
std::optional<Hit> raycastKept(const Camera& cam, Vec2 s, int camera) {
    if (!inViewport(cam, s)) return std::nullopt;
    Vec3 w = cam.screenToWorldPoint({s.x, s.y, 0});
    // The view looks along +z; start well in front of anything in the scene.
    constexpr float kStart = -1000.f;
    Vec3 o{w.x, w.y, kStart}, d{0, 0, 1};
    PickWorld& pw = world();
    const bool keep = camera >= 0 && static_cast<size_t>(camera) < Seen::kCameras;
    const size_t k = keep ? static_cast<size_t>(camera) : 0;
    if (keep && (s.x != pw.hitsAt.x || s.y != pw.hitsAt.y)) {
        pw.hitsAt = s;
        ++pw.hitGen;
    }
    size_t bestIndex = 0;
    float bestT = 0;
    bool found = false;
    for (size_t i = 0; i < pw.colliders.size(); ++i) {
        Seen& seen = pw.seen[i];
        if (!seen.enabled || !cam.seesLayer(seen.layer)) continue;
        float t = 0;
        if (keep) {
            if (seen.gen != pw.hitGen) {
                seen.gen = pw.hitGen;
                seen.tested.fill(0);
            }
            if (seen.tested[k] == 0) {
                seen.tested[k] = hitBox(*pw.colliders[i], seen, o, d, seen.t[k]) ? 2 : 1;
            }
            if (seen.tested[k] == 1) continue;
            t = seen.t[k];
        } else if (!hitBox(*pw.colliders[i], seen, o, d, t)) {
            continue;
        }
        if (!found || t < bestT - 1e-6f) {
            found = true;
            bestIndex = i;
            bestT = t;
        }
    }
    if (!found) return std::nullopt;
    const Ref<BoxCollider>& col = pw.colliders[bestIndex];
    Hit h;
    h.object = col->object();
    h.collider = col;
    h.point = {w.x, w.y, kStart + bestT};
    h.distance = h.point.z - cam.transform().position().z;
    return h;
}

}  // namespace

std::optional<Hit> raycast(const Camera& cam, Vec2 s) {
    refresh();
    return raycastKept(cam, s, -1);
}

namespace {
std::optional<Hit> pickKept(Vec2 s) {
    const auto& cams = world().cameras;
    for (size_t i = cams.size(); i-- > 0;) {
        if (auto h = raycastKept(*cams[i], s, static_cast<int>(i))) {
            h->camera = cams[i];
            return h;
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<Hit> pick(Vec2 s) {
    refresh();
    return pickKept(s);
}

void injectPointerDown(Vec2 p) { queue({Ev::Down, p}); }
void injectPointerMove(Vec2 p) { queue({Ev::Move, p}); }
void injectPointerUp(Vec2 p) { queue({Ev::Up, p}); }
void injectPointerRelease() { queue({Ev::Release, {}}); }
void injectPointerLeave() { queue({Ev::Leave, {}}); }
void injectScroll(float pixels) {
    if (std::isfinite(pixels)) st().scrollPending += pixels;
}
void injectKey(Key k, bool down) {
    Event e{Ev::Key, {}};
    e.key = k;
    e.down = down;
    queue(e);
}
void injectTouch(int finger, TouchPhase phase, Vec2 p) {
    Event e{Ev::Touch, p};
    e.finger = finger;
    e.phase = phase;
    queue(e);
}

std::optional<Vec2> screenPointOf(std::string_view name) {
    auto g = find(name);
    if (!g) return std::nullopt;
    Vec3 world = g->transform().position();
    if (auto col = g->getComponent<BoxCollider>(); col.alive())
        world = col->bounds().center;
    else if (auto r = g->getComponent<Renderer>(); r.alive())
        world = r->bounds().center;
    auto cam = cameraFor(*g, world);
    if (!cam) return std::nullopt;
    Vec3 s = cam->worldToScreenPoint(world);
    return Vec2{s.x, s.y};
}

bool pressObject(std::string_view name) {
    auto p = screenPointOf(name);
    if (!p) {
        log::warning("input: no visible object named \"" + std::string(name) + "\" to press");
        return false;
    }
    injectPointerDown(*p);
    return true;
}

bool clickObject(std::string_view name) {
    auto p = screenPointOf(name);
    if (!p) {
        log::warning("input: no visible object named \"" + std::string(name) + "\" to click");
        return false;
    }
    injectPointerDown(*p);
    Event up{Ev::Up, *p};
    up.delay = 1;
    queue(up);
    return true;
}

bool moveToObject(std::string_view name) {
    auto p = screenPointOf(name);
    if (!p) {
        log::warning("input: no visible object named \"" + std::string(name) + "\" to move to");
        return false;
    }
    injectPointerMove(*p);
    return true;
}

void processFrame() {
    State& s = st();
    s.down = s.up = false;
    s.scroll = s.scrollPending;
    s.scrollPending = 0;
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // Apply what is due; later events keep their order.
    std::deque<Event> later;
    while (!s.queue.empty()) {
        Event e = s.queue.front();
        s.queue.pop_front();
        if (e.delay > 0) {
            --e.delay;
            later.push_back(e);
            continue;
        }
        if (!later.empty()) {  // keep order behind a delayed event
            later.push_back(e);
            continue;
        }
        apply(e);
    }
    s.queue = std::move(later);
    // Objects move under a resting pointer too: pick again when anything picking reads changed.
    refresh();
    if (world().changed || !s.present) repick(true);
    if (!s.hovered.isNull() && !s.hovered.alive()) s.hovered = {};
    if (!s.hovered.isNull()) send(s.hovered, &Component::onPointerOver);
    auto held = [&](Key a, Key b) {
        return s.keys[static_cast<size_t>(idx(a))] || s.keys[static_cast<size_t>(idx(b))];
    };
    smoothAxis(s.vertical, (held(Key::Up, Key::W) ? 1.f : 0.f) - (held(Key::Down, Key::S) ? 1.f : 0.f));
    smoothAxis(s.horizontal, (held(Key::Right, Key::D) ? 1.f : 0.f) - (held(Key::Left, Key::A) ? 1.f : 0.f));
}

void reset() {
    st() = State{};
    world() = PickWorld{};
}

}  // namespace pf::input
