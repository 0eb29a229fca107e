/*
 * Drives started coroutines from wait to wait. Register stores a routine's state and Resume runs
 * it until it suspends or ends; a Wait that suspends calls back into Suspend, which notes what
 * must happen first. The two phase methods then look for waits that are due and resume them. Ended
 * entries stay in the list until Compact runs outside the phases, so indices hold while routines
 * start and stop others.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/time/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

} // namespace

// An awaited routine shares the state of the one awaiting it, so a wait at any depth suspends the
// whole chain under one entry.
void Wait::await_suspend(Routine::Handle handle) {
    RoutineState* state = handle.promise().state;
    assert(state && "a Wait can only be awaited inside a routine started by the scheduler");
    state->scheduler->Suspend(*state, handle, _kind, _seconds, std::move(_predicate));
}

bool RoutineHandle::IsRunning() const {
    const auto state = _state.lock();
    return state && !state->finished && !state->stopRequested;
}

void RoutineHandle::Stop() {
    if (const auto state = _state.lock()) state->scheduler->Stop(*state);
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

std::shared_ptr<RoutineState> RoutineScheduler::Register(Routine routine) {
    if (!routine.IsValid()) {
        spdlog::warn("[Routine] an empty routine was started; nothing runs");
        return nullptr;
    }
    auto state = std::make_shared<RoutineState>();
    state->scheduler = this;
    state->root = std::move(routine);
    state->root._handle.promise().state = state.get();
    // The coroutine is created suspended, so the first Resume starts its body.
    state->resumePoint = state->root._handle;
    _routines.push_back(state);
    return state;
}

// Runs the routine up to its next wait or its end. The old wait is cleared first because Suspend
// writes the new one during resume(). While `running` is set, Stop only leaves a request, which is
// honoured here once control is back: a coroutine frame must not be destroyed while it executes.
void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    state.running = true;
    state.resumePoint.resume();
    state.running = false;
    if (state.finished) {
        // The exception lives in the coroutine frame, so it has to be read before Release destroys
        // that frame.
        if (const auto& error = state.root._handle.promise().error)
            spdlog::error("[Routine] ended by an exception: {}", Describe(error));
        Release(state);
    } else if (state.stopRequested) {
        Release(state);
    }
}

void RoutineScheduler::Release(RoutineState& state) {
    // Set before the frames go, so a Stop call from one of their destructors returns at once. The
    // routines being awaited are held inside the outer frame and go with it.
    state.finished = true;
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    // Destroying the frames runs the routines' destructors, which may start or stop routines.
    Routine frames = std::move(state.root);
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.finished || state.stopRequested) return;
    state.stopRequested = true;
    if (!state.running) Release(state);
}

void RoutineScheduler::StopAll() {
    // The size is read again on each pass, so a routine started by a destructor during the loop is
    // stopped too.
    for (std::size_t i = 0; i < _routines.size(); ++i) Stop(*_routines[i]);
    if (_phaseDepth == 0) Compact();
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->finished && !s->stopRequested; }));
}

// Stores the innermost coroutine as the place to resume, along with the clock readings at this
// moment. At game time 12.0, a wait of 0.5 game seconds gives `until` = 12.5. The sum is also made
// for waits without a duration, where IsDue ignores it.
void RoutineScheduler::Suspend(RoutineState& state, std::coroutine_handle<> at, WaitKind kind, double seconds,
                               std::function<bool()> predicate) {
    state.resumePoint = at;
    state.wait = kind;
    state.sinceFrame = _time.FrameCount();
    state.sinceStep = _time.PhysicsStepCount();
    state.until = (kind == WaitKind::RealSeconds ? _time.RealTime() : _time.GameTime()) + seconds;
    state.predicate = std::move(predicate);
}

bool RoutineScheduler::IsDue(RoutineState& state) const {
    // A wait begun in frame 7 is looked at from frame 8 on, even when it asks for zero seconds.
    const bool laterFrame = state.sinceFrame < _time.FrameCount();
    switch (state.wait) {
    case WaitKind::NextFrame:
        return laterFrame;
    case WaitKind::GameSeconds:
        return laterFrame && _time.GameTime() >= state.until - Time::kEpsilon;
    case WaitKind::RealSeconds:
        return laterFrame && _time.RealTime() >= state.until - Time::kEpsilon;
    case WaitKind::Until:
        // The frame test comes first, so the predicate is not called again in the frame where the
        // wait began.
        return laterFrame && state.predicate();
    // Physics waits are resumed by ResumeAfterPhysicsStep alone, so the per-frame phase passes
    // over them.
    case WaitKind::NextPhysicsStep:
    case WaitKind::None:
        return false;
    }
    return false;
}

void RoutineScheduler::ResumeAfterPhysicsStep() {
    ++_phaseDepth;
    const std::size_t count = _routines.size();   // routines started during the phase wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        // The reference is to the shared state, not the vector slot, so it survives a reallocation
        // when a resumed routine starts another.
        RoutineState& state = *_routines[i];
        if (state.finished || state.running || state.wait != WaitKind::NextPhysicsStep) continue;
        // A wait begun at step count 40 resumes once the count reaches 41.
        if (state.sinceStep < _time.PhysicsStepCount()) Resume(state);
    }
    if (--_phaseDepth == 0) Compact();
}

void RoutineScheduler::ResumeAfterUpdate() {
    ++_phaseDepth;
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *_routines[i];
        if (state.finished || state.running || state.wait == WaitKind::None) continue;
        bool due = false;
        // Only the predicate can bring game code's exceptions here; those from a routine's body
        // are caught by its promise. One failing condition ends its own routine and the loop goes
        // on.
        try {
            due = IsDue(state);
        } catch (...) {
            spdlog::error("[Routine] stopped: its wait condition threw: {}", Describe(std::current_exception()));
            Stop(state);
            continue;
        }
        if (due) Resume(state);
    }
    // Erasing inside a phase would shift the entries that an outer loop is still indexing, so only
    // the outermost phase compacts.
    if (--_phaseDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(_routines, [](const auto& state) { return state->finished; });
}

} // namespace engine
