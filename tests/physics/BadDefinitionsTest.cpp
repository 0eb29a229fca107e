// Bad definitions are refused with an error line naming the object, and the world goes on.

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RingPointScene.h"

namespace {

using engine::BodyDef;
using engine::ShapeDef;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct BadBody {
    // Doubles as the source of the test name, so the texts must stay distinct after spaces and
    // commas are removed.
    const char* what;
    BodyDef def;
    const char* reason;  // expected in the log line
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its description
// instead of its raw bytes.
void PrintTo(const BadBody& bad, std::ostream* out) { *out << bad.what; }

// Takes the definition by value, so the caller's copy stays unnamed and can be altered for the
// next case.
BodyDef Named(const char* name, BodyDef def) {
    def.name = name;
    return def;
}

// The sound starting point of the cases. It has a tag but no name, which the last case relies on.
BodyDef Crate() {
    BodyDef def;
    def.tag = "crate";
    def.shape = ShapeDef::Box({0.2f, 0.2f, 0.2f});
    return def;
}

// Each case spoils one thing, so the expected reason can only come from that. def is reset by
// Crate() between cases, except where a case builds on the one before: the three static meshes
// share their body type, and the bad part is added to the empty compound.
std::vector<BadBody> BadBodies() {
    std::vector<BadBody> cases;
    BodyDef def = Crate();
    def.mass = -1;
    cases.push_back({"negative mass", Named("Crate 1", def), "negative mass"});
    def = Crate();
    def.shape = ShapeDef::Sphere(-0.12f);
    cases.push_back({"negative radius", Named("Ball01", def), "radius"});
    def = Crate();
    def.pose.position.y = kNaN;
    cases.push_back({"NaN position", Named("Board", def), "NaN"});
    def = Crate();
    def.shape = ShapeDef::Box({0.2f, kNaN, 0.2f});
    cases.push_back({"NaN size", Named("Pole", def), "NaN"});
    def = Crate();
    def.velocity.x = kNaN;
    cases.push_back({"NaN velocity", Named("Debris", def), "NaN"});
    def = Crate();
    // A quaternion of length zero cannot be normalised and so describes no orientation.
    def.pose.rotation = glm::quat(0, 0, 0, 0);
    cases.push_back({"zero rotation", Named("Tilted", def), "zero rotation"});
    def = Crate();
    // A static body may carry a mesh, so what is refused in the next three cases is the geometry
    // and not the body type.
    def.type = engine::BodyType::Static;
    def.shape = ShapeDef::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
    cases.push_back({"mesh of collinear points", Named("Wall", def), "degenerate mesh"});
    // Three vertices allow the indices 0 to 2, so 3 points past the end.
    def.shape = ShapeDef::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3});
    cases.push_back({"mesh index out of range", Named("Roof", def), "degenerate mesh"});
    def.shape = ShapeDef::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1});
    cases.push_back({"mesh with a partial triangle", Named("Fence", def), "degenerate mesh"});
    def = Crate();
    // This triangle has an area and valid indices; only the body type left by Crate() stands in
    // the way of the mesh.
    def.shape = ShapeDef::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    cases.push_back({"dynamic mesh", Named("Rock", def), "static or kinematic"});
    def = Crate();
    def.shape = ShapeDef::ConvexHull({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
    cases.push_back({"hull on one line", Named("Prop", def), "degenerate convex hull"});
    def = Crate();
    def.shape = ShapeDef::Compound();
    cases.push_back({"empty compound", Named("Ring", def), "at least one part"});
    // The refusal must give the index of the part as well as the reason, because the body's name
    // alone does not tell which part is bad.
    def.parts.push_back(engine::ColliderPart{ShapeDef::Capsule(-0.01f, 0.1f), {}, {1, 0, 0, 0}, "ring", 0});
    cases.push_back({"compound with a bad part", Named("Ring", def), "part 0: radius"});
    def = Crate();
    // A radius of 0.1 makes the capsule 0.2 wide, more than its height of 0.1.
    def.shape = ShapeDef::Capsule(0.1f, 0.1f);
    cases.push_back({"capsule shorter than wide", Named("Bat", def), "below its diameter"});
    def = Crate();
    def.mass = 0;
    cases.push_back({"dynamic without mass", Named("Feather", def), "positive mass"});
    def = Crate();
    def.mass = -2;
    cases.push_back({"unnamed, known by its tag", def, "negative mass"});
    return cases;
}

class BadDefinition : public testing::TestWithParam<BadBody> {};

TEST_P(BadDefinition, IsRefusedWithALineNamingTheObjectAndTheWorldGoesOn) {
    physics_test::LogCapture capture;
    physics_test::RingPointScene scene(true);
    const std::size_t bodies = scene.world.BodyCount();
    // The ball is thrown before the refused call, so the steps further down show that motion
    // already under way is not disturbed.
    scene.Throw(physics_test::kSwish);

    const engine::BodyHandle refused = scene.world.CreateBody(GetParam().def);

    EXPECT_TRUE(refused.IsNull());
    // Compared with the count taken before the call: a refused definition must not leave a
    // half-made body behind.
    EXPECT_EQ(scene.world.BodyCount(), bodies);
    const std::string log = capture.Text();
    // The log line falls back to the tag when the body has no name, as in the last case.
    const std::string name = GetParam().def.name.empty() ? GetParam().def.tag : GetParam().def.name;
    EXPECT_NE(log.find("error [Physics] body \"" + name + "\" refused"), std::string::npos) << log;
    EXPECT_NE(log.find(GetParam().reason), std::string::npos) << log;
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(scene.world.AutoStep());
    EXPECT_TRUE(std::isfinite(scene.world.GetPose(scene.ball).position.y));
    EXPECT_LT(scene.world.GetPose(scene.ball).position.z, 1.0f);  // the throw went on
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDefinition, testing::ValuesIn(BadBodies()),
                         [](const testing::TestParamInfo<BadBody>& info) {
                             std::string name;
                             bool upper = true;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. Each space or comma is dropped and the next letter is
                             // raised, so "unnamed, known by its tag" becomes
                             // "UnnamedKnownByItsTag".
                             for (const char c : std::string(info.param.what)) {
                                 if (c == ' ' || c == ',') {
                                     upper = true;
                                 } else {
                                     name += upper ? static_cast<char>(std::toupper(c)) : c;
                                     upper = false;
                                 }
                             }
                             return name;
                         });

TEST(BadDefinitions, AHingeOrNetWithoutItsBodyOrWithABadSizeIsRefused) {
    physics_test::LogCapture capture;
    physics_test::RingPointScene scene(false);
    engine::HingeDef hinge;
    hinge.name = "Tube";
    hinge.body = scene.rim;  // static: cannot swing
    EXPECT_TRUE(scene.world.CreateHinge(hinge).IsNull());
    engine::NetDef net;
    net.name = "Net";
    net.rim = scene.rim;
    // The rim is a valid body here, which leaves the depth as the only thing to refuse.
    net.depth = -0.4f;
    EXPECT_TRUE(scene.world.CreateNet(net).IsNull());
    EXPECT_NE(capture.Text().find("hinge \"Tube\" refused: the hinged body must be dynamic"), std::string::npos);
    EXPECT_NE(capture.Text().find("net \"Net\" refused: depth must be positive"), std::string::npos);
}

TEST(BadDefinitions, ANaNHandedToABodyIsRefusedAndTheBodyKeepsItsMotion) {
    physics_test::LogCapture capture;
    physics_test::RingPointScene scene(false);
    scene.Throw(physics_test::kSwish);
    // One NaN component is enough to refuse the whole value. No step runs between the throw and
    // the checks, so velocity and position can be compared exactly with what the scene set.
    scene.world.SetVelocity(scene.ball, {0, kNaN, 0});
    scene.world.SetPose(scene.ball, engine::Pose{{kNaN, 0, 0}});
    scene.world.AddForce(scene.ball, {kNaN, 0, 0});
    EXPECT_EQ(scene.world.GetVelocity(scene.ball), physics_test::kSwish);
    EXPECT_EQ(scene.world.GetPose(scene.ball).position, physics_test::kBallStart);
    EXPECT_NE(capture.Text().find("velocity for \"Ball\" refused"), std::string::npos);
    EXPECT_NE(capture.Text().find("pose for \"Ball\" refused"), std::string::npos);
    EXPECT_NE(capture.Text().find("force for \"Ball\" refused"), std::string::npos);
}

}  // namespace
