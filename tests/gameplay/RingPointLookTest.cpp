// The ring point's looks that follow the game: a house's walls take the goal colour as the
// station drives its step, and the drawn net follows the simulated cloth.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/TemplateLibrary.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/HouseColorize.h"
#include "gameplay/NetRenderer.h"
#include "support/TestEngine.h"

namespace {

using engine::SceneObject;

// Builds small houses and a hoop from inline JSON templates and checks the values that reach the
// renderer. The house tests set a colour or a step on the colour component, run a frame where one
// is needed, and read the wall and roof materials. The net tests run the cloth, collect the line
// strips drawn from it and compare them with the cloth's nodes. Each test makes its own fixture,
// which registers the component types and writes the templates before anything is built.
constexpr glm::vec4 kOwn{0.6f, 0.86f, 0.78f, 1.0f};
// Both this colour and the house's own repeat numbers written in the JSON templates below, so they
// have to be changed together.
constexpr glm::vec4 kRoof{0.33f, 0.42f, 0.62f, 1.0f};
// Different from the wall and roof colours, so that it cannot be mistaken for either when it turns
// up in the wrong place.
constexpr glm::vec4 kGoal{0.98f, 0.78f, 0.2f, 1.0f};

// A house with StepFill walls and a plain roof, at rest (step 0.99996: its own colour).
constexpr const char* kHouse = R"({
 "name": "House",
 "components": [{"type": "HouseColorize", "step": 0.99996, "color2": [0.6, 0.86, 0.78, 1]}],
 "children": [
  {"name": "Body", "components": [{"type": "MeshRenderer",
   "shape": {"kind": "House", "width": 2, "wallHeight": 3, "roofHeight": 1, "depth": 3},
   "material": {"_Color": [0.6, 0.86, 0.78, 1], "mode": "StepFill"}}]},
  {"name": "Roof", "components": [{"type": "MeshRenderer", "shape": {"kind": "Box", "size": [2, 0.1, 3]},
   "material": {"_Color": [0.33, 0.42, 0.62, 1]}}]}
 ]
})";

// A bare house: the colour component without any walls.
constexpr const char* kBareHouse = R"({
 "name": "Bare",
 "components": [{"type": "HouseColorize", "step": 0.99996, "color2": [0.6, 0.86, 0.78, 1]}]
})";

// A net under a kinematic rim.
constexpr const char* kHoopTemplate = R"({
 "name": "Rim",
 "position": [0, 3, 0],
 "components": [{"type": "RigidBody", "isKinematic": true},
                {"type": "Collider", "shape": "sphere", "radius": 0.05}],
 "children": [{"name": "Net", "components": [
   {"type": "Cloth", "depth": 0.35, "rings": 4, "segments": 12},
   {"type": "NetRenderer", "width": 0.02, "color": "#FFFFFF"}]}]
})";

struct LookFixture {
    testing_support::TestEngine test{0.02};
    // Initialised from the engine above it, so the order of these two members matters.
    engine::Scene& scene = test.OpenScene("Street");

    LookFixture() {
        // The templates name their components by type, so the types are registered before a test
        // can build anything.
        engine::RegisterPhysicsComponents(test.engine->Components());
        engine::RegisterRenderComponents(test.engine->Components());
        RegisterGameplayComponents(test.engine->Components());
        test.WriteAsset("Looks/House.json", kHouse);
        test.WriteAsset("Looks/Bare.json", kBareHouse);
        test.WriteAsset("Looks/Hoop.json", kHoopTemplate);
    }

    // The path leaves out the extension: the asset written as Looks/House.json is fetched as
    // Looks/House. The check is an EXPECT because an ASSERT returns without a value, which a
    // function returning a reference cannot do.
    SceneObject& Build(const std::string& path) {
        SceneObject* built = scene.Instantiate(test.engine->Templates().Get(path));
        EXPECT_NE(built, nullptr) << path;
        return *built;
    }
};

// Returns the live material, not a copy, so calling it again after a frame shows the values of
// that moment.
const engine::Material& Walls(SceneObject& house) { return house.Find("Body")->GetComponent<engine::MeshRenderer>()->material; }
const engine::Material& Roof(SceneObject& house) { return house.Find("Roof")->GetComponent<engine::MeshRenderer>()->material; }

TEST(HouseColorize, TheWallsShowTheHousesOwnColourAtRest) {
    LookFixture f;
    SceneObject& house = f.Build("Looks/House");
    f.test.Frames(1);
    EXPECT_EQ(Walls(house).color2, kOwn);
    // The wall step runs opposite to the component's: 1 - 0.99996 = 0.00004, which is inside the
    // tolerance of 0.0001.
    EXPECT_NEAR(Walls(house).step, 0.0f, 1e-4f);  // all "_Color2": the house's own colour
}

TEST(HouseColorize, TheGoalColourRunsDownTheWallsAsTheStepRisesAndLeavesTheRoofAlone) {
    LookFixture f;
    SceneObject& house = f.Build("Looks/House");
    HouseColorize& colorize = *house.GetComponent<HouseColorize>();
    f.test.Frames(1);
    colorize.SetColor(kGoal);
    // No frame runs between setting the colour and this check, so the colour has to reach the wall
    // material at once.
    EXPECT_EQ(Walls(house).color2, kGoal);
    for (const float step : {0.0f, 0.3f, 1.0f}) {
        // The step is written straight into the field, as an animation would do, and reaches the
        // walls with the next frame. A step of 0.3 must give 0.7 there.
        colorize.step = step;
        f.test.Frames(1);
        EXPECT_FLOAT_EQ(colorize.Step(), step);
        EXPECT_FLOAT_EQ(Walls(house).step, 1.0f - step) << "step " << step;
    }
    // The roof's material does not ask for StepFill, so it must keep both its colour and its solid
    // mode.
    EXPECT_EQ(Roof(house).color, kRoof);
    EXPECT_EQ(Roof(house).mode, engine::ColorMode::Solid);
}

// Covers two reasons to refuse a colour: no wall to paint, and an inactive house. In both cases
// the component must also keep its stored colour, or it would disagree with what is shown.
TEST(HouseColorize, AHouseWithoutWallsOrOutOfPlayTakesNoColour) {
    LookFixture f;
    SceneObject& bare = f.Build("Looks/Bare");
    SceneObject& hidden = f.Build("Looks/House");
    f.test.Frames(1);
    hidden.SetActive(false);
    bare.GetComponent<HouseColorize>()->SetColor(kGoal);
    hidden.GetComponent<HouseColorize>()->SetColor(kGoal);
    EXPECT_EQ(bare.GetComponent<HouseColorize>()->Color2(), kOwn);
    EXPECT_EQ(hidden.GetComponent<HouseColorize>()->Color2(), kOwn);
    EXPECT_EQ(Walls(hidden).color2, kOwn);
}

TEST(HouseColorize, AHouseBackInPlayShowsItsOwnColourAgain) {
    LookFixture f;
    SceneObject& house = f.Build("Looks/House");
    HouseColorize& colorize = *house.GetComponent<HouseColorize>();
    f.test.Frames(1);
    colorize.SetColor(kGoal);
    colorize.step = 1.0f;
    f.test.Frames(1);
    // Switched off and on again with no frame in between, so the goal colour has to be dropped by
    // the switch itself or by the single frame that follows.
    house.SetActive(false);
    house.SetActive(true);
    f.test.Frames(1);
    EXPECT_EQ(colorize.Color2(), kOwn);
    EXPECT_EQ(Walls(house).color2, kOwn);
}

// What the net hands the renderer this frame.
std::vector<engine::LineStrip> Drawn(const NetRenderer& net) {
    // A fresh, empty scene for each call, so strips from an earlier call cannot mix in. The camera
    // and environment are there because the collection needs them.
    engine::RenderScene scene;
    std::optional<engine::RenderCollection::CameraCandidate> camera;
    std::optional<engine::Environment> environment;
    std::vector<engine::TextureCamera> textureCameras;
    engine::RenderCollection collection{scene, camera, environment, textureCameras};
    net.CollectRender(collection);
    std::vector<engine::LineStrip> lines;
    // The scene holds pointers to the strips. Copying them keeps an earlier drawing intact for
    // comparison after more frames have run.
    for (const engine::LineStrip* line : scene.lines) lines.push_back(*line);
    return lines;
}

// Every drawn point is one of the cloth's nodes as they stand this frame.
void ExpectCordsOnNodes(const std::vector<engine::LineStrip>& cords, const std::vector<glm::vec3>& nodes) {
    // Without this check an empty drawing would pass, since the loops below would have nothing to
    // test.
    ASSERT_FALSE(cords.empty());
    for (const engine::LineStrip& cord : cords) {
        ASSERT_GE(cord.points.size(), 2u);
        for (const glm::vec3& point : cord.points) {
            bool onNode = false;
            // Compared exactly: the points must be the nodes themselves, not positions smoothed or
            // interpolated between them.
            for (const glm::vec3& node : nodes) onNode = onNode || point == node;
            EXPECT_TRUE(onNode) << point.x << ", " << point.y << ", " << point.z;
        }
    }
}

// A node that lies on several cords counts once for each, so this is not the true centre. It
// serves to compare two drawings of the same net. An empty drawing gives 0 instead of a division
// by zero.
float MeanX(const std::vector<engine::LineStrip>& cords) {
    float sum = 0.0f;
    int count = 0;
    for (const engine::LineStrip& cord : cords)
        for (const glm::vec3& point : cord.points) sum += point.x, ++count;
    return count ? sum / static_cast<float>(count) : 0.0f;
}

TEST(NetRenderer, TheDrawnNetFollowsTheClothAsTheRimMoves) {
    LookFixture f;
    SceneObject& rim = f.Build("Looks/Hoop");
    const SceneObject& netObject = *rim.Find("Net");
    const engine::Cloth& cloth = *netObject.GetComponent<engine::Cloth>();
    const NetRenderer& net = *netObject.GetComponent<NetRenderer>();
    f.test.Frames(10);
    std::vector<glm::vec3> nodes;
    cloth.GetNodes(nodes);
    // 4 rings of 12 segments give 48 nodes.
    ASSERT_EQ(nodes.size(), 48u);
    const std::vector<engine::LineStrip> before = Drawn(net);
    ExpectCordsOnNodes(before, nodes);

    // Moves the rim 1 m along x. The net hangs from it and trails behind, so the check at the end
    // asks for more than 0.7 m, not for the full distance.
    rim.GetComponent<engine::RigidBody>()->SetPosition({1.0f, 3.0f, 0.0f});
    f.test.Frames(25);
    cloth.GetNodes(nodes);
    const std::vector<engine::LineStrip> after = Drawn(net);
    ExpectCordsOnNodes(after, nodes);
    EXPECT_GT(MeanX(after) - MeanX(before), 0.7f);   // the net came along, swinging after the rim
}

TEST(NetRenderer, ItsCordsTakeAColourChangedBetweenFrames) {
    LookFixture f;
    SceneObject& rim = f.Build("Looks/Hoop");
    NetRenderer& net = *rim.Find("Net")->GetComponent<NetRenderer>();
    f.test.Frames(2);
    ASSERT_FALSE(Drawn(net).empty());
    // Nothing is stepped between this change and the drawing, so the colour has to be read when
    // the strips are collected. A colour cached at start would still show the old alpha.
    net.color.a = 0.25f;   // a hoop fading out
    for (const engine::LineStrip& cord : Drawn(net)) EXPECT_FLOAT_EQ(cord.gradient.Evaluate(0.5f).a, 0.25f);
}

// The object has no cloth at all, and the renderer must cope with that by handing over no strips.
TEST(NetRenderer, NothingIsDrawnWithoutANet) {
    LookFixture f;
    SceneObject& plain = f.scene.CreateObject("Plain");
    const NetRenderer& net = plain.AddComponent<NetRenderer>();
    f.test.Frames(2);
    EXPECT_TRUE(Drawn(net).empty());
}

}  // namespace
