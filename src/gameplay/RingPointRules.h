#pragma once

#include <glm/vec4.hpp>

namespace engine {
class Curve;
}

// The match controller's numbers a ring point grades and reacts by. The controller hands its
// own; these are the game's defaults.
struct RingPointRules {
    float TimeForLucky = 0.8f;         // s of rattling after the first contact that make a lucky goal
    float TimeForDirtyPerfect = 0.1f;  // s after a rim touch within which a goal is still perfect
    int PerfectXToExplosion = 3;       // perfect series length that blows the board up
};

// What a ring point asks of the match while a shot is on.
class RingPointMatch {
public:
    virtual ~RingPointMatch() = default;
    // A thrown ball is in flight (the controller's Shoot state).
    virtual bool IsShooting() const = 0;
    // The perfect series including the goal being reported (read after OnGoal's listeners ran).
    virtual int PerfectX() const = 0;
    // The colour the houses take on a goal.
    virtual glm::vec4 LevelColor() const = 0;
    // A short slow motion: the game's time scale follows `curve` over `duration` seconds of real
    // time (a target beside the hoop that the thrown ball passed close by). A match without slow
    // motion ignores it.
    virtual void MakeSlowMotion(const engine::Curve& curve, float duration) {
        (void)curve;
        (void)duration;
    }
};
