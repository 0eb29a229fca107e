#include "gameplay/AimedRingPoint.h"

#include "engine/physics/Cloth.h"
#include "engine/physics/RigidBody.h"

namespace ball_test {

void AimedRingPoint::SetUp(BallFixture& fixture, RingPoint& point) {
    _fixture = &fixture;
    ringPoint = &point;
    point.SetMatch(&aimThenShoot, RingPointRules{});
    point.FullReset();
    subscriptions.push_back(point.OnGoal().Subscribe([this](const Goal& goal) { goals.push_back(goal); }));
    subscriptions.push_back(point.OnFail().Subscribe([this] { ++fails; }));
    ball = &fixture.Make(BallType::Ball01_Starter, point.BallStand()->GetTransform().Position());
    point.SetBallType(ball->BallType());
    point.LinkBallCollision(*ball->NetCollider());
    aim = &fixture.scene.CreateObject("AimingHelper").AddComponent<AimingHelper>();
    aim->SetBall(ball->Rigidbody());
    fixture.test.Frames(2);
    aim->SetAimState();
    aim->SaveAimStartPosition();
    aim->Initialize();
}

bool AimedRingPoint::Launch(glm::vec2 direction, float distance, float power) {
    _missesBefore = _fixture->match.fails;
    ball->SetFailTimer(true);
    aimThenShoot.shooting = true;
    // Without the predicted grade the hoop grades the real throw by what it sees.
    ringPoint->Reset(true, false);
    // The match lets the ball through the net until the shot is decided, as it stands still in
    // a prediction.
    if (engine::Cloth* net = ringPoint->RingNet()) net->ClearBalls();
    const bool isLeft = AimingHelper::IsCameraLeft(*ringPoint);
    const glm::vec3 shot = AimingHelper::ShotDirection(*ringPoint, direction, isLeft, false);
    engine::RigidBody& body = *ball->Rigidbody();
    body.SetKinematic(false);
    AimingHelper::Launch(body, aim->CalcAimPosition(shot, distance, MatchState::Aim), shot, distance, power);
    return isLeft;
}

} // namespace ball_test
