#pragma once
// Timed step routines (C++20 coroutines) and their waits.
//
//   pf::Routine Blinker::blink() {
//       while (true) { ...; co_await pf::seconds(0.2f); }
//   }
//   startRoutine("blink", blink());   // first step runs here
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace pf {

class Component;

// Identifies a started routine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};
bool routineRunning(RoutineHandle h);

namespace detail {
struct Wait {
    enum Kind { None, Seconds, Frame, Until, Child, Done } kind = None;
    double start = 0;
    double seconds = 0;
    long frame = 0;
    std::function<bool()> until;
    RoutineHandle child;
};
}  // namespace detail

class Routine {
  public:
    struct promise_type {
        detail::Wait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine inside another runs it as a step of the caller (its
    // first step at once) and resumes the caller when it ends.
    struct ChildAwaiter {
        Routine* child;
        RoutineHandle started;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{this, {}}; }

  private:
    Handle h_;
};

struct SecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Resumes on the first frame at which the scaled time since the wait is >= t;
// seconds(0) is the next frame.
inline SecondsAwaiter seconds(double t) { return SecondsAwaiter{t}; }

struct FrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline FrameAwaiter nextFrame() { return {}; }

struct UntilAwaiter {
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
// Checked once a frame at the routine stage.
// GCC 12 destroys the captures of a lambda written inside the co_await
// expression twice; put the predicate in a named variable first.
inline UntilAwaiter waitUntil(std::function<bool()> pred) { return UntilAwaiter{std::move(pred)}; }

// Routines not owned by a component (start-up code and tests); they end with resetWorld.
RoutineHandle startGlobalRoutine(Routine r);

// Delayed call of a function not tied to a method name (platform use: delayed
// destroy); dies with the owner when one is given.
void invokeFunction(Component* owner, std::function<void()> fn, double delay);

}  // namespace pf
