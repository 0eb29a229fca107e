#pragma once

// The match's side of a real throw at a ring point, for the tests that hold a prediction against
// the real throw: the ring point played by a match that aims and then shoots, the ball in play on
// its stand with an aiming helper on it, the goals and fails the ring point reports, and the
// match's throw played out.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/events/Event.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/BallFixture.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointRules.h"

namespace ball_test {

// The match a ring point reports to: aiming until the test says it shoots.
class AimThenShootMatch final : public RingPointMatch {
public:
    bool IsShooting() const override { return shooting; }
    int PerfectX() const override { return 0; }
    glm::vec4 LevelColor() const override { return glm::vec4(1.0f); }
    bool shooting = false;
};

struct AimedRingPoint {
    AimThenShootMatch aimThenShoot;
    RingPoint* ringPoint = nullptr;
    AimingHelper* aim = nullptr;
    Ball* ball = nullptr;
    std::vector<Goal> goals;
    int fails = 0;   // the ring point's
    std::vector<engine::Subscription> subscriptions;

    // Plays `point` with the match, puts a starter ball on its stand and an aiming helper on the
    // ball; the aim is ready after one more frame.
    void SetUp(BallFixture& fixture, RingPoint& point);

    // Throws the ball in play as the match does; true when the camera stands left of the hoop.
    bool Launch(glm::vec2 direction, float distance, float power);

    struct Outcome {
        std::optional<GoalType> goal;
        bool miss = false;
    };
    // Runs frames, `eachFrame()` after each, until the throw scores or fails or `frames` have
    // passed.
    template <class EachFrame>
    Outcome PlayOut(int frames, EachFrame eachFrame) {
        for (int frame = 0; frame < frames && goals.empty() && fails == 0 && _fixture->match.fails == _missesBefore;
             ++frame) {
            _fixture->test.Frames(1);
            eachFrame();
        }
        Outcome outcome;
        if (!goals.empty()) outcome.goal = goals.front().goalType;
        outcome.miss = fails > 0 || _fixture->match.fails > _missesBefore;
        return outcome;
    }

private:
    BallFixture* _fixture = nullptr;
    int _missesBefore = 0;
};

} // namespace ball_test
