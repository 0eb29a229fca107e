#include "gameplay/BallPrefabs.h"

#include "collection/BallsCollectionConfig.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/Ball.h"
#include "gameplay/BallModel.h"
#include "gameplay/sfx/BallSounds.h"

namespace ball_prefabs {

void BuildBall(engine::SceneObject& root, const BallConfig& config) {
    root.SetTag(Ball::kTag);

    auto& body = root.AddComponent<engine::RigidBody>();
    body.SetMass(kMass);
    body.SetDrag(kDrag);
    body.SetAngularDrag(kAngularDrag);
    // No swept collision: a throw moves the ball well under its own size plus the board's 5 cm
    // per step, and with Bullet's swept collision on a clean swish was graded as a bounce.
    auto& collider = root.AddComponent<engine::Collider>();
    collider.SetShape(engine::ShapeDef::Sphere(kRadius));
    collider.SetMaterial(kBounciness, kFriction);
    Ball& ball = root.AddComponent<Ball>();
    ball.SetBallType(config.ballType);
    ball.reloadable = true;   // the stands take as many copies as a level has ring points
    root.AddComponent<BallSounds>();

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

int RegisterBallPrefabs(engine::Engine& engine) {
    const auto catalogue = engine.Resources().Load<BallsCollectionConfig>(BallsCollectionConfig::kResourcePath);
    return catalogue ? RegisterBallPrefabs(engine.Templates(), *catalogue) : 0;
}

} // namespace ball_prefabs
