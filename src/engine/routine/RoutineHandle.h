#pragma once

#include <memory>

namespace engine {

struct RoutineState;

// Names one started routine. It goes stale when the routine ends or is stopped; a stale handle
// answers false and Stop() does nothing, so handles may be kept and compared freely.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsRunning() const;
    // Stops the routine; when it is running right now (it stops itself), at its next wait.
    void Stop();
    void Reset() { _state.reset(); }
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineState> _state;
};

} // namespace engine
