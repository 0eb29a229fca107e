#pragma once

#include <chrono>

namespace engine {

// Where the frame loop's time comes from; nothing else reads the wall clock for game time.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds of real time that passed since the previous frame.
    virtual double NextFrameDelta() = 0;
};

// Advances exactly `step` seconds every frame: headless runs and tests repeat bit for bit.
class FixedClock final : public FrameClock {
public:
    explicit FixedClock(double step) : _step(step) {}
    double NextFrameDelta() override { return _step; }
    double Step() const { return _step; }

private:
    double _step;
};

// The monotonic clock. A frame after a long stall (a debugger, a dragged window) counts as at
// most `maxDelta` seconds, so game time never jumps far ahead.
class RealClock final : public FrameClock {
public:
    explicit RealClock(double maxDelta = 0.25);
    double NextFrameDelta() override;

private:
    using Clock = std::chrono::steady_clock;
    double _maxDelta;
    Clock::time_point _last;
    bool _started = false;
};

} // namespace engine
