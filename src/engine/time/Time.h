#pragma once

#include <cstdint>

namespace engine {

// The frame loop's clocks, all in seconds. Owned by the Engine, which advances it once per frame
// and once per physics step; everything else only reads it (and sets the scale and fixed step).
//
//   game time   scaled by TimeScale(): slow motion slows it, a scale of 0 stops it; held still
//               while the application is away (see Held), whatever the scale
//   real time   unscaled: the sum of the frame clock's deltas since the engine started
//   fixed step  the physics step, in game time; 0.02 s unless changed (slow motion scales it)
class Time {
public:
    static constexpr double kDefaultFixedDeltaTime = 0.02;
    // Comparisons of accumulated times allow this much rounding: a wait of 1 s at 60 frames
    // per second ends on frame 60, not on frame 61 because 60 sums of 1/60 fall just short.
    static constexpr double kEpsilon = 1e-9;

    double GameTime() const { return _gameTime; }
    double DeltaTime() const { return _deltaTime; }   // game time of this frame
    double RealTime() const { return _realTime; }
    double RealDeltaTime() const { return _realDeltaTime; }

    double TimeScale() const { return _timeScale; }
    // A negative scale is refused (logged); 0 pauses game time and physics.
    void SetTimeScale(double scale);

    // While held, game time and physics stand still on top of the scale, which keeps its value
    // (and may still be set): letting go goes on at whatever scale is in force then, a slow
    // motion's as well. The engine holds it while its application is away.
    bool Held() const { return _held; }
    void SetHeld(bool held) { _held = held; }

    double FixedDeltaTime() const { return _fixedDeltaTime; }
    // Takes effect from the next physics step; a step that is not above 0 is refused (logged).
    void SetFixedDeltaTime(double seconds);
    // Game time up to which physics has been stepped.
    double FixedTime() const { return _fixedTime; }

    // Frames started so far: 1 during the first frame, 0 before it.
    std::int64_t FrameCount() const { return _frameCount; }
    // Physics steps taken so far (by the frame loop; hand steps do not count).
    std::int64_t PhysicsStepCount() const { return _physicsStepCount; }
    // True while the frame loop runs the per-physics-step hooks and the simulation.
    bool InPhysicsStep() const { return _inPhysicsStep; }

private:
    friend class Engine;
    void AdvanceFrame(double realDelta);
    bool PhysicsStepDue() const;
    void BeginPhysicsStep();
    void EndPhysicsStep() { _inPhysicsStep = false; }
    // Gives up on the steps this frame could not take (see Engine's step limit).
    void DropPendingPhysicsSteps() { _fixedTime = _gameTime; }

    double _gameTime = 0.0;
    double _deltaTime = 0.0;
    double _realTime = 0.0;
    double _realDeltaTime = 0.0;
    double _timeScale = 1.0;
    bool _held = false;
    double _fixedDeltaTime = kDefaultFixedDeltaTime;
    double _fixedTime = 0.0;
    std::int64_t _frameCount = 0;
    std::int64_t _physicsStepCount = 0;
    bool _inPhysicsStep = false;
};

} // namespace engine
