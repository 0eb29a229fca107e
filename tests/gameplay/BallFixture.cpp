/*
 * Gives the fixture's scene its physics and a floor slab centred half a unit down, so its top lies
 * at y = 0.
 */
#include "gameplay/BallFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace ball_test {

void BallFixture::AddFloor() {
    engine::PhysicsScene::Of(scene);
    SceneObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::Collider>().SetShape(engine::ShapeDef::Box({30, 0.5f, 30}));
}

} // namespace ball_test
