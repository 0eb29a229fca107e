#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

class BallCollisionEnterTrigger;
class RingPoint;

// The hoop: a goal is the ball entering the income trigger above the rim and then the goal
// trigger below it. Entering the goal trigger first (coming up from under the hoop) spoils the
// shot. Contacts on the rim are reported too, for grading.
class Ring : public engine::Component {
public:
    engine::Event<> OnGoal;
    engine::Event<> OnPreComputeGoal;
    engine::Event<> OnBallCollision;
    engine::Event<> OnPreComputeBallCollision;

    // Called by its ring point once it has found the hoop's triggers.
    void Link(RingPoint& ringPoint, BallCollisionEnterTrigger& income, BallCollisionEnterTrigger& goal);
    void Reset();

    bool IsInIncome() const { return _isInIncome; }
    bool IsFailed() const { return _failed; }

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void OnIncome() { _isInIncome = true; }
    void OnPreComputeIncome() { _isInIncomePrecomputed = true; }
    void OnGoalTrigger();
    void OnPreComputeGoalTrigger();

    engine::Ref<RingPoint> _ringPoint;
    bool _isInIncome = false;
    bool _isInIncomePrecomputed = false;
    bool _failed = false;
    bool _failedPrecomputed = false;  // kept apart so a prediction never spoils the real shot
    std::vector<engine::Subscription> _subscriptions;
};
