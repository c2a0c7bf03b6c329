#pragma once
// Scene and object runtime: objects, components, transforms, handles that stay
// readable after destruction, calls by method name, lookups, scenes, templates,
// kept objects, deferred destroy and scene load, and the frame loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/math.h"
#include "platform/routines.h"

namespace pf {

class GameObject;
class Component;

// Shared handle. Keeps the object's data readable for as long as it is held;
// alive() says whether the object is still in a loaded scene and not destroyed.
// Testing a Ref as a bool asks alive(), like "does it exist".
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : p_(o.shared()) {}

    T* get() const { return p_.get(); }
    T* operator->() const { return p_.get(); }
    T& operator*() const { return *p_; }
    bool alive() const { return p_ && p_->isAlive(); }
    bool isNull() const { return !p_; }
    explicit operator bool() const { return alive(); }
    const std::shared_ptr<T>& shared() const { return p_; }
    void reset() { p_.reset(); }
    template <class U>
    Ref<U> as() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(p_));
    }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(p_.get()) == static_cast<const void*>(o.get());
    }

  private:
    std::shared_ptr<T> p_;
};

// Argument of a call by name: nothing, a bool, an int, a float or a text.
using Arg = std::variant<std::monostate, bool, int, float, std::string>;
int argInt(const Arg& a, int def = 0);
float argFloat(const Arg& a, float def = 0);
std::string argString(const Arg& a);
bool argBool(const Arg& a, bool def = false);

// One entry of a component class's method registry.
template <class T>
struct MethodEntry {
    std::string_view name;
    std::function<void(T&, const Arg&)> fn;
    MethodEntry(std::string_view n, void (T::*f)()) : name(n), fn([f](T& t, const Arg&) { (t.*f)(); }) {}
    MethodEntry(std::string_view n, void (T::*f)(const Arg&))
        : name(n), fn([f](T& t, const Arg& a) { (t.*f)(a); }) {}
    MethodEntry(std::string_view n, void (T::*f)(int))
        : name(n), fn([f](T& t, const Arg& a) { (t.*f)(argInt(a)); }) {}
    MethodEntry(std::string_view n, void (T::*f)(float))
        : name(n), fn([f](T& t, const Arg& a) { (t.*f)(argFloat(a)); }) {}
    MethodEntry(std::string_view n, void (T::*f)(bool))
        : name(n), fn([f](T& t, const Arg& a) { (t.*f)(argBool(a)); }) {}
    MethodEntry(std::string_view n, void (T::*f)(const std::string&))
        : name(n), fn([f](T& t, const Arg& a) { (t.*f)(argString(a)); }) {}
    MethodEntry(std::string_view n, void (T::*f)(std::string))
        : name(n), fn([f](T& t, const Arg& a) { (t.*f)(argString(a)); }) {}
    MethodEntry(std::string_view n, std::function<void(T&, const Arg&)> f) : name(n), fn(std::move(f)) {}
};

template <class T>
class MethodTable {
  public:
    MethodTable(std::initializer_list<MethodEntry<T>> e) : entries_(e) {}
    bool call(T& self, std::string_view name, const Arg& arg) const {
        for (const auto& e : entries_)
            if (e.name == name) {
                e.fn(self, arg);
                return true;
            }
        return false;
    }
    bool has(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return true;
        return false;
    }

  private:
    std::vector<MethodEntry<T>> entries_;
};

// Declares the methods of a component class that can be called by name
// (delayed calls, tween completions, messages, animation events, buttons).
//   PF_METHODS(PopUpNavigator, pf::Component, PF_M(PopUpNavigator, ShowStars2), ...)
#define PF_M(Class, fn) ::pf::MethodEntry<Class>(#fn, &Class::fn)
#define PF_METHODS(Class, Base, ...)                                          \
    static const ::pf::MethodTable<Class>& methodTable() {                    \
        static const ::pf::MethodTable<Class> table{__VA_ARGS__};             \
        return table;                                                         \
    }                                                                         \
    bool callMethod(std::string_view name_, const ::pf::Arg& arg_) override { \
        if (methodTable().call(*this, name_, arg_)) return true;              \
        return Base::callMethod(name_, arg_);                                 \
    }                                                                         \
    bool hasMethod(std::string_view name_) const override {                   \
        return methodTable().has(name_) || Base::hasMethod(name_);            \
    }

void destroy(GameObject& obj);
void dontDestroyOnLoad(GameObject& obj);

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(const Vec3& p);
    Vec3 position() const;  // world
    void setPosition(const Vec3& p);
    void setPositionX(float v);
    void setPositionY(float v);
    void setPositionZ(float v);
    void setLocalPositionX(float v);
    void setLocalPositionY(float v);
    void setLocalPositionZ(float v);
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }

    // Euler angles in degrees; read back wrapped into [0, 360).
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& e);
    // World angles are the sum of the angles up the parent chain (the game turns
    // about one axis at a time, so this is exact for every use it has).
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& e);
    Vec3 localEulerRaw() const { return localEuler_; }

    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Vec3 lossyScale() const;

    const Mat4& localToWorld() const;
    // Changes each time the world matrix is worked out anew, after a change here or up the parents.
    unsigned long worldStamp() const {
        localToWorld();
        return stamp_;
    }
    // Whether the world matrix may differ from the one that had this stamp (works nothing out).
    bool movedSince(unsigned long stamp) const { return dirty_ || stamp_ != stamp; }
    // From now on a move of this transform (or of a parent) lists it in detail::movedWatched().
    void watchMoves() const { watched_ = true; }
    Mat4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(const Vec3& p) const { return localToWorld().transformPoint(p); }
    Vec3 inverseTransformPoint(const Vec3& p) const { return worldToLocal().transformPoint(p); }

    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: to the scene root). worldPositionStays keeps the world
    // position, rotation and scale.
    void setParent(Transform* p, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int i) const;
    // Child by name, or by a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int i);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    Transform* root();

  private:
    friend class GameObject;
    friend class ObjectAccess;
    void markDirty();
    GameObject& owner_;
    Transform* parent_ = nullptr;
    Vec3 localPos_{0, 0, 0};
    Vec3 localEuler_{0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_;
    mutable bool dirty_ = true;
    mutable bool watched_ = false;
    mutable unsigned long stamp_ = 0;
};

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Ref<GameObject> object() const;
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool isAlive() const;

    template <class T>
    Ref<T> getComponent() const;

    Ref<Component> self() { return Ref<Component>(shared_from_this()); }
    template <class T>
    Ref<T> selfAs() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

    // Lifecycle hooks, in the order a component meets them.
    // Once, when the component is first on an active object: from addComponent, or when
    // the scene or template being built is complete. Before onEnable.
    virtual void awake() {}
    // Each time it becomes enabled on an active object: after awake, and on setEnabled(true)
    // or an object or parent switched on or moved under an active parent.
    virtual void onEnable() {}
    // Once, before its first update: at the start stage of the frame loop (after input)
    // that follows its first onEnable; never while it stays disabled.
    virtual void start() {}
    // Every frame while enabled on an active object, once started: after the pointer
    // hooks and starts, before delayed calls, routines and tweens.
    virtual void update() {}
    // At each fixed step of game time, before the frame's input: none, one or several
    // times a frame as the time scale has it.
    virtual void fixedUpdate() {}
    // When it stops being enabled on an active object: setEnabled(false), its object or a
    // parent switched off, or its destruction while enabled.
    virtual void onDisable() {}
    // When it or its object is destroyed, after onDisable, only if awake ran: at the end
    // of the frame for pf::destroy, at once for the objects of a scene being replaced.
    virtual void onDestroy() {}
    // Pointer hooks on the object's collider, in the frame's input stage (after the fixed
    // steps, before starts and updates).
    virtual void onPointerDown() {}   // press over the object
    virtual void onPointerUp() {}     // release, to the pressed object wherever the pointer is
    virtual void onPointerClick() {}  // release over the pressed object
    virtual void onPointerEnter() {}  // pointer enters while held
    virtual void onPointerOver() {}   // each frame the pointer is over it
    virtual void onPointerExit() {}
    // Application events, to every enabled component: the window gaining or losing the
    // focus, the game paused while minimised or hidden and back, and the end of the run.
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationQuit() {}

    // Calls by name; see PF_METHODS.
    virtual bool callMethod(std::string_view, const Arg&) { return false; }
    virtual bool hasMethod(std::string_view) const { return false; }

    // Timed step routines owned by this component (see routines.h).
    RoutineHandle startRoutine(Routine r);
    RoutineHandle startRoutine(std::string name, Routine r);
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineHandle h);
    void stopAllRoutines();

    // Delayed calls of named methods of this component.
    void invoke(std::string name, float delay);
    void invokeRepeating(std::string name, float delay, float rate);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

  private:
    friend class GameObject;
    friend class ObjectAccess;
    std::shared_ptr<GameObject> owner_;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool activationQueued_ = false;
    bool enabledState_ = false;  // onEnable sent and not yet matched by onDisable
    // The per-frame hooks its class has its own body for (others are left out of the frame passes).
    unsigned char frameHooks_ = kUpdateHook | kFixedUpdateHook;
    unsigned char listedAs_ = 0;  // see kListedAs

  public:
    static constexpr unsigned char kUpdateHook = 1, kFixedUpdateHook = 2;
    // A class (and every class from it) may ask for its active components to be kept in a
    // list of their own with `static constexpr unsigned char kListedAs = N;` (1 to kLists - 1).
    static constexpr unsigned char kLists = 5;
    template <class T>
    static constexpr unsigned char listedAsOf() {
        if constexpr (requires { T::kListedAs; }) {
            static_assert(T::kListedAs > 0 && T::kListedAs < kLists);
            return T::kListedAs;
        } else {
            return 0;
        }
    }
    // Which per-frame hooks a class may have its own body for, read from its declarations.
    // A name that cannot be looked at plainly (private, overloaded) counts as one.
    template <class T>
    static constexpr unsigned char frameHooksOf() {
        unsigned char h = 0;
        if constexpr (requires { &T::update; }) {
            if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) h |= kUpdateHook;
        } else {
            h |= kUpdateHook;
        }
        if constexpr (requires { &T::fixedUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
                h |= kFixedUpdateHook;
        } else {
            h |= kFixedUpdateHook;
        }
        return h;
    }
};

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    // Creates an active object at the scene root or under parent.
    static Ref<GameObject> create(std::string name, GameObject* parent = nullptr);
    static Ref<GameObject> create(std::string name, Transform* parent) {
        return create(std::move(name), parent ? &parent->gameObject() : nullptr);
    }

    GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void setLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    bool isAlive() const { return !destroyed_ && !detached_; }
    bool destroyPending() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    Ref<GameObject> self() { return Ref<GameObject>(shared_from_this()); }

    template <class T, class... A>
    Ref<T> addComponent(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        static_cast<Component&>(*c).frameHooks_ = Component::frameHooksOf<T>();
        static_cast<Component&>(*c).listedAs_ = Component::listedAsOf<T>();
        attach(c);
        return Ref<T>(c);
    }
    template <class T>
    Ref<T> getComponent() const {
        for (const auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c); t && !c->destroyed_) return Ref<T>(t);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getComponents() const {
        std::vector<Ref<T>> out;
        for (const auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c); t && !c->destroyed_) out.emplace_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    Ref<T> getComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        visit(includeInactive, [&](const GameObject& g) {
            if (found.isNull()) found = g.getComponent<T>();
            return found.isNull();
        });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        visit(includeInactive, [&](const GameObject& g) {
            for (auto& r : g.getComponents<T>()) out.push_back(r);
            return true;
        });
        return out;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Child by name or '/'-separated path; child by index.
    Ref<GameObject> findChild(std::string_view path) const;
    Ref<GameObject> child(int index) const;
    int childCount() const { return transform_.childCount(); }

    // Calls the named method on every component that has it; false when none did.
    bool sendMessage(std::string_view method, const Arg& arg = {});

    // Visits this object and its descendants depth first while fn returns true.
    void visit(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

    bool keptAcrossLoads() const { return keep_; }
    int id() const { return id_; }

  private:
    friend class ObjectAccess;
    friend class Component;
    friend class Transform;
    friend void destroy(GameObject& obj);
    friend void dontDestroyOnLoad(GameObject& obj);
    void attach(std::shared_ptr<Component> c);
    bool visitImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int id_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool detached_ = false;  // left the world (scene unloaded or destroyed)
    bool keep_ = false;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<GameObject>> children_;
};

template <class T>
Ref<T> Component::getComponent() const {
    return owner_ ? owner_->getComponent<T>() : Ref<T>{};
}

// ---- World operations --------------------------------------------------------

// Destroy at the end of the frame (with the object's routines, delayed calls and tweens).
void destroy(const Ref<GameObject>& obj);
void destroy(GameObject& obj);
void destroy(const Ref<Component>& c);
void destroy(GameObject& obj, float delay);
// Keep a root object (its parent chain's root) across scene loads.
void dontDestroyOnLoad(GameObject& obj);

namespace detail {
// Every current-instance slot, so the world can empty the ones holding what it destroys.
class CurrentSlot {
  public:
    CurrentSlot(const CurrentSlot&) = delete;
    CurrentSlot& operator=(const CurrentSlot&) = delete;
    // Empties the slot when it holds `gone` (same object, whatever the handle's type).
    virtual void letGoOf(const std::shared_ptr<const void>& gone) = 0;

  protected:
    explicit CurrentSlot(bool kept);
    virtual ~CurrentSlot();
};
// Called by the world once a component's onDestroy has run, and once an object is gone.
void letGoOf(const std::shared_ptr<const void>& gone);
}  // namespace detail

struct KeepAfterDestroy {};
inline constexpr KeepAfterDestroy keepAfterDestroy{};

// A class's "current instance" static: `static inline pf::Current<Menu> obj;`. The instance
// takes it (pf::setCurrent on awake, or an assignment), and the slot lets go by itself when
// what it holds is destroyed, so a scene that has gone leaves no slot holding its remains;
// a newer instance that took the slot meanwhile keeps it. Reads like a Ref.
// The kept form, `pf::Current<T> slot{pf::keepAfterDestroy}`, holds on after the destroy:
// for a slot that is read after its scene has gone.
template <class T>
class Current final : public detail::CurrentSlot {
  public:
    Current() : CurrentSlot(false) {}
    explicit Current(KeepAfterDestroy) : CurrentSlot(true) {}
    ~Current() override = default;

    template <class U>
    requires std::is_convertible_v<U*, T*> Current& operator=(const Ref<U>& r) {
        ref_ = r;
        return *this;
    }
    Current& operator=(std::nullptr_t) {
        ref_.reset();
        return *this;
    }
    operator const Ref<T>&() const { return ref_; }
    template <class U>
    requires std::is_convertible_v<T*, U*>
    operator Ref<U>() const { return Ref<U>(ref_.shared()); }
    const Ref<T>& ref() const { return ref_; }

    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    T& operator*() const { return *ref_; }
    bool alive() const { return ref_.alive(); }
    bool isNull() const { return ref_.isNull(); }
    explicit operator bool() const { return ref_.alive(); }
    const std::shared_ptr<T>& shared() const { return ref_.shared(); }
    void reset() { ref_.reset(); }
    template <class U>
    Ref<U> as() const {
        return ref_.template as<U>();
    }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return ref_ == o;
    }

    void letGoOf(const std::shared_ptr<const void>& gone) override {
        const auto& p = ref_.shared();
        if (p && !p.owner_before(gone) && !gone.owner_before(p)) ref_.reset();
    }

  private:
    Ref<T> ref_;
};

// An instance taking its class's current-instance slot (on awake, mostly).
template <class T>
void setCurrent(Current<T>& slot, T& self) {
    slot = self.template selfAs<T>();
}

// Lookups. find() sees active objects only; a '/' in the name asks for a path.
Ref<GameObject> find(std::string_view name);
Ref<GameObject> findIncludingInactive(std::string_view name);
Ref<GameObject> findWithTag(std::string_view tag);
std::vector<Ref<GameObject>> findAllWithTag(std::string_view tag);
std::vector<Ref<GameObject>> rootObjects();
// Changes whenever objects or components are made, destroyed, moved in the tree or (de)activated:
// lists of components found in the tree stay valid while it stays the same.
unsigned long treeEpoch();
template <class T>
Ref<T> findObjectOfType(bool includeInactive = false) {
    for (auto& r : rootObjects())
        if (auto c = r->getComponentInChildren<T>(includeInactive); !c.isNull()) return c;
    return {};
}
template <class T>
std::vector<Ref<T>> findObjectsOfType(bool includeInactive = false) {
    std::vector<Ref<T>> out;
    for (auto& r : rootObjects())
        for (auto& c : r->getComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}
bool sendMessage(const Ref<GameObject>& obj, std::string_view method, const Arg& arg = {});

// Scenes: builder functions registered by name and build position.
using SceneBuilder = std::function<void()>;
void registerScene(std::string name, int buildIndex, SceneBuilder builder);
bool sceneExists(std::string_view name);
// Every registered scene's name, in the order they were registered.
std::vector<std::string> sceneNames();
// Forgets a registered scene (tests that need one missing).
void unregisterScene(std::string_view name);
// Deferred to the end of the frame; the last request of a frame wins; an unknown
// scene logs an error and changes nothing.
void loadScene(std::string_view name);
void loadScene(int buildIndex);
// Loads at once (start-up and tests, never from inside a frame).
bool loadSceneNow(std::string_view name);
const std::string& currentSceneName();
int currentSceneBuildIndex();
// Called after each scene load, once the new scene's objects exist.
void addSceneLoadedListener(const Ref<Component>& owner, std::function<void(const std::string&)> fn);
// One observer of every scene load that outlives the world (runners and tools).
void setSceneLoadObserver(std::function<void(const std::string&)> fn);

// Templates: builder functions that create a fresh object tree and return its root.
using TemplateBuilder = std::function<Ref<GameObject>()>;
void registerTemplate(std::string name, TemplateBuilder builder);
bool templateExists(std::string_view name);
// A copy named "<template>(Clone)" at a world position and rotation; unknown
// templates log an error and return a null Ref.
Ref<GameObject> instantiate(std::string_view templateName, const Vec3& position = {}, const Vec3& euler = {},
                            Transform* parent = nullptr);
// A copy that keeps the place and rotation its template gives it.
Ref<GameObject> instantiateInPlace(std::string_view templateName);

// While a build batch is open, awake and onEnable wait until it closes, so a
// scene's components all exist before any of them sets up.
class BuildBatch {
  public:
    BuildBatch();
    ~BuildBatch();
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;
};

// ---- Frame loop ----------------------------------------------------------------

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kFixedStep = 0.02f;

double time();      // scaled seconds since the world started
float deltaTime();  // scaled length of this frame
double unscaledTime();
float unscaledDeltaTime();
float fixedDeltaTime();
long frameCount();
float timeScale();
void setTimeScale(float s);

// Presentation hooks: input runs at stage 3 of a frame, render at stage 11.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual void pollInput() {}
    virtual void render() {}
};
void setBackend(Backend* b);
Backend* backend();

void step();  // one frame of 1/60 s
void stepFrames(int n);
void stepSeconds(double seconds);  // whole frames covering the span
// Runs frames until pred() holds; false when maxSeconds of game time passed first.
bool runUntil(const std::function<bool()>& pred, double maxSeconds);

// Thread-safe: fn runs on the frame loop at stage 9.
void post(std::function<void()> fn);

void requestQuit();
bool quitRequested();
void sendApplicationFocus(bool focused);
void sendApplicationPause(bool paused);
void sendApplicationQuit();

// Destroys every object (kept ones too) and clears time, routines, delayed calls,
// tweens and queues. Registered scenes and templates stay.
void resetWorld();

// Internal stages other platform modules hook into.
namespace detail {
using Stage = std::function<void()>;
void setTweenStage(Stage s);
void setPoolReset(Stage s);
void forEachComponentIn(GameObject& obj, const std::function<void(Component&)>& fn);
// The components of active objects in tree order, as of the current treeEpoch(); kept
// until the tree changes. Some may have been destroyed since: test isAlive().
const std::vector<Component*>& activeComponents();
// Of those, the ones whose class is listed as `list` (Component::kListedAs), in the same order.
const std::vector<Component*>& activeListed(unsigned char list);
// Changes whenever a component is switched on or off or an object changes layer (and
// when too many watched moves came to list): while it stays the same, none did.
unsigned long watchEpoch();
// The watched transforms (Transform::watchMoves) that moved from a worked-out place since
// the list was last cleared, by whoever reads it. Read by address only: an entry may have
// been destroyed since, which also changes treeEpoch().
std::vector<const Transform*>& movedWatched();
void onObjectDestroyed(std::function<void(GameObject&)> fn);  // tween and pool cleanup
void onObjectDeactivated(std::function<void(GameObject&)> fn);
}  // namespace detail

}  // namespace pf
