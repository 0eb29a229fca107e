// The orbit camera and the background follower on a fixed clock.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/BackgroundCameraFollower.h"
#include "gameplay/GameplayCamera.h"
#include "support/TestEngine.h"

namespace {

// Compares by distance, with a tolerance of a tenth of a millimetre, and prints the actual
// position when it fails.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f) << actual.x << " " << actual.y << " " << actual.z;
}

TEST(GameplayCamera, StandsBehindItsTargetAtItsDistanceAndHeightLookingAtTheCentre) {
    struct Case {
        glm::vec3 start;
        glm::vec3 target;
        glm::vec3 expected;   // centre (target + (0, 1, 0)) + 4 m back along the flat sight + 2 m up
    };
    // In the third case the centre is (0, 1, 0) and the flat sight from (3, 1, -4) is (-3, 0, 4) /
    // 5. Four metres back along it gives x 2.4 and z -3.2, and two metres above the centre gives y
    // 3.
    const Case cases[] = {
        {{0, 5, 10}, {0, 0, 0}, {0, 3, 4}},
        {{-10, 0, 0}, {2, 0, 0}, {-2, 3, 0}},
        {{3, 1, -4}, {0, 0, 0}, {2.4f, 3, -3.2f}},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so no camera or target is left over from the one before.
        testing_support::TestEngine test;
        engine::Scene& scene = test.OpenScene();
        engine::SceneObject& target = scene.CreateObject("Target");
        target.GetTransform().SetPosition(c.target);
        engine::SceneObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().SetPosition(c.start);
        auto& orbit = cameraObject.AddComponent<GameplayCamera>();
        orbit.SetTarget(&target);
        const auto json = nlohmann::json::parse(R"({"distance": 4, "height": 2, "centerShift": [0, 1, 0]})");
        const engine::JsonReader fields(json, "test");
        orbit.Configure(fields);
        test.Frames(1);
        ExpectNear(cameraObject.GetTransform().Position(), c.expected);
        // Taken from the starting position with its slope included, although only the flat part of
        // it decides where the camera ends up. The camera keeps this direction after the move.
        const glm::vec3 sight = glm::normalize(c.target + glm::vec3(0, 1, 0) - c.start);
        EXPECT_GT(glm::dot(cameraObject.GetTransform().Forward(), sight), 0.9999f) << "it turned toward the centre first";
    }
}

TEST(BackgroundCameraFollower, KeepsItsStartingOffsetFromTheMainCameraAsTheCameraMoves) {
    testing_support::TestEngine test;
    engine::Scene& scene = test.OpenScene();
    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 2, 7});
    cameraObject.AddComponent<engine::SceneCamera>();
    engine::SceneObject& far = scene.CreateObject("Far Houses");
    far.GetTransform().SetPosition({5, 3, -40});
    far.AddComponent<BackgroundCameraFollower>();
    // The follower takes its offset in this frame: (5, 3, -40) - (0, 2, 7) = (5, 1, -47).
    test.Frames(1);
    cameraObject.GetTransform().SetPosition({1, 2, -23});
    test.Frames(1);
    // The camera's new position plus the offset: (1, 2, -23) + (5, 1, -47).
    ExpectNear(far.GetTransform().Position(), {6, 3, -70});

    // A new main camera is followed at the same offset.
    engine::SceneObject& other = scene.CreateObject("Other Camera");
    other.GetTransform().SetPosition({0, 0, 0});
    auto& otherCamera = other.AddComponent<engine::SceneCamera>();
    far.GetComponent<BackgroundCameraFollower>()->SetCameraSource([&otherCamera] { return &otherCamera; });
    test.Frames(1);
    // The new camera stands at the origin, so the result is the offset itself. Had the offset been
    // measured again for the new camera, the houses would have stayed at (6, 3, -70).
    ExpectNear(far.GetTransform().Position(), {5, 1, -47});
}

}  // namespace
