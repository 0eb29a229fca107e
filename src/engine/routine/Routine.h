#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

// A resumable routine: a C++20 coroutine that returns Routine and waits with co_await on
//   NextFrame(), NextPhysicsStep(), WaitGameSeconds(s), WaitRealSeconds(s), WaitUntil(predicate)
// or on another Routine, which then runs to its end inside this one:
//
//     engine::Routine Blink(engine::SceneObject& light) {
//         for (int i = 0; i < 3; ++i) {
//             light.SetActive(!light.ActiveSelf());
//             co_await engine::WaitGameSeconds(0.5);
//         }
//     }
//     ... StartRoutine(Blink(lamp));
//
// A routine is started by Component::StartRoutine (which owns it) and runs at once up to its
// first wait. It is resumed by the frame loop only: after a physics step (NextPhysicsStep) or
// after the per-frame hooks (the others). A wait never ends in the frame (or step) it began,
// except WaitUntil, which goes straight on when its predicate already holds.
//
// Every wait names its clock: game seconds follow the time scale (a scale of 0 holds them),
// real seconds do not. An exception thrown out of a routine ends it with a log line; one thrown
// by an awaited routine is rethrown in the routine that awaited it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }

    class ChildAwaiter;
    // co_await on a routine runs it to its end inside the awaiting routine.
    ChildAwaiter operator co_await() && noexcept;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// What the scheduler knows about one started routine (and the routines it awaits).
enum class WaitKind { None, NextFrame, NextPhysicsStep, GameSeconds, RealSeconds, Until };

struct RoutineState {
    Routine root;                        // owns the outermost coroutine frame
    std::coroutine_handle<> resumePoint;   // the innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    double until = 0.0;                  // seconds on the wait's clock
    std::function<bool()> predicate;
    std::int64_t sinceFrame = 0;         // frame count when the wait began
    std::int64_t sinceStep = 0;          // physics step count when the wait began
    bool running = false;                // inside resume(): stopping is deferred to the next wait
    bool finished = false;
    bool stopRequested = false;
    RoutineScheduler* scheduler = nullptr;
};

struct Routine::promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;   // the routine awaiting this one, if any
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept {
            promise_type& promise = handle.promise();
            if (promise.continuation) return promise.continuation;
            if (promise.state) promise.state->finished = true;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

class Routine::ChildAwaiter {
public:
    explicit ChildAwaiter(Routine child) : _child(std::move(child)) {}
    bool await_ready() const noexcept { return !_child._handle || _child._handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        promise_type& promise = _child._handle.promise();
        promise.state = parent.promise().state;
        promise.continuation = parent;
        return _child._handle;   // symmetric transfer: the child starts now
    }
    void await_resume() {
        if (_child._handle && _child._handle.promise().error) std::rethrow_exception(_child._handle.promise().error);
    }

private:
    Routine _child;
};

inline Routine::ChildAwaiter Routine::operator co_await() && noexcept { return ChildAwaiter(std::move(*this)); }

// The waits. Each is an awaitable usable only inside a Routine.
class Wait {
public:
    Wait(WaitKind kind, double seconds, std::function<bool()> predicate = {})
        : _kind(kind), _seconds(seconds), _predicate(std::move(predicate)) {}
    bool await_ready() const { return _kind == WaitKind::Until && _predicate(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}

private:
    WaitKind _kind;
    double _seconds;
    std::function<bool()> _predicate;
};

// Until the next frame's routine phase (after its per-frame hooks).
inline Wait NextFrame() { return Wait(WaitKind::NextFrame, 0.0); }
// Until after the next physics step taken by the frame loop (none while the time scale is 0).
inline Wait NextPhysicsStep() { return Wait(WaitKind::NextPhysicsStep, 0.0); }
// Until `seconds` of game time have passed (scaled; paused while the scale is 0).
inline Wait WaitGameSeconds(double seconds) { return Wait(WaitKind::GameSeconds, seconds); }
// Until `seconds` of real time have passed (unscaled).
inline Wait WaitRealSeconds(double seconds) { return Wait(WaitKind::RealSeconds, seconds); }
// Until `predicate` holds; checked once per frame in the routine phase.
inline Wait WaitUntil(std::function<bool()> predicate) { return Wait(WaitKind::Until, 0.0, std::move(predicate)); }

} // namespace engine
