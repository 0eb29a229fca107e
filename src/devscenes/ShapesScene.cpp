#include "devscenes/ShapesScene.h"

#include "devscenes/StreetPalette.h"
#include "engine/loop/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/render/ShowcaseMotion.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace {

using namespace street_palette;

constexpr glm::vec3 kCameraPosition{1.1f, 3.75f, 6.5f};
constexpr glm::vec3 kCameraTarget{-0.1f, 2.0f, -2.0f};
constexpr glm::vec3 kBallStand{0.55f, 0.0f, 3.1f};
constexpr glm::vec3 kFlyingBall{-0.75f, 1.85f, 1.5f};   // the centre of its loop
constexpr glm::vec3 kPlanter{-2.2f, 0.0f, 1.2f};
constexpr glm::vec3 kRedBox{3.6f, 0.0f, -1.0f};
constexpr float kRedBoxSize = 0.7f;

constexpr int kHousesPerSide = 12;
constexpr float kStreetHalfWidth = 9.2f;   // house centres from the street's middle
constexpr float kHouseDepth = 5.0f;
constexpr float kHouseGap = 0.9f;

bool IsWide(int side, int index) { return (index + (side > 0 ? 1 : 0)) % 2 == 0; }
float HouseWidth(bool wide) { return wide ? 5.2f : 3.8f; }
glm::vec4 HouseWallColor(int side, int index) { return kWalls[(index * 2 + (side > 0 ? 3 : 0)) % kWalls.size()]; }

// The z of the `index`-th house's centre on either side.
float HouseCentreZ(int side, int index) {
    float z = 1.0f;
    for (int i = 0; i < index; ++i) z -= HouseWidth(IsWide(side, i)) + kHouseGap;
    return z - HouseWidth(IsWide(side, index)) * 0.5f;
}

glm::quat Yaw(float radians) { return glm::angleAxis(radians, glm::vec3(0.0f, 1.0f, 0.0f)); }

engine::MeshRenderer& AddMesh(engine::SceneObject& parent, std::string name, engine::Shape shape, engine::Material material,
                              glm::vec3 position, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPose(position, rotation);
    engine::MeshRenderer& mesh = object.AddComponent<engine::MeshRenderer>();
    mesh.shape = std::move(shape);
    mesh.material = std::move(material);
    return mesh;
}

void Place(engine::Scene& scene, const char* path, glm::vec3 position, float yawDegrees = 0.0f,
           engine::SceneObject* parent = nullptr) {
    scene.Instantiate(scene.GetEngine().Templates().Get(path),
                      {parent, position, Yaw(glm::radians(yawDegrees))});
}

void AddHouses(engine::Scene& scene) {
    engine::SceneObject& street = scene.CreateObject("Houses");
    const engine::Shape wide = engine::Shape::House(5.2f, 3.6f, 1.8f, kHouseDepth);
    const engine::Shape narrow = engine::Shape::House(3.8f, 5.2f, 1.4f, kHouseDepth);
    const engine::Shape wideRoof = engine::Shape::Extrusion({{-2.9f, 3.5f}, {2.9f, 3.5f}, {0.0f, 5.55f}}, 5.4f);
    const engine::Shape narrowRoof = engine::Shape::Extrusion({{-2.2f, 5.1f}, {2.2f, 5.1f}, {0.0f, 6.75f}}, 5.4f);
    const engine::Shape window = engine::Shape::Box({0.7f, 0.85f, 0.08f});
    const engine::Shape door = engine::Shape::Box({0.8f, 1.5f, 0.08f});
    engine::Material glass = engine::SolidColor({0.82f, 0.93f, 1.0f, 1.0f});
    glass.emission = 0.35f;
    const float front = kHouseDepth * 0.5f + 0.02f;
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < kHousesPerSide; ++i) {
            const bool isWide = IsWide(side, i);
            const float width = HouseWidth(isWide);
            engine::SceneObject& house = street.CreateChild((side < 0 ? "Left " : "Right ") + std::to_string(i));
            // Houses turn their fronts (+z of the extrusion) to the street.
            house.GetTransform().SetLocalPose({side * kStreetHalfWidth, 0.0f, HouseCentreZ(side, i)},
                                              Yaw(side < 0 ? glm::half_pi<float>() : -glm::half_pi<float>()));
            engine::Material walls = engine::SolidColor(HouseWallColor(side, i));
            engine::MeshRenderer& body = AddMesh(house, "Walls", isWide ? wide : narrow, walls, {0.0f, 0.0f, 0.0f});
            if (side < 0 && i == 0) {
                // The house a goal is painting: the goal colour runs down from the roof line and back.
                body.material.color = kWalls[4];
                body.material.color2 = kGoalColor;
                body.material.mode = engine::ColorMode::StepFill;
                engine::MaterialWave& paint = body.Object().AddComponent<engine::MaterialWave>();
                paint.property = "_Step";
                paint.base = 0.5f;
                paint.amplitude = 0.4f;
                paint.frequency = 0.9f;
            } else if (side > 0 && i == 0) {
                body.material.mode = engine::ColorMode::VerticalGradient;
                body.material.color = {0.56f, 0.78f, 1.0f, 1.0f};
                body.material.color2 = {0.95f, 0.8f, 1.0f, 1.0f};
            } else if (side > 0 && i == 1) {
                body.material.tween = {true, engine::MaterialColor::Color, kWalls[0], kWalls[1], 0.5f,
                                       engine::Easing::SmoothStep};
                engine::MaterialWave& tween = body.Object().AddComponent<engine::MaterialWave>();
                tween.property = "tween";
                tween.amplitude = 0.5f;
                tween.frequency = 1.3f;
                tween.phase = -glm::half_pi<float>();   // sin, as the colour swings from the first key
            }
            const glm::vec4 roof = kRoofs[(i + (side > 0 ? 1 : 0)) % kRoofs.size()];
            AddMesh(house, "Roof", isWide ? wideRoof : narrowRoof, engine::SolidColor(roof), {0.0f, 0.0f, 0.0f});
            AddMesh(house, "Door", door, engine::SolidColor(glm::vec4(glm::vec3(roof) * 0.8f, 1.0f)), {0.0f, 0.75f, front});
            const int floors = isWide ? 1 : 2;
            for (int f = 0; f < floors; ++f)
                for (int w = -1; w <= 1; w += 2)
                    AddMesh(house, "Window", window, glass, {w * width * 0.3f, 1.9f + 1.7f * f, front});
        }
    }
}

void AddTrees(engine::Scene& scene) {
    engine::SceneObject& trees = scene.CreateObject("Trees");
    for (int i = 0; i < 7; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            const glm::vec3 foot{side * 5.7f, 0.0f, -1.0f - 7.5f * i + (side > 0 ? 3.0f : 0.0f)};
            const bool cone = (i + (side > 0 ? 1 : 0)) % 2 == 0;
            Place(scene, cone ? "DevScenes/Shapes/TreeCone" : "DevScenes/Shapes/TreeRound", foot, 0.0f, &trees);
        }
    }
}

void AddRoadMarkings(engine::Scene& scene) {
    engine::SceneObject& markings = scene.CreateObject("Road markings");
    for (int i = 0; i < 14; ++i)
        AddMesh(markings, "Line", engine::Shape::Quad({0.16f, 1.6f}), engine::SolidColor(kRoadLine),
                {0.0f, 0.012f, 3.0f - 4.0f * i});
}

} // namespace

engine::Camera ShapesSceneLayout::ViewCamera() {
    engine::Camera camera;
    camera.position = kCameraPosition;
    camera.fovYDegrees = 55.0f;
    camera.LookAt(kCameraTarget);
    return camera;
}

engine::Environment ShapesSceneLayout::Look() {
    engine::Environment env;
    env.sky.top = {0.36f, 0.62f, 0.96f};
    env.sky.horizon = {1.0f, 0.87f, 0.76f};
    env.sky.ground = {0.93f, 0.84f, 0.76f};
    env.sky.sunGlow = 0.45f;
    env.fog.mode = engine::FogMode::Linear;
    env.fog.color = {0.98f, 0.86f, 0.78f};
    env.fog.start = 14.0f;
    env.fog.end = 85.0f;
    return env;
}

glm::vec3 ShapesSceneLayout::RedBoxCentre() { return kRedBox + glm::vec3(0.0f, kRedBoxSize * 0.5f, 0.0f); }

glm::vec3 ShapesSceneLayout::WallProbe(int side, int index) {
    // Between the two windows of a floor, above the first floor's windows and below the roof
    // and the second floor's.
    side = side < 0 ? -1 : 1;
    return {side * (kStreetHalfWidth - kHouseDepth * 0.5f), 2.75f, HouseCentreZ(side, index)};
}

glm::vec4 ShapesSceneLayout::WallColor(int side, int index) { return HouseWallColor(side < 0 ? -1 : 1, index); }

void BuildShapesScene(engine::Scene& scene) {
    // The view: the camera stands behind the ball, looking down the street at the hoop.
    engine::SceneObject& view = scene.CreateObject("View");
    view.AddComponent<engine::SceneEnvironment>().environment = ShapesSceneLayout::Look();
    engine::SceneObject& cameraObject = view.CreateChild("Camera");
    const engine::Camera camera = ShapesSceneLayout::ViewCamera();
    cameraObject.GetTransform().SetLocalPosition(camera.position);
    cameraObject.GetTransform().LookAt(kCameraTarget);
    cameraObject.AddComponent<engine::SceneCamera>().fovYDegrees = camera.fovYDegrees;

    Place(scene, "DevScenes/Shapes/Ground", {0.0f, 0.0f, 0.0f});
    AddRoadMarkings(scene);
    AddHouses(scene);
    AddTrees(scene);
    Place(scene, "DevScenes/Shapes/Hoop", kRimCentre);
    Place(scene, "DevScenes/Shapes/BallStand", kBallStand);
    Place(scene, "DevScenes/Shapes/Planter", kPlanter);
    Place(scene, "DevScenes/Shapes/RedBox", kRedBox, 20.0f);
    Place(scene, "DevScenes/Shapes/FlyingBall", kFlyingBall);
    Place(scene, "DevScenes/Shapes/Trajectory", {0.0f, 0.0f, 0.0f});
}
