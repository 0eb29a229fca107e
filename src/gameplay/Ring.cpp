#include "gameplay/Ring.h"

#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/BallCollisionEnterTrigger.h"
#include "gameplay/RingPoint.h"

void Ring::Link(RingPoint& ringPoint, BallCollisionEnterTrigger& income, BallCollisionEnterTrigger& goal) {
    _ringPoint = &ringPoint;
    _subscriptions.clear();
    // The income volume is authored at twice its working size, so the ball must be well inside
    // the rim's column before it counts as coming from above.
    engine::Transform& incomeTransform = income.Object().GetTransform();
    incomeTransform.SetLocalScale(incomeTransform.LocalScale() * 0.5f);
    _subscriptions.push_back(income.OnBallCollisionEnter.Subscribe([this] { OnIncome(); }));
    _subscriptions.push_back(income.OnPreComputeBallCollisionEnter.Subscribe([this] { OnPreComputeIncome(); }));
    _subscriptions.push_back(goal.OnBallCollisionEnter.Subscribe([this] { OnGoalTrigger(); }));
    _subscriptions.push_back(goal.OnPreComputeBallCollisionEnter.Subscribe([this] { OnPreComputeGoalTrigger(); }));
}

void Ring::Reset() {
    _isInIncome = false;
    _isInIncomePrecomputed = false;
    _failed = false;
    _failedPrecomputed = false;
}

void Ring::OnGoalTrigger() {
    if (_failed) return;
    if (_isInIncome) OnGoal.Invoke();
    else _failed = true;  // came up through the hoop: no goal in this shot
}

void Ring::OnPreComputeGoalTrigger() {
    if (_failedPrecomputed) return;
    if (_isInIncomePrecomputed) OnPreComputeGoal.Invoke();
    else _failedPrecomputed = true;
}

void Ring::OnCollisionEnter(const engine::Collision& collision) {
    RingPoint* ringPoint = _ringPoint.Get();
    if (!ringPoint || !collision.other) return;
    // Only contacts on the rim itself; the board reports its own.
    bool onRim = false;
    for (const engine::ContactPoint& point : collision.contacts)
        onRim = onRim || (point.thisCollider && &point.thisCollider->Object() == &Object());
    if (!onRim) return;
    switch (ringPoint->ChannelFor(*collision.other, collision.otherCollider)) {
        case ShotChannel::Real: OnBallCollision.Invoke(); break;
        case ShotChannel::PreCompute: OnPreComputeBallCollision.Invoke(); break;
        case ShotChannel::None: break;
    }
}
