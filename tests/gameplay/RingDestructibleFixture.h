#pragma once

// The street's ring point with its "Targets" switched on, the real target templates from the
// real pool, a ball of the catalogue and real physics on a fixed clock (one physics step a frame).

#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Curve.h"
#include "engine/events/Event.h"
#include "gameplay/BallFixture.h"
#include "gameplay/Goal.h"
#include "gameplay/RingPointRules.h"

class GameObjectPool;
class RingDestructible;
class RingDestructibleController;
class RingPoint;

namespace ring_destructible_test {

// The match as the controller will be: shooting or aiming, and what it was asked to slow down.
class TargetsMatch final : public RingPointMatch {
public:
    struct SlowMotion {
        engine::Curve curve;
        float duration;
    };
    bool shooting = false;
    std::vector<SlowMotion> slowMotions;

    bool IsShooting() const override { return shooting; }
    int PerfectX() const override { return 0; }
    glm::vec4 LevelColor() const override { return glm::vec4(1.0f); }
    void MakeSlowMotion(const engine::Curve& curve, float duration) override { slowMotions.push_back({curve, duration}); }
};

struct TargetHit {
    Goal goal;
    RingDestructible* destructible;
};

struct TargetsFixture : ball_test::BallFixture {
    TargetsMatch targetsMatch;
    GameObjectPool* pool = nullptr;
    RingPoint* ringPoint = nullptr;
    RingDestructibleController* controller = nullptr;
    Ball* ball = nullptr;
    std::vector<TargetHit> destroyed;
    std::vector<TargetHit> predicted;
    std::vector<engine::Subscription> subscriptions;

    TargetsFixture();
    bool Ready() const { return pool && ringPoint && controller && ball; }

    // Places kind `randomValue` on the marks and makes the ring point current.
    void Place(int randomValue);
    RingDestructible& Target(std::size_t mark) const;
    // The ball in play flies from `from` with `velocity` (m/s) for up to `seconds` of game time,
    // or until `until` holds after a frame.
    template <class Until>
    void Fly(glm::vec3 from, glm::vec3 velocity, double seconds, Until until) {
        Launch(from, velocity);
        for (int frame = 0; frame < static_cast<int>(seconds / ball_test::kStep) && !until(); ++frame) test.Frames(1);
    }
    void Fly(glm::vec3 from, glm::vec3 velocity, double seconds) {
        Fly(from, velocity, seconds, [] { return false; });
    }
    // Out of every volume again, at rest.
    void Park();

private:
    void Launch(glm::vec3 from, glm::vec3 velocity);
};

}  // namespace ring_destructible_test
