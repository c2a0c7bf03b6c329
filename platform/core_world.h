/*
 * Holds the state of the running world and the steps that move objects and components through
 * their lives. Activation, starts and destruction each have a queue that is drained in rounds,
 * because the callbacks they run may queue more. Update passes walk a cached snapshot of active
 * components, which is valid only while snapshotEpoch equals structureEpoch. Code that changes the
 * tree must therefore bump structureEpoch, and a snapshot being walked is not rebuilt until the
 * pass ends.
 */
#pragma once
// Inside the platform only: the one world of objects, scenes and the frame clock,
// and ObjectAccess, the helpers with friend access to objects and components.
// The object model's sources (core*.cpp) share it; game code never includes it.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core.h"
#include "platform/detail_routines.h"
#include "platform/log.h"

namespace pf {

struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
};

struct Listener {
    // Weak, so a listener does not keep its component alive; performLoad drops entries whose owner
    // has gone.
    std::weak_ptr<Component> owner;
    std::function<void(const std::string&)> fn;
};

struct World {
    std::vector<std::shared_ptr<GameObject>> roots;
    // Number of open BuildBatch scopes; above zero, activateComponent queues instead of waking.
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
    // Filled by Transform::markDirty up to a fixed bound; past it watchEpoch is bumped instead.
    std::vector<const Transform*> movedWatched;
    std::vector<Component*> snapshot;
    std::vector<Component*> updaters, fixedUpdaters;  // of the snapshot, those with a body for the hook
    std::array<std::vector<Component*>, Component::kLists> listed, listedAside;  // by Component::kListedAs
    // Starts at a value structureEpoch does not have, so the first use builds the snapshot.
    unsigned long snapshotEpoch = ~0ul;
    // True while forEachActive walks the snapshot's lists; it forbids a rebuild under the running
    // loop.
    bool snapshotBusy = false;
    std::vector<Component*> aside;  // a fresh list while the snapshot is being run over

    ~World();
};

World& theWorld();

inline void eraseShared(std::vector<std::shared_ptr<GameObject>>& v, const GameObject* g) {
    auto it = std::find_if(v.begin(), v.end(), [g](const auto& p) { return p.get() == g; });
    if (it != v.end()) v.erase(it);
}

inline std::vector<std::shared_ptr<GameObject>>& childrenOf(GameObject& g);

inline std::vector<std::shared_ptr<GameObject>>& siblingsOf(GameObject& g) {
    GameObject* p = g.parent();
    return p ? childrenOf(*p) : theWorld().roots;
}

// Helpers with friend access to objects and components.
class ObjectAccess {
  public:
    static std::vector<std::shared_ptr<GameObject>>& children(GameObject& g) { return g.children_; }
    static std::vector<std::shared_ptr<Component>>& comps(GameObject& g) { return g.components_; }

    // Brings a component as far as its state allows: awake once, then onEnable, then a place in
    // the queue for start. Calling it again is harmless, as each step has a flag that is set
    // before its callback runs.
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
        // Under an inactive parent nothing happens, not even awake; propagate calls here again
        // when the object becomes active.
        if (!c->owner_ || !c->owner_->activeInHierarchy()) return;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        // Everything is tested anew because awake is free to destroy or disable the component or
        // switch its object off. enabledState_ records that onEnable was sent, so onEnable and
        // onDisable come in pairs.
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
        // An object switched off itself was inactive before the change and still is, so its whole
        // subtree is left alone.
        if (!g.activeSelf_) return;
        // A copy, as the callbacks may add or remove components; the children are copied below for
        // the same reason.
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

    // Destroys children first, then the object's own components, then takes the object out of the
    // tree. destroyed_ is set before any callback, so a call that comes back to the same object
    // returns at once.
    static void destroyNow(const std::shared_ptr<GameObject>& g) {
        if (g->destroyed_) return;
        ++theWorld().structureEpoch;
        // Read before destroyed_ is set and the tree is taken apart, since it decides whether the
        // components are sent onDisable.
        bool wasActive = g->activeInHierarchy();
        g->destroyed_ = true;
        // Each child erases itself from children_ as it is destroyed, so the loop must run over a
        // copy.
        auto kids = g->children_;
        for (auto& k : kids) destroyNow(k);
        auto comps = g->components_;
        for (auto& c : comps) destroyComponentNow(c, wasActive);
        detail::letGoOf(g);
        for (auto& h : theWorld().destroyedHooks) h(*g);
        // siblingsOf goes through the parent, so this must come before parent_ is cleared;
        // otherwise the search would be made among the roots.
        if (!g->detached_) eraseShared(siblingsOf(*g), g.get());
        g->detached_ = true;
        g->transform_.parent_ = nullptr;
        g->children_.clear();
        g->components_.clear();
    }

    static void destroyComponentNow(const std::shared_ptr<Component>& c, bool wasActive) {
        if (c->destroyed_) return;
        // onDisable comes before the routines and calls are stopped, so whatever it starts is
        // stopped too.
        if (wasActive) deactivateComponent(*c);
        detail::stopRoutinesOf(c.get());
        detail::cancelCallsOf(c.get());
        c->destroyed_ = true;
        // A component that never woke gets no onDestroy, which keeps awake and onDestroy paired.
        if (c->awoken_) c->onDestroy();
        detail::letGoOf(c);
    }

    static void flushActivation() {
        World& w = theWorld();
        while (!w.pendingActivation.empty()) {
            // The queue is moved out before the loop because a callback may open and close a batch
            // of its own, which fills and flushes pendingActivation in the middle of this one.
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
        // A start() that brings new components to life has them started in the same call, in the
        // next round. After 64 rounds the rest stay queued for the next call, so a chain that
        // feeds itself cannot hang the frame.
        while (!w.pendingStart.empty() && guard++ < 64) {
            auto list = std::move(w.pendingStart);
            w.pendingStart.clear();
            for (auto& c : list) {
                c->startQueued_ = false;
                // A component that is inactive at its turn leaves the queue without starting;
                // activateComponent queues it again when it is next enabled.
                if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
                c->started_ = true;
                c->start();
            }
        }
    }

    // Takes disabled components as well, because only the object's state is tested here; runOver
    // checks enabled_ for itself.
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
            // Zero means the component belongs to no list.
            if (c->listedAs_) w.listed[c->listedAs_].push_back(c);
        }
        w.snapshotEpoch = w.structureEpoch;
    }

    static const std::vector<Component*>& listed(unsigned char list) {
        World& w = theWorld();
        const std::vector<Component*>& all = activeList();
        // Comparing addresses tells which list activeList gave back. Only the kept snapshot has
        // been sorted into w.listed; the one built aside must be filtered here.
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
        // The pass gets the epoch its list was built at, so a change made by a callback shows up
        // as a difference in runOver. Components added during the pass are not in the list and
        // wait for a later one.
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
            // These flags are read for each component in turn, as an earlier callback in the same
            // pass may have destroyed or disabled it.
            if (!(c->frameHooks_ & hook) || c->destroyed_ || !c->started_ || !c->enabled_) continue;
            // Every object listed was active; only a change since then needs the full test.
            if (w.structureEpoch != epoch && !c->isActiveAndEnabled()) continue;
            fn(*c);
        }
    }

    static void processDestroys() {
        World& w = theWorld();
        int guard = 0;
        // Destroying may queue more, so rounds repeat, up to 16; what is left then stays queued
        // for the next call.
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
                // The snapshot holds raw pointers, so removing a component must make it out of
                // date just as removing an object does.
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
        // destroyNow erases from w.roots, so the loop walks a copy.
        auto roots = w.roots;
        for (auto& r : roots)
            if (!r->keep_) destroyNow(r);
        // Carries out the requests the old scene's callbacks have just queued, before the new
        // scene is built.
        processDestroys();
        // Set before the builder runs, so the new components already see the new scene's name when
        // they wake.
        w.currentScene = it->name;
        w.currentIndex = it->buildIndex;
        SceneBuilder builder = it->builder;
        {
            // This inner scope ends the batch before the listeners are called, so they meet a
            // scene whose components have woken, unless an outer batch is still open.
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

inline std::vector<std::shared_ptr<GameObject>>& childrenOf(GameObject& g) {
    return ObjectAccess::children(g);
}

}  // namespace pf
