#include "platform/core.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/detail_routines.h"
#include "platform/log.h"

namespace pf {

namespace {

struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
};

struct Listener {
    std::weak_ptr<Component> owner;
    std::function<void(const std::string&)> fn;
};

struct World {
    std::vector<std::shared_ptr<GameObject>> roots;
    int batchDepth = 0;
    std::vector<std::shared_ptr<Component>> pendingActivation;
    std::vector<std::shared_ptr<Component>> pendingStart;
    std::vector<std::shared_ptr<GameObject>> pendingDestroyObjs;
    std::vector<std::shared_ptr<Component>> pendingDestroyComps;
    std::string pendingScene;
    bool hasPendingScene = false;

    std::vector<SceneEntry> scenes;
    std::unordered_map<std::string, TemplateBuilder> templates;
    std::string currentScene;
    int currentIndex = -1;

    double time = 0, unscaled = 0, fixedAcc = 0;
    float dt = 0, udt = 0, scale = 1;
    long frame = 0;
    bool quit = false;
    Backend* backend = nullptr;

    std::mutex postMutex;
    std::vector<std::function<void()>> posted;

    detail::Stage tweenStage;
    detail::Stage poolReset;
    std::vector<std::function<void(GameObject&)>> destroyedHooks;
    std::vector<std::function<void(GameObject&)>> deactivatedHooks;
    std::vector<Listener> sceneListeners;
    int nextId = 1;
    // Bumped whenever an object's place or active state changes, so a frame's
    // snapshot can skip re-walking parent chains while nothing moved.
    unsigned long structureEpoch = 0;
    unsigned long watchEpoch = 0;  // see detail::watchEpoch()
    std::vector<const Transform*> movedWatched;
    std::vector<Component*> snapshot;
    std::vector<Component*> updaters, fixedUpdaters;  // of the snapshot, those with a body for the hook
    std::array<std::vector<Component*>, Component::kLists> listed, listedAside;  // by Component::kListedAs
    unsigned long snapshotEpoch = ~0ul;
    bool snapshotBusy = false;
    std::vector<Component*> aside;  // a fresh list while the snapshot is being run over

    ~World();
};

World& theWorld() {
    static World w;
    return w;
}

void eraseShared(std::vector<std::shared_ptr<GameObject>>& v, const GameObject* g) {
    auto it = std::find_if(v.begin(), v.end(), [g](const auto& p) { return p.get() == g; });
    if (it != v.end()) v.erase(it);
}

std::vector<std::shared_ptr<GameObject>>& childrenOf(GameObject& g);

std::vector<std::shared_ptr<GameObject>>& siblingsOf(GameObject& g) {
    GameObject* p = g.parent();
    return p ? childrenOf(*p) : theWorld().roots;
}

}  // namespace

// Helpers with friend access to objects and components.
class ObjectAccess {
  public:
    static std::vector<std::shared_ptr<GameObject>>& children(GameObject& g) { return g.children_; }
    static std::vector<std::shared_ptr<Component>>& comps(GameObject& g) { return g.components_; }

    static void activateComponent(const std::shared_ptr<Component>& c) {
        World& w = theWorld();
        if (c->destroyed_) return;
        if (w.batchDepth > 0) {
            if (!c->activationQueued_) {
                c->activationQueued_ = true;
                w.pendingActivation.push_back(c);
            }
            return;
        }
        if (!c->owner_ || !c->owner_->activeInHierarchy()) return;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (c->destroyed_ || !c->enabled_ || c->enabledState_ || !c->owner_->activeInHierarchy()) return;
        c->enabledState_ = true;
        c->onEnable();
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            w.pendingStart.push_back(c);
        }
    }

    static void deactivateComponent(Component& c) {
        if (c.enabledState_) {
            c.enabledState_ = false;
            c.onDisable();
        }
    }

    // Sends enable or disable to the subtree after its active-in-hierarchy state changed.
    static void propagate(GameObject& g, bool nowActive) {
        if (!g.activeSelf_) return;
        auto comps = g.components_;
        for (auto& c : comps) {
            if (nowActive) {
                activateComponent(c);
            } else {
                deactivateComponent(*c);
                detail::stopRoutinesOf(c.get());
            }
        }
        if (!nowActive)
            for (auto& h : theWorld().deactivatedHooks) h(g);
        auto kids = g.children_;
        for (auto& k : kids) propagate(*k, nowActive);
    }

    static void destroyNow(const std::shared_ptr<GameObject>& g) {
        if (g->destroyed_) return;
        ++theWorld().structureEpoch;
        bool wasActive = g->activeInHierarchy();
        g->destroyed_ = true;
        auto kids = g->children_;
        for (auto& k : kids) destroyNow(k);
        auto comps = g->components_;
        for (auto& c : comps) destroyComponentNow(c, wasActive);
        for (auto& h : theWorld().destroyedHooks) h(*g);
        if (!g->detached_) eraseShared(siblingsOf(*g), g.get());
        g->detached_ = true;
        g->transform_.parent_ = nullptr;
        g->children_.clear();
        g->components_.clear();
    }

    static void destroyComponentNow(const std::shared_ptr<Component>& c, bool wasActive) {
        if (c->destroyed_) return;
        if (wasActive) deactivateComponent(*c);
        detail::stopRoutinesOf(c.get());
        detail::cancelCallsOf(c.get());
        c->destroyed_ = true;
        if (c->awoken_) c->onDestroy();
    }

    static void flushActivation() {
        World& w = theWorld();
        while (!w.pendingActivation.empty()) {
            auto list = std::move(w.pendingActivation);
            w.pendingActivation.clear();
            for (auto& c : list) {
                c->activationQueued_ = false;
                activateComponent(c);
            }
        }
    }

    static void runStarts() {
        World& w = theWorld();
        int guard = 0;
        while (!w.pendingStart.empty() && guard++ < 64) {
            auto list = std::move(w.pendingStart);
            w.pendingStart.clear();
            for (auto& c : list) {
                c->startQueued_ = false;
                if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
                c->started_ = true;
                c->start();
            }
        }
    }

    static void collect(GameObject& g, std::vector<Component*>& out) {
        if (!g.activeSelf_ || g.destroyed_) return;
        for (auto& c : g.components_) out.push_back(c.get());
        for (auto& k : g.children_) collect(*k, out);
    }

    // The components of active objects, in tree order. The list is kept from
    // frame to frame and built again only after the tree changed.
    static void rebuildSnapshot() {
        World& w = theWorld();
        w.snapshot.clear();
        for (auto& r : w.roots) collect(*r, w.snapshot);
        w.updaters.clear();
        w.fixedUpdaters.clear();
        for (auto& l : w.listed) l.clear();
        for (Component* c : w.snapshot) {
            if (c->frameHooks_ & Component::kUpdateHook) w.updaters.push_back(c);
            if (c->frameHooks_ & Component::kFixedUpdateHook) w.fixedUpdaters.push_back(c);
            if (c->listedAs_) w.listed[c->listedAs_].push_back(c);
        }
        w.snapshotEpoch = w.structureEpoch;
    }

    static const std::vector<Component*>& listed(unsigned char list) {
        World& w = theWorld();
        const std::vector<Component*>& all = activeList();
        if (&all != &w.aside) return w.listed[list];
        auto& out = w.listedAside[list];
        out.clear();
        for (Component* c : all)
            if (c->listedAs_ == list) out.push_back(c);
        return out;
    }

    // Calls fn on the active components whose class has a body for the hook, in tree
    // order; a hook left as the empty default does nothing, so those are not visited.
    template <class F>
    static void forEachActive(unsigned char hook, F&& fn) {
        World& w = theWorld();
        if (w.snapshotEpoch != w.structureEpoch || w.snapshotBusy) {
            if (w.snapshotBusy) {
                // A nested pass (rare): walk a list of its own.
                std::vector<Component*> own;
                for (auto& r : w.roots) collect(*r, own);
                runOver(own, w.structureEpoch, hook, fn);
                return;
            }
            rebuildSnapshot();
        }
        w.snapshotBusy = true;
        runOver(hook == Component::kUpdateHook ? w.updaters : w.fixedUpdaters, w.snapshotEpoch, hook, fn);
        w.snapshotBusy = false;
    }

    static const std::vector<Component*>& activeList() {
        World& w = theWorld();
        if (w.snapshotEpoch == w.structureEpoch) return w.snapshot;
        if (!w.snapshotBusy) {
            rebuildSnapshot();
            return w.snapshot;
        }
        // Asked from inside an update pass over the older list: build one beside it.
        w.aside.clear();
        for (auto& r : w.roots) collect(*r, w.aside);
        return w.aside;
    }

    template <class F>
    static void runOver(const std::vector<Component*>& list, unsigned long epoch, unsigned char hook,
                        F&& fn) {
        World& w = theWorld();
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (!(c->frameHooks_ & hook) || c->destroyed_ || !c->started_ || !c->enabled_) continue;
            // Every object listed was active; only a change since then needs the full test.
            if (w.structureEpoch != epoch && !c->isActiveAndEnabled()) continue;
            fn(*c);
        }
    }

    static void processDestroys() {
        World& w = theWorld();
        int guard = 0;
        while ((!w.pendingDestroyObjs.empty() || !w.pendingDestroyComps.empty()) && guard++ < 16) {
            auto objs = std::move(w.pendingDestroyObjs);
            w.pendingDestroyObjs.clear();
            for (auto& g : objs) destroyNow(g);
            auto comps = std::move(w.pendingDestroyComps);
            w.pendingDestroyComps.clear();
            for (auto& c : comps) {
                if (c->destroyed_) continue;
                bool active = c->owner_ && c->owner_->activeInHierarchy();
                destroyComponentNow(c, active);
                ++w.structureEpoch;
                if (c->owner_) {
                    auto& v = c->owner_->components_;
                    v.erase(std::remove(v.begin(), v.end(), c), v.end());
                }
            }
        }
    }

    static bool performLoad(const std::string& name) {
        World& w = theWorld();
        auto it = std::find_if(w.scenes.begin(), w.scenes.end(),
                               [&](const SceneEntry& s) { return s.name == name; });
        if (it == w.scenes.end()) {
            log::error("scene \"" + name + "\" is not registered; nothing loaded");
            return false;
        }
        auto roots = w.roots;
        for (auto& r : roots)
            if (!r->keep_) destroyNow(r);
        processDestroys();
        w.currentScene = it->name;
        w.currentIndex = it->buildIndex;
        SceneBuilder builder = it->builder;
        {
            BuildBatch batch;
            builder();
        }
        auto listeners = w.sceneListeners;
        for (auto& l : listeners) {
            auto o = l.owner.lock();
            if (o && o->isAlive()) l.fn(name);
        }
        std::erase_if(w.sceneListeners, [](const Listener& l) {
            auto o = l.owner.lock();
            return !o || !o->isAlive();
        });
        if (sceneLoadObserver()) sceneLoadObserver()(name);
        return true;
    }
    static std::function<void(const std::string&)>& sceneLoadObserver() {
        static std::function<void(const std::string&)> fn;
        return fn;
    }
};

namespace {
std::vector<std::shared_ptr<GameObject>>& childrenOf(GameObject& g) { return ObjectAccess::children(g); }

// Components hold their object; at exit the trees are taken apart without any
// callbacks (other statics may already be gone) so nothing is left in a cycle.
void breakCycles(GameObject& g) {
    auto kids = std::move(ObjectAccess::children(g));
    for (auto& k : kids) breakCycles(*k);
    ObjectAccess::comps(g).clear();
}
}  // namespace

World::~World() {
    auto all = std::move(roots);
    for (auto& r : all) breakCycles(*r);
}

// ---- Arg ----------------------------------------------------------------------

int argInt(const Arg& a, int def) {
    if (auto p = std::get_if<int>(&a)) return *p;
    if (auto p = std::get_if<float>(&a)) return static_cast<int>(*p);
    if (auto p = std::get_if<bool>(&a)) return *p ? 1 : 0;
    if (auto p = std::get_if<std::string>(&a)) {
        int v = def;
        auto r = std::from_chars(p->data(), p->data() + p->size(), v);
        return r.ec == std::errc() ? v : def;
    }
    return def;
}
float argFloat(const Arg& a, float def) {
    if (auto p = std::get_if<float>(&a)) return *p;
    if (auto p = std::get_if<int>(&a)) return static_cast<float>(*p);
    if (auto p = std::get_if<bool>(&a)) return *p ? 1.f : 0.f;
    if (auto p = std::get_if<std::string>(&a)) {
        char* end = nullptr;
        float v = std::strtof(p->c_str(), &end);
        return end != p->c_str() ? v : def;
    }
    return def;
}
std::string argString(const Arg& a) {
    if (auto p = std::get_if<std::string>(&a)) return *p;
    if (auto p = std::get_if<int>(&a)) return std::to_string(*p);
    if (auto p = std::get_if<bool>(&a)) return *p ? "True" : "False";
    if (auto p = std::get_if<float>(&a)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*p));
        return buf;
    }
    return {};
}
bool argBool(const Arg& a, bool def) {
    if (auto p = std::get_if<bool>(&a)) return *p;
    if (auto p = std::get_if<int>(&a)) return *p != 0;
    if (auto p = std::get_if<std::string>(&a)) return *p == "True" || *p == "true" || *p == "1";
    return def;
}

// ---- Transform -------------------------------------------------------------------

void Transform::markDirty() {
    if (dirty_) return;
    dirty_ = true;
    // A clean transform has clean parents, so a dirty one has dirty children: stopping at
    // a dirty child misses no clean watched one.
    if (watched_) {
        // Nobody may be reading the list: past a bound, say "look at everything" instead.
        constexpr size_t kMaxListed = 4096;
        World& w = theWorld();
        if (w.movedWatched.size() < kMaxListed)
            w.movedWatched.push_back(this);
        else
            ++w.watchEpoch;
    }
    for (auto& k : childrenOf(owner_)) k->transform_.markDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = Mat4::trs(localPos_, localEuler_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
        static unsigned long stamps = 0;
        stamp_ = ++stamps;
    }
    return world_;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPos_ = p;
    markDirty();
}
Vec3 Transform::position() const {
    const Mat4& m = localToWorld();
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}
void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->worldToLocal().transformPoint(p) : p);
}
void Transform::setPositionX(float v) {
    Vec3 p = position();
    p.x = v;
    setPosition(p);
}
void Transform::setPositionY(float v) {
    Vec3 p = position();
    p.y = v;
    setPosition(p);
}
void Transform::setPositionZ(float v) {
    Vec3 p = position();
    p.z = v;
    setPosition(p);
}
void Transform::setLocalPositionX(float v) {
    localPos_.x = v;
    markDirty();
}
void Transform::setLocalPositionY(float v) {
    localPos_.y = v;
    markDirty();
}
void Transform::setLocalPositionZ(float v) {
    localPos_.z = v;
    markDirty();
}

Vec3 Transform::localEulerAngles() const {
    return {wrapDegrees(localEuler_.x), wrapDegrees(localEuler_.y), wrapDegrees(localEuler_.z)};
}
void Transform::setLocalEulerAngles(const Vec3& e) {
    localEuler_ = e;
    markDirty();
}
Vec3 Transform::eulerAngles() const {
    Vec3 sum = localEuler_;
    for (Transform* p = parent_; p; p = p->parent_) sum += p->localEuler_;
    return {wrapDegrees(sum.x), wrapDegrees(sum.y), wrapDegrees(sum.z)};
}
void Transform::setEulerAngles(const Vec3& e) {
    Vec3 parentSum{0, 0, 0};
    for (Transform* p = parent_; p; p = p->parent_) parentSum += p->localEuler_;
    setLocalEulerAngles(e - parentSum);
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

int Transform::childCount() const { return static_cast<int>(childrenOf(owner_).size()); }

Transform* Transform::child(int i) const {
    auto& kids = childrenOf(owner_);
    if (i < 0 || i >= static_cast<int>(kids.size())) return nullptr;
    return &kids[static_cast<size_t>(i)]->transform_;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& k : childrenOf(cur->owner_))
            if (k->name() == part) {
                next = &k->transform_;
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::siblingIndex() const {
    auto& sib = siblingsOf(owner_);
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == &owner_) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int i) {
    auto& sib = siblingsOf(owner_);
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == &owner_; });
    if (it == sib.end()) return;
    auto keep = *it;
    ++theWorld().structureEpoch;
    sib.erase(it);
    size_t at = static_cast<size_t>(std::clamp(i, 0, static_cast<int>(sib.size())));
    sib.insert(sib.begin() + static_cast<long>(at), keep);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    for (Transform* a = p; a; a = a->parent_)
        if (a == this) {
            log::error("cannot parent \"" + owner_.name() + "\" under its own descendant");
            return;
        }
    if (owner_.destroyed_ || (p && p->owner_.destroyed_)) return;
    ++theWorld().structureEpoch;
    Vec3 wpos = position();
    Vec3 weul = eulerAngles();
    Vec3 wscale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    auto self = owner_.shared_from_this();
    eraseShared(siblingsOf(owner_), &owner_);
    parent_ = p;
    if (p)
        childrenOf(p->owner_).push_back(self);
    else
        theWorld().roots.push_back(self);
    dirty_ = false;
    markDirty();
    if (worldPositionStays) {
        setPosition(wpos);
        setEulerAngles(weul);
        Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        setLocalScale({div(wscale.x, ps.x), div(wscale.y, ps.y), div(wscale.z, ps.z)});
    }
    bool nowActive = owner_.activeInHierarchy();
    if (wasActive != nowActive) ObjectAccess::propagate(owner_, nowActive);
}

// ---- Component ---------------------------------------------------------------------

Ref<GameObject> Component::object() const { return owner_ ? Ref<GameObject>(owner_) : Ref<GameObject>{}; }
Transform& Component::transform() const { return owner_->transform(); }
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}
bool Component::isAlive() const { return !destroyed_ && owner_ && owner_->isAlive(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    ++theWorld().watchEpoch;
    if (!owner_ || destroyed_) return;
    if (on)
        ObjectAccess::activateComponent(shared_from_this());
    else if (owner_->activeInHierarchy())
        ObjectAccess::deactivateComponent(*this);
}

// ---- GameObject --------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {
    id_ = theWorld().nextId++;
}
GameObject::~GameObject() = default;

Ref<GameObject> GameObject::create(std::string name, GameObject* parent) {
    auto g = std::make_shared<GameObject>(std::move(name));
    ++theWorld().structureEpoch;
    if (parent && !parent->destroyed_) {
        g->transform_.parent_ = &parent->transform_;
        parent->children_.push_back(g);
    } else {
        theWorld().roots.push_back(g);
    }
    return Ref<GameObject>(g);
}

bool GameObject::activeInHierarchy() const {
    if (destroyed_ || detached_) return false;
    for (const GameObject* g = this; g; g = g->parent())
        if (!g->activeSelf_) return false;
    return true;
}

GameObject* GameObject::parent() const { return transform_.parent_ ? &transform_.parent_->owner_ : nullptr; }

void GameObject::setLayer(int l) {
    if (layer_ == l) return;
    layer_ = l;
    ++theWorld().watchEpoch;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    ++theWorld().structureEpoch;
    bool before = activeInHierarchy();
    activeSelf_ = on;
    bool after = activeInHierarchy();
    if (before == after) return;
    // propagate() skips objects that are inactive themselves; for the object being
    // switched off, run it with the flag still on so its own components hear it.
    if (!after) {
        activeSelf_ = true;
        ObjectAccess::propagate(*this, false);
        activeSelf_ = false;
    } else {
        ObjectAccess::propagate(*this, true);
    }
}

void GameObject::attach(std::shared_ptr<Component> c) {
    c->owner_ = shared_from_this();
    components_.push_back(c);
    ++theWorld().structureEpoch;
    if (!destroyed_) ObjectAccess::activateComponent(c);
}

Ref<GameObject> GameObject::findChild(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? t->gameObject().self() : Ref<GameObject>{};
}

Ref<GameObject> GameObject::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return {};
    return Ref<GameObject>(children_[static_cast<size_t>(index)]);
}

bool GameObject::sendMessage(std::string_view method, const Arg& arg) {
    auto comps = components_;
    bool handled = false;
    for (auto& c : comps)
        if (!c->destroyed_ && c->callMethod(method, arg)) handled = true;
    if (!handled) log::debug("no receiver for \"" + std::string(method) + "\" on \"" + name_ + "\"");
    return handled;
}

void GameObject::visit(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    visitImpl(includeInactive, fn);
}

bool GameObject::visitImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    if (!includeInactive && !activeSelf_) return true;
    if (!fn(*this)) return false;
    for (auto& k : children_)
        if (!k->visitImpl(includeInactive, fn)) return false;
    return true;
}

// ---- World operations ----------------------------------------------------------------

void destroy(GameObject& obj) {
    if (obj.destroyed_ || obj.destroyPending_) return;
    obj.destroyPending_ = true;
    theWorld().pendingDestroyObjs.push_back(obj.shared_from_this());
}
void destroy(const Ref<GameObject>& obj) {
    if (!obj.isNull()) destroy(*obj);
}
void destroy(const Ref<Component>& c) {
    if (c.isNull() || !c.alive()) return;
    theWorld().pendingDestroyComps.push_back(c.shared());
}
void destroy(GameObject& obj, float delay) {
    if (delay <= 0) {
        destroy(obj);
        return;
    }
    std::weak_ptr<GameObject> weak = obj.shared_from_this();
    invokeFunction(
        nullptr,
        [weak] {
            if (auto g = weak.lock()) destroy(*g);
        },
        delay);
}

void dontDestroyOnLoad(GameObject& obj) {
    GameObject* r = &obj;
    while (r->parent()) r = r->parent();
    r->keep_ = true;
}

namespace {
bool pathMatches(const GameObject& g, const std::vector<std::string_view>& parts) {
    const GameObject* cur = &g;
    for (size_t i = parts.size(); i-- > 0;) {
        if (!cur || cur->name() != parts[i]) return false;
        cur = cur->parent();
    }
    return true;
}
template <class F>
GameObject* firstIn(GameObject& g, bool includeInactive, const F& matches) {
    if (!includeInactive && !g.activeSelf()) return nullptr;
    if (matches(g)) return &g;
    for (auto& k : childrenOf(g))
        if (GameObject* f = firstIn(*k, includeInactive, matches)) return f;
    return nullptr;
}
Ref<GameObject> findImpl(std::string_view name, bool includeInactive) {
    std::vector<std::string_view> parts;
    bool rooted = !name.empty() && name[0] == '/';
    std::string_view rest = rooted ? name.substr(1) : name;
    while (true) {
        size_t s = rest.find('/');
        parts.push_back(rest.substr(0, s));
        if (s == std::string_view::npos) break;
        rest = rest.substr(s + 1);
    }
    auto matches = [&](const GameObject& g) {
        return g.name() == parts.back() && pathMatches(g, parts) && (!rooted || [&] {
                   const GameObject* c = &g;
                   for (size_t i = 1; i < parts.size(); ++i) c = c->parent();
                   return c->parent() == nullptr;
               }());
    };
    // In the order GameObject::visit walks; nothing is changed on the way, so no copies.
    for (auto& r : theWorld().roots)
        if (GameObject* g = firstIn(*r, includeInactive, matches)) return g->self();
    return {};
}
}  // namespace

Ref<GameObject> find(std::string_view name) { return findImpl(name, false); }
unsigned long treeEpoch() { return theWorld().structureEpoch; }
Ref<GameObject> findIncludingInactive(std::string_view name) { return findImpl(name, true); }

std::vector<Ref<GameObject>> findAllWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    auto roots = theWorld().roots;
    for (auto& r : roots)
        r->visit(false, [&](const GameObject& g) {
            if (g.tag() == tag) out.push_back(const_cast<GameObject&>(g).self());
            return true;
        });
    return out;
}
Ref<GameObject> findWithTag(std::string_view tag) {
    auto all = findAllWithTag(tag);
    return all.empty() ? Ref<GameObject>{} : all.front();
}
std::vector<Ref<GameObject>> rootObjects() {
    std::vector<Ref<GameObject>> out;
    for (auto& r : theWorld().roots) out.emplace_back(r);
    return out;
}
bool sendMessage(const Ref<GameObject>& obj, std::string_view method, const Arg& arg) {
    if (obj.isNull()) return false;
    return obj->sendMessage(method, arg);
}

void registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    auto& s = theWorld().scenes;
    std::erase_if(s, [&](const SceneEntry& e) { return e.name == name; });
    s.push_back({std::move(name), buildIndex, std::move(builder)});
}
void unregisterScene(std::string_view name) {
    std::erase_if(theWorld().scenes, [&](const SceneEntry& e) { return e.name == name; });
}
bool sceneExists(std::string_view name) {
    for (auto& s : theWorld().scenes)
        if (s.name == name) return true;
    return false;
}
std::vector<std::string> sceneNames() {
    std::vector<std::string> out;
    for (auto& s : theWorld().scenes) out.push_back(s.name);
    return out;
}
void loadScene(std::string_view name) {
    if (!sceneExists(name)) {
        log::error("scene \"" + std::string(name) + "\" is not registered; nothing loaded");
        return;
    }
    theWorld().pendingScene = std::string(name);
    theWorld().hasPendingScene = true;
}
void loadScene(int buildIndex) {
    for (auto& s : theWorld().scenes)
        if (s.buildIndex == buildIndex) {
            loadScene(s.name);
            return;
        }
    log::error("no scene at build position " + std::to_string(buildIndex) + "; nothing loaded");
}
bool loadSceneNow(std::string_view name) {
    theWorld().hasPendingScene = false;
    return ObjectAccess::performLoad(std::string(name));
}
const std::string& currentSceneName() { return theWorld().currentScene; }
int currentSceneBuildIndex() { return theWorld().currentIndex; }
void setSceneLoadObserver(std::function<void(const std::string&)> fn) {
    ObjectAccess::sceneLoadObserver() = std::move(fn);
}
void addSceneLoadedListener(const Ref<Component>& owner, std::function<void(const std::string&)> fn) {
    theWorld().sceneListeners.push_back({owner.shared(), std::move(fn)});
}

void registerTemplate(std::string name, TemplateBuilder builder) {
    theWorld().templates[std::move(name)] = std::move(builder);
}
bool templateExists(std::string_view name) { return theWorld().templates.count(std::string(name)) > 0; }

Ref<GameObject> instantiate(std::string_view templateName, const Vec3& position, const Vec3& euler,
                            Transform* parent) {
    auto it = theWorld().templates.find(std::string(templateName));
    if (it == theWorld().templates.end()) {
        log::error("template \"" + std::string(templateName) + "\" is not registered");
        return {};
    }
    TemplateBuilder builder = it->second;
    BuildBatch batch;
    Ref<GameObject> root = builder();
    if (root.isNull()) return root;
    root->setName(std::string(templateName) + "(Clone)");
    if (parent) root->transform().setParent(parent, false);
    root->transform().setPosition(position);
    root->transform().setEulerAngles(euler);
    return root;
}

Ref<GameObject> instantiateInPlace(std::string_view templateName) {
    auto it = theWorld().templates.find(std::string(templateName));
    if (it == theWorld().templates.end()) {
        log::error("template \"" + std::string(templateName) + "\" is not registered");
        return {};
    }
    TemplateBuilder builder = it->second;
    BuildBatch batch;
    Ref<GameObject> root = builder();
    if (root.isNull()) return root;
    root->setName(std::string(templateName) + "(Clone)");
    return root;
}

BuildBatch::BuildBatch() { ++theWorld().batchDepth; }
BuildBatch::~BuildBatch() {
    if (--theWorld().batchDepth == 0) ObjectAccess::flushActivation();
}

// ---- Frame loop --------------------------------------------------------------------------

double time() { return theWorld().time; }
float deltaTime() { return theWorld().dt; }
double unscaledTime() { return theWorld().unscaled; }
float unscaledDeltaTime() { return theWorld().udt; }
float fixedDeltaTime() { return kFixedStep; }
long frameCount() { return theWorld().frame; }
float timeScale() { return theWorld().scale; }
void setTimeScale(float s) { theWorld().scale = std::max(0.0f, s); }
void setBackend(Backend* b) { theWorld().backend = b; }
Backend* backend() { return theWorld().backend; }

void step() {
    World& w = theWorld();
    ++w.frame;
    w.udt = kFrameSeconds;
    w.unscaled += w.udt;
    w.dt = w.udt * w.scale;
    w.time += w.dt;
    // 2. fixed steps
    w.fixedAcc += w.dt;
    while (w.fixedAcc >= kFixedStep - 1e-9) {
        w.fixedAcc -= kFixedStep;
        ObjectAccess::forEachActive(Component::kFixedUpdateHook, [](Component& c) { c.fixedUpdate(); });
    }
    // 3. input and pointer callbacks
    if (w.backend) w.backend->pollInput();
    // 4. start, 5. update
    ObjectAccess::runStarts();
    ObjectAccess::forEachActive(Component::kUpdateHook, [](Component& c) { c.update(); });
    // 6. delayed calls, 7. routines, 8. tweens
    detail::runDelayedCalls();
    detail::runRoutines();
    if (w.tweenStage) w.tweenStage();
    // 9. main-loop queue
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(w.postMutex);
        posted.swap(w.posted);
    }
    for (auto& fn : posted) fn();
    // 10. deferred destroys, then a deferred scene load
    ObjectAccess::processDestroys();
    if (w.hasPendingScene) {
        w.hasPendingScene = false;
        std::string name = std::move(w.pendingScene);
        ObjectAccess::performLoad(name);
    }
    // 11. render
    if (w.backend) w.backend->render();
}

void stepFrames(int n) {
    for (int i = 0; i < n && !theWorld().quit; ++i) step();
}
void stepSeconds(double seconds) { stepFrames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6))); }

bool runUntil(const std::function<bool()>& pred, double maxSeconds) {
    long frames = static_cast<long>(std::ceil(maxSeconds * 60.0 - 1e-6));
    for (long i = 0; i <= frames; ++i) {
        if (pred()) return true;
        if (i < frames) step();
    }
    return false;
}

void post(std::function<void()> fn) {
    std::lock_guard lock(theWorld().postMutex);
    theWorld().posted.push_back(std::move(fn));
}

void requestQuit() { theWorld().quit = true; }
bool quitRequested() { return theWorld().quit; }

namespace {
template <class F>
void forEachEnabled(F&& fn) {
    std::vector<Component*> all;
    for (auto& r : theWorld().roots) ObjectAccess::collect(*r, all);
    for (Component* c : all)
        if (c->isActiveAndEnabled()) fn(*c);
}
}  // namespace
void sendApplicationFocus(bool focused) {
    forEachEnabled([&](Component& c) { c.onApplicationFocus(focused); });
}
void sendApplicationPause(bool paused) {
    forEachEnabled([&](Component& c) { c.onApplicationPause(paused); });
}
void sendApplicationQuit() {
    forEachEnabled([](Component& c) { c.onApplicationQuit(); });
}

void resetWorld() {
    World& w = theWorld();
    auto roots = w.roots;
    for (auto& r : roots) ObjectAccess::destroyNow(r);
    w.roots.clear();
    ++w.structureEpoch;
    w.snapshot.clear();
    w.updaters.clear();
    w.fixedUpdaters.clear();
    for (auto& l : w.listed) l.clear();
    w.movedWatched.clear();
    ++w.watchEpoch;
    w.pendingActivation.clear();
    w.pendingStart.clear();
    w.pendingDestroyObjs.clear();
    w.pendingDestroyComps.clear();
    w.hasPendingScene = false;
    w.pendingScene.clear();
    w.currentScene.clear();
    w.currentIndex = -1;
    w.time = w.unscaled = w.fixedAcc = 0;
    w.dt = w.udt = 0;
    w.scale = 1;
    w.frame = 0;
    w.quit = false;
    w.batchDepth = 0;
    {
        std::lock_guard lock(w.postMutex);
        w.posted.clear();
    }
    w.sceneListeners.clear();
    detail::resetTimeQueues();
    if (w.poolReset) w.poolReset();
}

namespace detail {
void setTweenStage(Stage s) { theWorld().tweenStage = std::move(s); }
void setPoolReset(Stage s) { theWorld().poolReset = std::move(s); }
const std::vector<Component*>& activeComponents() { return ObjectAccess::activeList(); }
const std::vector<Component*>& activeListed(unsigned char list) {
    static const std::vector<Component*> none;
    return list > 0 && list < Component::kLists ? ObjectAccess::listed(list) : none;
}
unsigned long watchEpoch() { return theWorld().watchEpoch; }
std::vector<const Transform*>& movedWatched() { return theWorld().movedWatched; }

void forEachComponentIn(GameObject& obj, const std::function<void(Component&)>& fn) {
    obj.visit(true, [&](const GameObject& g) {
        for (auto& c : g.components()) fn(*c);
        return true;
    });
}
void onObjectDestroyed(std::function<void(GameObject&)> fn) {
    theWorld().destroyedHooks.push_back(std::move(fn));
}
void onObjectDeactivated(std::function<void(GameObject&)> fn) {
    theWorld().deactivatedHooks.push_back(std::move(fn));
}
}  // namespace detail

}  // namespace pf
