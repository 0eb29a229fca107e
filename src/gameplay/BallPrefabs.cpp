#include "gameplay/BallPrefabs.h"

#include "collection/BallsCollectionConfig.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/Ball.h"
#include "gameplay/BallModel.h"

namespace ball_prefabs {

void BuildBall(engine::SceneObject& root, const BallConfig& config) {
    root.SetTag(Ball::kTag);

    auto& body = root.AddComponent<engine::RigidBody>();
    body.SetMass(kMass);
    body.SetDrag(kDrag);
    body.SetAngularDrag(kAngularDrag);
    body.SetContinuousCollision(true);
    auto& collider = root.AddComponent<engine::Collider>();
    collider.SetShape(engine::ShapeDef::Sphere(kRadius));
    collider.SetMaterial(kBounciness, kFriction);
    root.AddComponent<Ball>().SetBallType(config.ballType);

    ball_looks::BuildModel(root, config.look, kRadius);
}

int RegisterBallPrefabs(engine::TemplateLibrary& templates, const BallsCollectionConfig& catalogue) {
    int registered = 0;
    for (const BallConfig* ball : catalogue.AllBalls()) {
        templates.Register(ball->PrefabResource(), [config = *ball](engine::SceneObject& root) { BuildBall(root, config); });
        ++registered;
    }
    return registered;
}

} // namespace ball_prefabs
