#include "engine/time/Time.h"

#include <spdlog/spdlog.h>

namespace engine {

void Time::SetTimeScale(double scale) {
    // The negated test also refuses NaN, for which scale >= 0.0 is false.
    if (!(scale >= 0.0)) {
        spdlog::warn("[Time] time scale {} refused; it stays {}", scale, _timeScale);
        return;
    }
    _timeScale = scale;
}

void Time::SetFixedDeltaTime(double seconds) {
    if (!(seconds > 0.0)) {
        spdlog::warn("[Time] fixed step {} s refused; it stays {} s", seconds, _fixedDeltaTime);
        return;
    }
    _fixedDeltaTime = seconds;
}

void Time::AdvanceFrame(double realDelta) {
    ++_frameCount;
    _realDeltaTime = realDelta;
    _realTime += realDelta;
    _deltaTime = _held ? 0.0 : realDelta * _timeScale;
    _gameTime += _deltaTime;
}

// With a step of 0.02 and game time at 0.05, the steps ending at 0.02 and 0.04 are due; the one
// ending at 0.06 waits for a later frame.
bool Time::PhysicsStepDue() const { return _fixedTime + _fixedDeltaTime <= _gameTime + kEpsilon; }

void Time::BeginPhysicsStep() {
    _fixedTime += _fixedDeltaTime;
    ++_physicsStepCount;
    _inPhysicsStep = true;
}

} // namespace engine
