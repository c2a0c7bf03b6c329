/*
 * Runs coroutines and delayed calls from one shared scheduler. Starting a routine runs its first
 * step at once; each co_await then records in the promise what it waits for, and runRoutines()
 * resumes those whose wait is over. Stopping only sets a flag, and cleanup() destroys the frames
 * later, when none of them is executing. Delayed calls sit in a map sorted by due time, which
 * runDelayedCalls() empties from the front. Both kinds of work may start, stop or cancel others
 * while they run, and much of the ordering here exists for that.
 */
#include "platform/routines.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/core.h"
#include "platform/detail_routines.h"
#include "platform/log.h"

namespace pf {

namespace {

// Slack for rounding in summed frame times: a 0.2 second wait is due at 0.1999999 instead of one
// frame late.
constexpr double kEps = 1e-6;

// The scheduler owns the coroutine frame behind h. While running is set the frame is executing and
// must be neither resumed nor destroyed. A parent of 0 means no routine awaits this one.
struct RoutineRec {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    std::weak_ptr<Component> ownerWeak;
    std::string name;
    Routine::Handle h;
    std::uint64_t parent = 0;
    bool stopped = false;
    bool running = false;
    bool done = false;
};

// An empty fn means the call goes to the owner's method called name.
struct Call {
    const Component* owner = nullptr;
    std::weak_ptr<Component> ownerWeak;
    std::string name;
    std::function<void()> fn;
    double rate = 0;
    bool repeating = false;
};

struct Scheduler {
    // Held by pointer so that a record keeps its address when a step starts another routine and
    // the vector grows.
    std::vector<std::unique_ptr<RoutineRec>> routines;
    std::uint64_t nextRoutine = 1;
    // The key is due time, then a running number, so calls due at the same time run in the order
    // they were added and never collide.
    std::map<std::pair<double, std::uint64_t>, Call> calls;
    std::uint64_t nextCall = 1;
    RoutineRec* current = nullptr;
    ~Scheduler() {
        for (auto& r : routines)
            if (r->h && !r->running) r->h.destroy();
    }
};

Scheduler& S() {
    static Scheduler s;
    return s;
}

// Ids start at 1 and aren't reused, so 0 or the id of a removed record gives null.
RoutineRec* findRec(std::uint64_t id) {
    for (auto& r : S().routines)
        if (r->id == id) return r.get();
    return nullptr;
}
RoutineRec* findRecByHandle(Routine::Handle h) {
    for (auto& r : S().routines)
        if (r->h == h) return r.get();
    return nullptr;
}

// Routines without an owner are never gone; the weak pointer tells a destroyed owner without
// touching the raw one.
bool ownerGone(const RoutineRec& r) {
    if (!r.owner) return false;
    auto o = r.ownerWeak.lock();
    return !o || !o->isAlive();
}

// Also stops the routines it awaits, down the chain. It only flags them, because a routine may
// stop itself from inside its own step.
void markStopped(RoutineRec& r) {
    if (r.stopped || r.done) return;
    r.stopped = true;
    for (auto& c : S().routines)
        if (c->parent == r.id) markStopped(*c);
}

// Steps can nest, as when one starts another routine, so the previous current record is saved and
// put back.
void resume(RoutineRec& r) {
    RoutineRec* prev = S().current;
    S().current = &r;
    r.running = true;
    // Cleared before the step, not after: the step's own co_await writes the next wait here.
    r.h.promise().wait = {};
    r.h.resume();
    r.running = false;
    S().current = prev;
    if (!r.h.done()) return;
    r.done = true;
    // A caller waiting on this routine carries on in the same frame, as if the
    // child's steps were its own.
    if (r.parent == 0) return;
    // The parent must really be suspended on this child. If the child ends within its first step
    // the parent is still running, and ChildAwaiter lets it carry on instead.
    RoutineRec* p = findRec(r.parent);
    if (p && !p->done && !p->stopped && !p->running && p->h.promise().wait.kind == detail::Wait::Child &&
        p->h.promise().wait.child.id == r.id)
        resume(*p);
}

// Returns an empty handle when the start is refused; the unused coroutine frame is then destroyed
// with the routine parameter.
RoutineHandle startImpl(const Component* owner, std::string name, Routine routine, std::uint64_t parent) {
    if (!routine.valid()) return {};
    if (owner) {
        if (!owner->isAlive() || !owner->gameObject().activeInHierarchy()) {
            log::warning("routine \"" + name + "\" not started: its object \"" +
                         (owner->isAlive() ? owner->gameObject().name() : std::string("?")) +
                         "\" is inactive");
            return {};
        }
    }
    auto rec = std::make_unique<RoutineRec>();
    rec->id = S().nextRoutine++;
    rec->owner = owner;
    if (owner) rec->ownerWeak = std::const_pointer_cast<Component>(owner->shared_from_this());
    rec->name = std::move(name);
    // Ownership passes from the Routine to the record; without release() both would destroy the
    // frame.
    rec->h = routine.release();
    rec->parent = parent;
    RoutineRec* r = rec.get();
    // Listed before its first step, because a co_await in that step looks the record up by handle.
    S().routines.push_back(std::move(rec));
    resume(*r);
    return RoutineHandle{r->id};
}

// A timed wait needs a later frame as well as the elapsed time, so seconds(0) still skips to the
// next frame. The Child case covers a child that was stopped, since resume() wakes the parent only
// when the child finishes.
bool due(RoutineRec& r) {
    auto& w = r.h.promise().wait;
    switch (w.kind) {
        case detail::Wait::None:
            return true;
        case detail::Wait::Seconds:
            return frameCount() > w.frame && time() - w.start >= w.seconds - kEps;
        case detail::Wait::Frame:
            return frameCount() > w.frame;
        case detail::Wait::Until:
            return w.until && w.until();
        case detail::Wait::Child:
            return !routineRunning(w.child);
        case detail::Wait::Done:
            return false;
    }
    return false;
}

// A stopped routine that is still executing is left for a later pass.
void cleanup() {
    auto& v = S().routines;
    std::vector<Routine::Handle> dead;
    std::erase_if(v, [&](std::unique_ptr<RoutineRec>& r) {
        if ((r->done || r->stopped) && !r->running) {
            dead.push_back(r->h);
            return true;
        }
        return false;
    });
    // Destroying a frame may run destructors that touch the scheduler, so do it last.
    for (auto h : dead)
        if (h) h.destroy();
}

}  // namespace

// The exception goes no further: the routine counts as finished and a waiting parent continues.
void Routine::promise_type::unhandled_exception() { log::error("a routine ended with an exception"); }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}
Routine::~Routine() {
    if (h_) h_.destroy();
}

// The child takes the parent's owner and name. Returning false resumes the parent immediately,
// which also happens when the child could not be started.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineRec* p = findRecByHandle(parent);
    const Component* owner = p ? p->owner : nullptr;
    started = startImpl(owner, p ? p->name : std::string(), std::move(*child), p ? p->id : 0);
    if (!routineRunning(started)) return false;  // ended in its first step: carry on at once
    parent.promise().wait.kind = detail::Wait::Child;
    parent.promise().wait.child = started;
    return true;
}

void SecondsAwaiter::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = detail::Wait::Seconds;
    w.start = time();
    w.seconds = seconds;
    w.frame = frameCount();
}
void FrameAwaiter::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = detail::Wait::Frame;
    w.frame = frameCount();
}
// Reached only after await_ready() found the predicate false.
void UntilAwaiter::await_suspend(Routine::Handle h) {
    auto& w = h.promise().wait;
    w.kind = detail::Wait::Until;
    w.until = std::move(pred);
}

bool routineRunning(RoutineHandle h) {
    if (!h) return false;
    RoutineRec* r = findRec(h.id);
    return r && !r->done && !r->stopped;
}

RoutineHandle startGlobalRoutine(Routine r) { return startImpl(nullptr, "", std::move(r), 0); }

// ---- Component members ----------------------------------------------------------------

RoutineHandle Component::startRoutine(Routine r) { return startImpl(this, "", std::move(r), 0); }
RoutineHandle Component::startRoutine(std::string name, Routine r) {
    return startImpl(this, std::move(name), std::move(r), 0);
}
// Matches top-level routines only; awaited children share the name and are stopped through their
// parent.
void Component::stopRoutine(std::string_view name) {
    for (auto& r : S().routines)
        if (r->owner == this && r->parent == 0 && r->name == name) markStopped(*r);
}
void Component::stopRoutine(RoutineHandle h) {
    if (RoutineRec* r = findRec(h.id); r && r->owner == this) markStopped(*r);
}
void Component::stopAllRoutines() { detail::stopRoutinesOf(this); }

namespace {
// A negative delay counts as zero.
void addCall(const Component* owner, std::string name, std::function<void()> fn, double delay, double rate,
             bool repeating) {
    Call c;
    c.owner = owner;
    if (owner) c.ownerWeak = std::const_pointer_cast<Component>(owner->shared_from_this());
    c.name = std::move(name);
    c.fn = std::move(fn);
    c.rate = rate;
    c.repeating = repeating;
    S().calls.emplace(std::make_pair(time() + std::max(0.0, delay), S().nextCall++), std::move(c));
}
}  // namespace

void Component::invoke(std::string name, float delay) { addCall(this, std::move(name), {}, delay, 0, false); }
void Component::invokeRepeating(std::string name, float delay, float rate) {
    if (rate <= 0) {
        log::warning("repeating call \"" + name + "\" needs a rate above 0; it runs once");
        addCall(this, std::move(name), {}, delay, 0, false);
        return;
    }
    addCall(this, std::move(name), {}, delay, rate, true);
}
void Component::cancelInvoke(std::string_view name) {
    std::erase_if(S().calls,
                  [&](const auto& kv) { return kv.second.owner == this && kv.second.name == name; });
}
// Spares calls that carry a function, such as delayed destroys; cancelCallsOf() drops those too.
void Component::cancelInvoke() {
    std::erase_if(S().calls, [&](const auto& kv) { return kv.second.owner == this && !kv.second.fn; });
}
bool Component::isInvoking(std::string_view name) const {
    for (auto& kv : S().calls)
        if (kv.second.owner == this && kv.second.name == name) return true;
    return false;
}

void invokeFunction(Component* owner, std::function<void()> fn, double delay) {
    addCall(owner, "", std::move(fn), delay, 0, false);
}

namespace detail {

// Each call is taken out of the map before it runs, so it may add or cancel calls freely. One
// added with no delay still runs in this pass.
void runDelayedCalls() {
    auto& calls = S().calls;
    while (!calls.empty()) {
        auto it = calls.begin();
        if (it->first.first > time() + kEps) break;
        double dueAt = it->first.first;
        Call c = std::move(it->second);
        calls.erase(it);
        // Holding the owner keeps it in memory until its call returns.
        std::shared_ptr<Component> owner;
        if (c.owner) {
            owner = c.ownerWeak.lock();
            if (!owner || !owner->isAlive()) continue;
        }
        if (c.repeating) {
            Call again = c;
            // Counting from the due time avoids drift. When late, the next run lands just outside
            // this pass: due at 1.0 with rate 0.5 and time 2.2, it is set just after 2.2 and the
            // missed runs are dropped.
            double next = std::max(dueAt + c.rate, time() + kEps * 2);
            // Queued before the call runs, so that the call can cancel its own repetition.
            calls.emplace(std::make_pair(next, S().nextCall++), std::move(again));
        }
        if (c.fn) {
            c.fn();
        } else if (owner && !owner->callMethod(c.name, {})) {
            log::debug("delayed call \"" + c.name + "\" has no receiver");
        }
    }
}

void runRoutines() {
    auto& v = S().routines;
    // Routines started during the pass have already taken their first step and wait for the next
    // one. The check against v.size() covers a step that resets the queues and shrinks the list.
    size_t n = v.size();
    for (size_t i = 0; i < n && i < v.size(); ++i) {
        RoutineRec& r = *v[i];
        if (r.done || r.stopped || r.running) continue;
        if (ownerGone(r)) {
            markStopped(r);
            continue;
        }
        if (due(r)) resume(r);
    }
    cleanup();
}

void stopRoutinesOf(const Component* c) {
    for (auto& r : S().routines)
        if (r->owner == c) markStopped(*r);
}

void cancelCallsOf(const Component* c) {
    std::erase_if(S().calls, [&](const auto& kv) { return kv.second.owner == c; });
}

// A routine that is executing right now survives this cleanup and goes in a later one.
void resetTimeQueues() {
    for (auto& r : S().routines) r->stopped = true;
    cleanup();
    S().calls.clear();
}

}  // namespace detail
}  // namespace pf
