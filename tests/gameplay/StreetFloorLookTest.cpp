// The segments' streets catch the falling miss copy and nothing else: their road and pavement
// colliders are on the street layer and meet only the effects layer, so the ball in play still
// falls through to the ring point's fail volume.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/TemplateLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/vfx/BallVFX.h"
#include "support/TestEngine.h"

namespace {

using engine::SceneObject;

std::vector<std::string> SegmentFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HS_ASSETS_DIR) + "/Levels/Segments"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().stem().string());
    return files;
}

// The segment's street alone: its children that carry a collider (the segment's own component
// and ring points are another library's).
std::string StreetOf(const std::string& segment) {
    std::ifstream in(std::string(HS_ASSETS_DIR) + "/Levels/Segments/" + segment + ".json");
    const nlohmann::json full = nlohmann::json::parse(in);
    nlohmann::json street = {{"name", segment + "Street"}, {"children", nlohmann::json::array()}};
    for (const nlohmann::json& child : full["children"]) {
        if (!child.contains("components")) continue;
        for (const nlohmann::json& component : child["components"])
            if (component["type"] == "Collider") {
                street["children"].push_back(child);
                break;
            }
    }
    return street.dump();
}

class StreetFloor : public testing::TestWithParam<std::string> {};

TEST_P(StreetFloor, CatchesTheMissCopyAndLetsTheBallInPlayThrough) {
    testing_support::TestEngine test{0.02};
    engine::Scene& scene = test.OpenScene("Street");
    engine::RegisterPhysicsComponents(test.engine->Components());
    engine::RegisterRenderComponents(test.engine->Components());
    test.WriteAsset("Street.json", StreetOf(GetParam()));
    ASSERT_NE(scene.Instantiate(test.engine->Templates().Get("Street")), nullptr);

    const auto drop = [&](const char* name, bool effectsLayer, glm::vec3 at) -> SceneObject& {
        SceneObject& ball = scene.CreateObject(name);
        ball.GetTransform().SetPosition(at);
        ball.AddComponent<engine::RigidBody>().SetMass(0.6f);
        auto& collider = ball.AddComponent<engine::Collider>();
        collider.SetShape(engine::ShapeDef::Sphere(0.12f));
        if (effectsLayer) collider.SetLayer(vfx_layers::kEffectsLayer, vfx_layers::kStreetLayer);
        return ball;
    };
    // Under the hoop, and a few steps aside from the first ring point's ball stand.
    SceneObject& underHoop = drop("CopyUnderHoop", true, {0.0f, 2.0f, 0.0f});
    SceneObject& byStand = drop("CopyByStand", true, {3.0f, 2.0f, 4.5f});
    SceneObject& inPlay = drop("BallInPlay", false, {0.5f, 2.0f, -0.5f});
    test.Frames(100);

    EXPECT_NEAR(underHoop.GetTransform().Position().y, 0.12f, 0.05f);
    EXPECT_GT(byStand.GetTransform().Position().y, 0.1f);
    EXPECT_LT(inPlay.GetTransform().Position().y, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(EverySegment, StreetFloor, testing::ValuesIn(SegmentFiles()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
