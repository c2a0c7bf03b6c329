/*
 * Advances the simulation frame by frame and keeps its clock. State sits in the World from
 * theWorld(): step() updates the time fields and runs the stages in a fixed order, while posted
 * functions, destroys and a pending scene wait there for their stage. The stepping helpers loop
 * over step(), and resetWorld() clears scene, clock and queues.
 */
#include <cmath>

#include "platform/core.h"
#include "platform/core_world.h"

namespace pf {

// ---- Frame loop --------------------------------------------------------------------------

double time() { return theWorld().time; }
float deltaTime() { return theWorld().dt; }
double unscaledTime() { return theWorld().unscaled; }
float unscaledDeltaTime() { return theWorld().udt; }
float fixedDeltaTime() { return kFixedStep; }
long frameCount() { return theWorld().frame; }
float timeScale() { return theWorld().scale; }
// Negative scales become 0, at which step() still runs updates and unscaled time but adds nothing
// to time or the fixed-step sum.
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
    // Runs whole fixed steps and carries the rest over: 2.5 steps' worth loops twice and leaves
    // half a step. The 1e-9 slack lets a sum that rounding left just short count as full.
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
        // Emptying the queue by swap lets the functions run unlocked, so one that calls post()
        // doesn't deadlock and its entry waits for the next frame.
        posted.swap(w.posted);
    }
    for (auto& fn : posted) fn();
    // 10. deferred destroys, then a deferred scene load
    ObjectAccess::processDestroys();
    if (w.hasPendingScene) {
        // Cleared before loading so that a load requested during performLoad() survives until the
        // next frame.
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
// Rounds up to whole frames: 0.51 s gives 30.6, so 31. The 1e-6 keeps a product a hair above a
// whole number from adding a frame.
void stepSeconds(double seconds) { stepFrames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6))); }

// Tests before the first step and after the last: 1 second allows 60 steps and 61 tests, and 0
// tests once without stepping.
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
    // Collecting first keeps callbacks that change the tree from disturbing the walk; the enabled
    // test then skips components an earlier callback switched off.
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
    // The copy keeps the loop steady if w.roots changes. Destruction precedes the clearing below,
    // so queue entries it adds are dropped too.
    auto roots = w.roots;
    for (auto& r : roots) ObjectAccess::destroyNow(r);
    w.roots.clear();
    // Counted up, not zeroed, so an epoch remembered before the reset doesn't match right after
    // it.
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
    // Static, so the reference returned for an out-of-range list number stays valid.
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
