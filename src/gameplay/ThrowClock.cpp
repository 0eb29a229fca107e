/*
 * Simulates the coming frames on private copies of the game time, fixed time, step and time scale,
 * so the engine's clock is only read. NextStep runs frames until a step is due. Once
 * EnterSlowMotion has opened the window, EndFrame changes the scale and step between those frames.
 */
#include "gameplay/ThrowClock.h"

#include <algorithm>

#include "engine/assets/Curve.h"
#include "engine/time/Time.h"
#include "gameplay/CinematicEffect.h"

ThrowClock::ThrowClock(const engine::Time& time, const CinematicEffect* slowMotion, int releaseInFrames)
    : _effect(slowMotion),
      _gameTime(time.GameTime()),
      _fixedTime(time.FixedTime()),
      _step(time.FixedDeltaTime()),
      _scale(time.TimeScale()),
      _frame(time.RealDeltaTime() > 0.0 ? time.RealDeltaTime() : 1.0 / 60.0) {
    // The frames before the release: nothing slows them, their steps are the world's own.
    for (int frame = 0; frame < releaseInFrames; ++frame) {
        _gameTime += _frame * _scale;
        while (Due()) _fixedTime += _step;
    }
    _releaseGameTime = _gameTime;
}

double ThrowClock::NextStep() {
    // Frames of no game time bring no step; past this many the step is taken anyway.
    for (int frames = 0; !Due() && frames < kMaxFrames; ++frames) {
        // The previous frame ends only when it has no step left, so a new scale first counts in
        // the next frame. With 1/60 s frames and 0.02 s steps from zero, the first step falls in
        // the second frame.
        EndFrame();
        _gameTime += _frame * _scale;
    }
    _fixedTime += _step;
    return _step;
}

void ThrowClock::EnterSlowMotion() {
    // A second entry must not restart the window. EndFrame relies on this check to have an effect
    // whenever _slowMotion is set.
    if (!_effect || _slowMotion) return;
    _slowMotion = true;
    _start = _gameTime;
    _end = _start + static_cast<double>(_effect->SlowMotionTime());
}

double ThrowClock::ShortestStep() const {
    if (!_effect) return _step;
    float factor = 1.0f;
    for (const engine::Keyframe& key : _effect->FixedTimeScaleCurve().Keys()) factor = std::min(factor, key.value);
    return std::min(_step, static_cast<double>(factor) * _effect->FixedDeltaTimeNormal());
}

bool ThrowClock::Due() const { return _fixedTime + _step <= _gameTime + engine::Time::kEpsilon; }

void ThrowClock::EndFrame() {
    if (!_slowMotion) return;
    const auto p = static_cast<float>(std::clamp((_gameTime - _start) / (_end - _start), 0.0, 1.0));
    _scale = std::max(0.0f, _effect->TimeScaleCurve().Evaluate(p));
    const double step = static_cast<double>(_effect->FixedTimeScaleCurve().Evaluate(p)) * _effect->FixedDeltaTimeNormal();
    // A curve value of zero or below keeps the previous step, as fixed time could not advance
    // otherwise.
    if (step > 0.0) _step = step;
}
