/*
 * Builds a ring point with its targets and a ball on real physics, and gives the tests the moves
 * they need: place the targets, throw the ball, put it away again. The constructor writes the
 * assets first, then creates the pool, the ring point and the ball, and links the ball's collider
 * to the ring point. Destroyed and predicted targets are collected through subscriptions made
 * before any ball exists. After that a test calls Place() and then, as needed, Launch() and
 * Park().
 */
#include "gameplay/RingDestructibleFixture.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderComponents.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/RingDestructible.h"
#include "gameplay/RingDestructibleController.h"
#include "gameplay/RingPoint.h"

namespace ring_destructible_test {

namespace {

// High up and off to the side, where the ball waits between throws.
constexpr glm::vec3 kParkedBall{20.0f, 10.0f, 20.0f};

}  // namespace

TargetsFixture::TargetsFixture() {
    engine::RegisterPhysicsComponents(test.engine->Components());
    engine::RegisterRenderComponents(test.engine->Components());
    RegisterGameplayComponents(test.engine->Components());
    for (const char* asset : {"Rings/RingPoint.json", "Rings/RingDestroyVFX.json", "VFX/DestructibleDestroyVFX.json"})
        test.WriteAsset(asset, ball_test::ReadAsset(asset));
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(HS_ASSETS_DIR) / "Destructibles"))
        test.WriteAsset("Destructibles/" + file.path().filename().string(),
                        ball_test::ReadAsset("Destructibles/" + file.path().filename().string()));

    pool = &scene.CreateObject("Pool").AddComponent<GameObjectPool>();
    engine::SceneObject* station = scene.Instantiate(test.engine->Templates().Get("Rings/RingPoint"));
    // Both early returns leave the fixture partly built, with no ball, so a test has to check that
    // it is ready before using it.
    if (!station) return;
    ringPoint = station->GetComponent<RingPoint>();
    engine::SceneObject* targets = station->Find("Targets");
    if (!ringPoint || !targets) return;
    // The ring's mutator switches them on for a ring that carries targets.
    targets->SetActive(true);
    controller = targets->GetComponent<RingDestructibleController>();
    ringPoint->SetMatch(&targetsMatch, RingPointRules{});
    ringPoint->FullReset();
    subscriptions.push_back(ringPoint->OnDestructibleDestroy().Subscribe(
        [this](const Goal& goal, RingDestructible& d) { destroyed.push_back({goal, &d}); }));
    subscriptions.push_back(ringPoint->OnDestructiblePrecompute().Subscribe(
        [this](const Goal& goal, RingDestructible& d) { predicted.push_back({goal, &d}); }));

    ball = &Make(ball_test::BallType::Ball01_Starter, kParkedBall);
    // Kinematic, so the ball stays parked instead of falling.
    ball->Rigidbody()->SetKinematic(true);
    ringPoint->SetBallType(ball->BallType());
    ringPoint->LinkBallCollision(*ball->NetCollider());
    test.Frames(1);
}

void TargetsFixture::Place(int randomValue) {
    // Set before the placing, so that the same value gives the same arrangement each time.
    controller->SedRandomValue(randomValue);
    controller->PositionSetup(*ringPoint);
    controller->Activate();
}

RingDestructible& TargetsFixture::Target(std::size_t mark) const {
    RingDestructible* target = controller->Destructibles().at(mark);
    // An empty mark ends the test with a message instead of returning a reference made from null.
    if (!target) throw std::runtime_error("mark " + std::to_string(mark) + " holds no target");
    return *target;
}

void TargetsFixture::Launch(glm::vec3 from, glm::vec3 velocity) {
    engine::RigidBody& body = *ball->Rigidbody();
    // Undoes the parking, so the ball can fly. Clearing the spin keeps one throw from influencing
    // the next.
    body.SetKinematic(false);
    body.SetPosition(from);
    body.SetVelocity(velocity);
    body.SetAngularVelocity(glm::vec3(0.0f));
}

void TargetsFixture::Park() {
    engine::RigidBody& body = *ball->Rigidbody();
    body.SetKinematic(true);
    body.SetPosition(kParkedBall);
    // One frame with the ball back in its place before the test goes on.
    test.Frames(1);
}

}  // namespace ring_destructible_test
