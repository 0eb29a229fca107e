/*
 * Turns steady-clock readings into frame deltas; the first call has no earlier reading and returns
 * 0.
 */
#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

RealClock::RealClock(double maxDelta) : _maxDelta(maxDelta) {}

double RealClock::NextFrameDelta() {
    const auto now = Clock::now();
    if (!_started) {
        _started = true;
        _last = now;
        return 0.0;
    }
    const double delta = std::chrono::duration<double>(now - _last).count();
    // Stored before the clamp, so the cut part of a stall is dropped: after 3 s the frame gets
    // _maxDelta and the next one starts afresh.
    _last = now;
    return std::clamp(delta, 0.0, _maxDelta);
}

} // namespace engine
