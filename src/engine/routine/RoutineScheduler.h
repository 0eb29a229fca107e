#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Time;

// Runs the started routines. Owned by the Engine; the frame loop calls the Resume* phases.
// Routines resume in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` at once up to its first wait. `registered` is called with the handle before
    // the routine runs (owners record it there, so a routine that disables its owner stops).
    template <class OnRegistered>
    RoutineHandle Start(Routine routine, OnRegistered&& registered) {
        auto state = Register(std::move(routine));
        RoutineHandle handle(state);
        registered(handle);
        if (state) Resume(*state);
        return handle;
    }
    RoutineHandle Start(Routine routine) {
        return Start(std::move(routine), [](const RoutineHandle&) {});
    }

    void Stop(RoutineState& state);
    void StopAll();
    // Routines started and not yet ended.
    std::size_t Count() const;

    // Frame loop phases.
    void ResumeAfterPhysicsStep();
    void ResumeAfterUpdate();

    // Called by Wait when a routine suspends.
    void Suspend(RoutineState& state, std::coroutine_handle<> at, WaitKind kind, double seconds,
                 std::function<bool()> predicate);

private:
    std::shared_ptr<RoutineState> Register(Routine routine);
    void Resume(RoutineState& state);
    void Release(RoutineState& state);
    bool IsDue(RoutineState& state) const;
    void Compact();

    const Time& _time;
    std::vector<std::shared_ptr<RoutineState>> _routines;   // start order
    int _phaseDepth = 0;
};

} // namespace engine
