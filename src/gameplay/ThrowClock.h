#pragma once

class CinematicEffect;

namespace engine {
class Time;
}

// The physics steps a throw will get, handed out as the frame loop will hand them out. A frame
// begins by advancing game time by its length times the time scale, runs the steps that fell
// due, and ends with the cinematic's Update, which (once the ball has entered the slow-motion
// trigger) sets the time scale and the step from its curves over the window. The sums are the
// frame loop's own, term for term, so the steps and their fixed times come out to the bit.
//
// A throw leaves between two frames (pointer events are dispatched before a frame runs). It
// may leave now, or `releaseInFrames` frames from now, each as long as this one: a hand that
// plans ahead of its release runs the clock on to the moment it will let go.
class ThrowClock {
public:
    ThrowClock(const engine::Time& time, const CinematicEffect* slowMotion, int releaseInFrames = 0);

    // Moves on to the next physics step of the throw and returns its length (s); FixedTime() is
    // then the fixed time that step ends at.
    double NextStep();
    double FixedTime() const { return _fixedTime; }
    // Game time at the release: the throw's fail timer is armed then.
    double ReleaseGameTime() const { return _releaseGameTime; }
    // The ball entered the trigger in the step just taken: the window opens at this frame's
    // game time, as the cinematic opens it when the trigger reports.
    void EnterSlowMotion();
    bool SlowedDown() const { return _slowMotion; }
    // The shortest step the throw may get (s).
    double ShortestStep() const;

private:
    static constexpr int kMaxFrames = 100000;
    bool Due() const;
    void EndFrame();

    const CinematicEffect* _effect;
    double _gameTime;
    double _fixedTime;
    double _step;
    double _scale;
    double _frame;   // the frames to come last as long as this one (real seconds)
    double _releaseGameTime = 0.0;
    bool _slowMotion = false;
    double _start = 0.0;
    double _end = 0.0;
};
