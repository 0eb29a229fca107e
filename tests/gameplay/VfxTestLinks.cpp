/*
 * Looks up the collider or PhysicsScene behind each call and forwards to it.
 */
#include "VfxTestLinks.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/RingPoint.h"

void LinkBallInPlay(RingPoint& station, engine::SceneObject& ball) {
    // A ball without a collider is passed over silently, and the station keeps whatever link it
    // had.
    if (engine::Collider* collider = ball.GetComponent<engine::Collider>()) station.LinkBallCollision(*collider);
}

void SetAutoSimulation(engine::Scene& scene, bool on) { engine::PhysicsScene::Of(scene)->SetAutoSimulation(on); }

void StepByHand(engine::Scene& scene, float seconds) { engine::PhysicsScene::Of(scene)->StepByHand(seconds); }
