// The throw's geometry on the street's ring point: the drag's screen direction becomes a world
// direction in the ball stand's throwing plane; the camera's side and the mirrored aim turn it.

#include "support/TextFiles.h"

#include <fstream>
#include <sstream>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/assets/TemplateLibrary.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/RingPoint.h"
#include "support/TestEngine.h"

namespace {

using testing_support::ReadAsset;

struct StationFixture {
    testing_support::TestEngine test;
    engine::Scene& scene = test.OpenScene("Street");
    RingPoint* station = nullptr;

    StationFixture() {
        engine::RegisterPhysicsComponents(test.engine->Components());
        engine::RegisterRenderComponents(test.engine->Components());
        RegisterGameplayComponents(test.engine->Components());
        test.WriteAsset("Rings/RingPoint.json", ReadAsset("Rings/RingPoint.json"));
        test.WriteAsset("Rings/RingDestroyVFX.json", ReadAsset("Rings/RingDestroyVFX.json"));
        if (engine::SceneObject* object = scene.Instantiate(test.engine->Templates().Get("Rings/RingPoint")))
            station = object->GetComponent<RingPoint>();
    }
};

struct ShotCase {
    const char* name;
    glm::vec2 drag;   // screen direction, y up
    bool cameraLeft;
    bool mirrored;
    glm::vec3 expected;
};

class ShotDirections : public testing::TestWithParam<ShotCase> {};

// The stand's plane rises 65 degrees from the street toward the hoop (world -z); the screen's
// right is the world's +x from the camera stand behind the ball.
constexpr glm::vec3 kUpTheStreet{0.0f, 0.90631f, -0.42262f};

TEST_P(ShotDirections, FollowTheDragInTheStandsPlane) {
    StationFixture f;
    ASSERT_NE(f.station, nullptr);
    const ShotCase& c = GetParam();
    const glm::vec3 world = AimingHelper::ShotDirection(*f.station, c.drag, c.cameraLeft, c.mirrored);
    EXPECT_NEAR(world.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(world.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(world.z, c.expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShotDirections,
    testing::Values(ShotCase{"PullBackThrowsAtTheHoop", {0, 1}, false, false, kUpTheStreet},
                    ShotCase{"ASidewaysDragThrowsToThatSideOfTheScreen", {1, 0}, false, false, {1, 0, 0}},
                    ShotCase{"TheCameraOnTheLeftTurnsTheSideways", {1, 0}, true, false, {-1, 0, 0}},
                    ShotCase{"TheCameraOnTheLeftKeepsTheUpward", {0, 1}, true, false, kUpTheStreet},
                    ShotCase{"AMirroredAimThrowsTheOtherWay", {0.6f, 0.8f}, false, true,
                             -(0.6f * glm::vec3(1, 0, 0) + 0.8f * kUpTheStreet)}),
    [](const testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

TEST(ShotGeometry, TheCameraStandBehindTheBallIsNotOnTheLeftAndOneOnTheOtherSideIs) {
    StationFixture f;
    ASSERT_NE(f.station, nullptr);
    EXPECT_FALSE(AimingHelper::IsCameraLeft(*f.station));
    engine::Transform& stand = f.station->BallStand()->GetTransform();
    const glm::vec3 behind = f.station->CameraTemplate()->GetTransform().Position() - stand.Position();
    // Mirrored through the stand's local x = 0 plane.
    glm::vec3 local = stand.InverseTransformDirection(behind);
    local.x = -local.x;
    f.station->CameraTemplate()->GetTransform().SetPosition(stand.Position() + stand.TransformDirection(local));
    EXPECT_TRUE(AimingHelper::IsCameraLeft(*f.station));
}

TEST(ShotGeometry, TheImpulseGrowsWithStrengthFromAThirdOfThePowerAndTheSpinTurnsTheTopBack) {
    const glm::vec3 w = glm::normalize(kUpTheStreet);
    EXPECT_NEAR(glm::length(AimingHelper::ShotImpulse(w, 0.0f, 10.0f)), 3.0f, 1e-4f);
    EXPECT_NEAR(glm::length(AimingHelper::ShotImpulse(w, 1.0f, 10.0f)), 13.0f, 1e-4f);
    const glm::vec3 spin = AimingHelper::BackSpin(w);
    // The top of a ball spinning about `spin` moves against the throw's heading.
    const glm::vec3 topVelocity = glm::cross(spin, glm::vec3(0, 1, 0));
    EXPECT_LT(glm::dot(topVelocity, glm::vec3(w.x, 0, w.z)), 0.0f);
    EXPECT_NEAR(glm::length(spin), 1.0f, 1e-5f);
}

}  // namespace
