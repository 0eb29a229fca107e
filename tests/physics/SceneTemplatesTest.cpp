// Bodies, colliders, hinges and nets authored in templates, and bad definitions refused with
// one line naming the object while the world carries on.

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/physics/PhysicsComponents.h"
#include "support/LogCapture.h"

namespace {

using engine::Collider;
using engine::RigidBody;
using engine::SceneObject;
using engine::ShapeDef;
using physics_scene_test::BodyOf;
using physics_scene_test::PhysicsFixture;

constexpr const char* kBall = R"({
  "name": "Ball", "tag": "ball",
  "components": [
    { "type": "RigidBody", "mass": 0.6, "drag": 0.05 },
    { "type": "Collider", "shape": "sphere", "radius": 0.12, "bounciness": 0.7, "friction": 0.5 }
  ] })";

// Positions are relative to the parent. The floor box is centred at y -0.5 with half height 0.5,
// so its top is at y 0. The board's hinge anchor is 0.525 above its centre, on its top edge. The
// ring's four capsules lie 0.23 from the centre with radius 0.01, leaving 0.22 on each side,
// enough for a ball of radius 0.12 dropped down the middle. The goal sits at y 3.05 - 0.15 = 2.9,
// and its 0.5 scale halves the authored radius 0.4 and height 0.1.
constexpr const char* kHoop = R"({
  "name": "Hoop",
  "children": [
    { "name": "Floor", "tag": "floor", "position": [0, -0.5, 0],
      "components": [ { "type": "Collider", "shape": "box", "halfExtents": [10, 0.5, 10] } ] },
    { "name": "Pole", "tag": "pole", "position": [0, 1.75, -1],
      "components": [ { "type": "RigidBody", "isKinematic": true },
                      { "type": "Collider", "shape": "capsule", "radius": 0.08, "height": 3.5 } ] },
    { "name": "Board", "tag": "board", "position": [0, 3.35, -0.35],
      "components": [
        { "type": "RigidBody", "mass": 15 },
        { "type": "Collider", "shape": "box", "halfExtents": [0.9, 0.525, 0.025], "bounciness": 0.5 },
        { "type": "HingeJoint", "connectedBody": "Pole", "anchor": [0, 0.525, 0], "useLimits": true,
          "minAngle": -20, "maxAngle": 20, "spring": 500, "damper": 60 } ] },
    { "name": "Ring", "tag": "ring", "position": [0, 3.05, 0],
      "components": [ { "type": "Collider", "shape": "compound", "parts": [
          { "shape": "capsule", "radius": 0.01, "height": 0.2, "axis": "x", "position": [0, 0, 0.23] },
          { "shape": "capsule", "radius": 0.01, "height": 0.2, "axis": "x", "position": [0, 0, -0.23] },
          { "shape": "capsule", "radius": 0.01, "height": 0.2, "axis": "z", "position": [0.23, 0, 0] },
          { "shape": "capsule", "radius": 0.01, "height": 0.2, "axis": "z", "position": [-0.23, 0, 0] } ] } ],
      "children": [
        { "name": "Net", "components": [ { "type": "Cloth", "depth": 0.35, "rings": 4, "segments": 10 } ] },
        { "name": "Goal", "tag": "goal", "position": [0, -0.15, 0], "scale": [0.5, 0.5, 0.5],
          "components": [ { "type": "Collider", "shape": "cylinder", "radius": 0.4, "height": 0.1,
                            "isTrigger": true } ] } ] }
  ] })";

struct TemplateFixture : PhysicsFixture {
    TemplateFixture() {
        // Templates name components by type string, so the types are registered before any
        // template is fetched. The base fixture is already constructed here, so its engine can be
        // used.
        engine::RegisterPhysicsComponents(test.engine->Components());
        test.WriteAsset("Templates/Ball.json", kBall);
        test.WriteAsset("Templates/Hoop.json", kHoop);
    }
    // The path leaves out the .json ending that WriteAsset was given.
    SceneObject* Make(const char* path, glm::vec3 at) {
        engine::InstantiateOptions options;
        options.position = at;
        return scene.Instantiate(test.engine->Templates().Get(path), options);
    }
};

TEST(SceneTemplates, ABallAndAHoopFromTemplatesFallHingeAndHangTheirNet) {
    TemplateFixture f;
    SceneObject* hoop = f.Make("Templates/Hoop", {0, 0, 0});
    SceneObject* ball = f.Make("Templates/Ball", {0, 5, 0});
    ASSERT_TRUE(hoop && ball);
    // Attached before the first frame so that no contact of the fall goes unrecorded.
    auto& log = ball->AddComponent<physics_scene_test::ContactLog>();
    f.Frames(1);

    auto& hinge = *hoop->Find("Board")->GetComponent<engine::HingeJoint>();
    EXPECT_TRUE(hinge.HasJoint());
    EXPECT_EQ(hinge.ConnectedBody(), hoop->Find("Pole")->GetComponent<RigidBody>());
    auto& cloth = *hoop->Find("Ring/Net")->GetComponent<engine::Cloth>();
    ASSERT_TRUE(cloth.HasNet());
    EXPECT_EQ(cloth.Settings().rings, 4);
    cloth.LinkBall(*ball->GetComponent<Collider>());
    EXPECT_EQ(f.physics.World().GetNetBalls(cloth.Handle()).sphere, BodyOf(*ball).Handle());
    EXPECT_NEAR(BodyOf(*ball).Mass(), 0.6f, 1e-6f);

    f.Frames(150);  // through the scaled goal trigger and the net onto the floor
    EXPECT_EQ(log.Count("trigger", "Goal"), 1);
    EXPECT_EQ(log.Count("collision", "Floor"), 1);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.12f, 0.02f);
}

// A bad definition in a template: the template is refused with one line naming the object.
struct BadTemplate {
    // Becomes the test case's name, so it must be unique in the list and made of letters, digits
    // or underscores.
    const char* name;
    const char* component;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failing case would be shown as raw bytes.
void PrintTo(const BadTemplate& bad, std::ostream* out) { *out << bad.name; }

class BadTemplates : public testing::TestWithParam<BadTemplate> {};

TEST_P(BadTemplates, AreRefusedWithOneLineNamingTheObject) {
    TemplateFixture f;
    // The asset is called Bad and the object Wonky, so a match on Wonky cannot come from the path
    // alone: the line has to name the object.
    f.test.WriteAsset("Templates/Bad.json", std::string(R"({ "name": "Wonky", "components": [ )") +
                                                GetParam().component + " ] }");
    testing_support::LogCapture log;
    EXPECT_EQ(f.test.engine->Templates().Get("Templates/Bad"), nullptr);
    EXPECT_EQ(log.Count("Wonky"), 1u) << log.Text();
}

// Each entry breaks one rule. The mesh points (0,0,0), (1,0,0), (2,0,0) lie on one line and span
// no area; index 3 is past 2, the last of three vertices; a capsule of radius 0.5 needs a height
// of 1.0 for its two caps alone, but has 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplates,
    testing::Values(
        BadTemplate{"NegativeRadius", R"({ "type": "Collider", "shape": "sphere", "radius": -0.1 })"},
        BadTemplate{"NegativeMass", R"({ "type": "RigidBody", "mass": -1 })"},
        BadTemplate{"NegativeDrag", R"({ "type": "RigidBody", "drag": -1 })"},
        BadTemplate{"DegenerateMesh", R"({ "type": "Collider", "shape": "mesh",
                      "vertices": [[0,0,0], [1,0,0], [2,0,0]], "indices": [0, 1, 2] })"},
        BadTemplate{"MeshIndexOutOfRange", R"({ "type": "Collider", "shape": "mesh",
                      "vertices": [[0,0,0], [1,0,0], [0,0,1]], "indices": [0, 1, 3] })"},
        BadTemplate{"HullOnALine", R"({ "type": "Collider", "shape": "convexHull",
                      "points": [[0,0,0], [1,1,1], [2,2,2]] })"},
        BadTemplate{"CapsuleShorterThanItsCaps", R"({ "type": "Collider", "shape": "capsule", "radius": 0.5, "height": 0.5 })"},
        BadTemplate{"HingeWithoutAxis", R"({ "type": "HingeJoint", "axis": [0, 0, 0] })"},
        BadTemplate{"NetWithOneRing", R"({ "type": "Cloth", "rings": 1 })"}),
    [](const testing::TestParamInfo<BadTemplate>& info) { return info.param.name; });

// A bad definition made in code: its body is refused with one error line naming the object,
// and the rest of the world goes on.
struct BadShape {
    const char* name;
    std::function<void(Collider&)> spoil;
};

void PrintTo(const BadShape& bad, std::ostream* out) { *out << bad.name; }

class BadShapes : public testing::TestWithParam<BadShape> {};

TEST_P(BadShapes, LeaveTheirObjectOutWithOneErrorLineAndTheWorldSteps) {
    PhysicsFixture f;
    f.AddFloor();
    SceneObject& ball = f.AddBall({0, 3, 0});
    SceneObject& wonky = f.AddBall({2, 3, 0}, "Wonky");
    // Spoiled before the first frame, while the body is still to be built. The log is captured
    // only afterwards, so the counted line must appear while the frames run.
    GetParam().spoil(*wonky.GetComponent<Collider>());
    testing_support::LogCapture log;
    f.Frames(60);

    // Sixty frames and still one line: the refusal must not be repeated each frame.
    EXPECT_EQ(log.Count("Wonky"), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("refused")) << log.Text();
    EXPECT_TRUE(BodyOf(wonky).Handle().IsNull());
    EXPECT_EQ(wonky.GetTransform().Position(), glm::vec3(2, 3, 0)) << "no body, no motion";
    EXPECT_LT(ball.GetTransform().Position().y, 1.0f) << "the other ball fell";
}

// NaN needs its own cases because every ordered comparison with it is false, so a plain test such
// as radius < 0 lets it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadShapes,
    testing::Values(BadShape{"NegativeRadius", [](Collider& c) { c.SetShape(ShapeDef::Sphere(-0.12f)); }},
                    BadShape{"NaNRadius",
                             [](Collider& c) { c.SetShape(ShapeDef::Sphere(std::numeric_limits<float>::quiet_NaN())); }},
                    BadShape{"NaNCenter",
                             [](Collider& c) { c.SetCenter({0, std::numeric_limits<float>::quiet_NaN(), 0}); }},
                    BadShape{"DynamicMesh",
                             [](Collider& c) {
                                 // The triangle itself is sound, with area 0.5; what is refused is
                                 // a mesh on a moving body.
                                 c.SetShape(ShapeDef::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}));
                             }},
                    BadShape{"DegenerateHull",
                             [](Collider& c) { c.SetShape(ShapeDef::ConvexHull({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}})); }}),
    [](const testing::TestParamInfo<BadShape>& info) { return info.param.name; });

TEST(SceneTemplates, BadMassOrDragSetInCodeIsRefusedAndTheBodyKeepsItsOwn) {
    PhysicsFixture f;
    SceneObject& ball = f.AddBall({0, 3, 0});
    // Lets the ball's body come into being, so the setters below act on a live one.
    f.Frames(1);
    testing_support::LogCapture log;
    BodyOf(ball).SetMass(-2.0f);
    BodyOf(ball).SetDrag(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count("\"Ball\""), 2u) << log.Text();
    // Compared exactly, because the refused calls must leave the stored values untouched rather
    // than clamp them.
    EXPECT_EQ(BodyOf(ball).Mass(), 0.6f);
    EXPECT_EQ(BodyOf(ball).Drag(), 0.05f);
    f.Frames(10);
    EXPECT_LT(ball.GetTransform().Position().y, 3.0f);
}

}  // namespace
