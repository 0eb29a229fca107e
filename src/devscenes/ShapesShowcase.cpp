#include "devscenes/ShapesShowcase.h"

#include "devscenes/ShapesScene.h"
#include "devscenes/StreetPalette.h"
#include "engine/render/ParticlePresets.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace {

using namespace street_palette;

constexpr glm::vec4 kGrass{0.66f, 0.84f, 0.52f, 1.0f};
constexpr glm::vec4 kPavement{0.93f, 0.89f, 0.83f, 1.0f};
constexpr glm::vec4 kRoad{0.55f, 0.6f, 0.7f, 1.0f};
constexpr glm::vec4 kBallOrange{1.0f, 0.5f, 0.16f, 1.0f};
constexpr glm::vec4 kRim{1.0f, 0.36f, 0.16f, 1.0f};
constexpr glm::vec4 kPole{0.27f, 0.31f, 0.45f, 1.0f};

const glm::vec3 kBallStart{0.55f, 1.3f, 3.1f};

glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

glm::mat4 Turned(glm::vec3 position, float yawRadians, glm::vec3 axis = {0, 1, 0}) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), yawRadians, axis);
}

engine::ParticleSystemDefinition Looping(engine::ParticleSystemDefinition d, float duration) {
    d.looping = true;
    d.duration = duration;
    return d;
}

} // namespace

ShapesShowcase::ShapesShowcase()
    : _confetti(Looping(engine::particle_presets::Confetti(), 2.0f), 11),
      _sparks(Looping(engine::particle_presets::Sparks(), 0.8f), 12),
      _glow(Looping(engine::particle_presets::Burst(), 0.8f), 13),
      _trail([] {
          engine::TrailDefinition d;
          d.lifetime = 0.45f;
          d.width = 0.2f;
          d.colorOverAge = engine::Gradient({{{1.0f, 0.85f, 0.4f}, 0.0f}, {{1.0f, 0.45f, 0.25f}, 1.0f}},
                                    {{0.9f, 0.0f}, {0.0f, 1.0f}});
          return d;
      }()) {
    _camera.position = {1.1f, 3.75f, 6.5f};
    _camera.fovYDegrees = 55.0f;
    _camera.LookAt({-0.1f, 2.0f, -2.0f});

    _confetti.SetPose(kRimCentre + glm::vec3(0.0f, 0.15f, 0.0f));
    _sparks.SetPose(kRimCentre + glm::vec3(0.9f, 0.7f, 0.1f));
    _glow.SetPose(kRimCentre + glm::vec3(-0.55f, -0.15f, 0.3f));
    _confetti.Play();
    _sparks.Play();
    _glow.Play();

    _trajectory.width = 0.085f;
    _trajectory.gradient = engine::Gradient({{{1.0f, 1.0f, 1.0f}, 0.0f}, {{0.85f, 0.95f, 1.0f}, 1.0f}},
                                    {{0.0f, 0.0f}, {0.95f, 0.08f}, {0.7f, 0.6f}, {0.0f, 1.0f}});
    // The preview arc from the ball stand into the hoop.
    const glm::vec3 from = kBallStart, to = kRimCentre + glm::vec3(0.0f, 0.05f, 0.0f);
    for (int i = 0; i <= 44; ++i) {
        const float t = static_cast<float>(i) / 44.0f;
        glm::vec3 p = glm::mix(from, to, t);
        p.y += 1.3f * 4.0f * t * (1.0f - t);
        _trajectory.points.push_back(p);
    }
    // Start mid-show, so the first frame already has effects in the air.
    for (int i = 0; i < 45; ++i) Update(1.0f / 60.0f);
}

glm::vec3 ShapesShowcase::BallPosition(float time) const {
    // The ball loops in a lazy figure of eight beside the stand, bouncing as it goes.
    const float phase = time * 1.6f;
    return kBallStart + glm::vec3(-1.3f + 0.9f * std::sin(phase), 0.55f + 0.65f * std::abs(std::sin(phase * 1.5f)),
                                  -1.6f + 0.7f * std::sin(phase * 2.0f));
}

void ShapesShowcase::Update(float dt) {
    if (!(dt > 0.0f)) return;
    _time += dt;
    _confetti.Update(dt);
    _sparks.Update(dt);
    _glow.Update(dt);
    _trail.Update(BallPosition(_time), _time);
}

void ShapesShowcase::Fill(engine::RenderScene& scene) const {
    scene.environment = ShapesSceneLayout::Look();   // the same street's sky and fog

    auto add = [&](engine::Shape shape, engine::Material material, glm::mat4 world) {
        scene.items.push_back({std::move(shape), std::move(material), world, 1});
    };

    // Ground: grass, pavements and the road running away from the camera.
    add(engine::Shape::Quad({160.0f, 160.0f}), engine::SolidColor(kGrass), At({0.0f, 0.0f, -40.0f}));
    add(engine::Shape::Quad({13.0f, 120.0f}), engine::SolidColor(kPavement), At({0.0f, 0.004f, -45.0f}));
    add(engine::Shape::Quad({6.0f, 120.0f}), engine::SolidColor(kRoad), At({0.0f, 0.008f, -45.0f}));
    for (int i = 0; i < 14; ++i)
        add(engine::Shape::Quad({0.16f, 1.6f}), engine::SolidColor(kRoadLine), At({0.0f, 0.012f, 3.0f - 4.0f * i}));

    // Houses on both sides, receding into the fog. Each shows a material kind.
    const engine::Shape wide = engine::Shape::House(5.2f, 3.6f, 1.8f, 5.0f);
    const engine::Shape narrow = engine::Shape::House(3.8f, 5.2f, 1.4f, 5.0f);
    const engine::Shape wideRoof = engine::Shape::Extrusion({{-2.9f, 3.5f}, {2.9f, 3.5f}, {0.0f, 5.55f}}, 5.4f);
    const engine::Shape narrowRoof = engine::Shape::Extrusion({{-2.2f, 5.1f}, {2.2f, 5.1f}, {0.0f, 6.75f}}, 5.4f);
    const engine::Shape window = engine::Shape::Box({0.7f, 0.85f, 0.08f});
    const engine::Shape door = engine::Shape::Box({0.8f, 1.5f, 0.08f});
    const float paint = 0.5f + 0.4f * std::cos(_time * 0.9f);   // a goal painting the house, back and forth
    for (int side = -1; side <= 1; side += 2) {
        float z = 1.0f;
        for (int i = 0; i < 12; ++i) {
            const bool isWide = (i + (side > 0 ? 1 : 0)) % 2 == 0;
            const float width = isWide ? 5.2f : 3.8f;
            const float x = side * 9.2f;
            const glm::vec3 base{x, 0.0f, z - width * 0.5f};
            engine::Material walls = engine::SolidColor(kWalls[(i * 2 + (side > 0 ? 3 : 0)) % kWalls.size()]);
            if (side < 0 && i == 0) {
                // The house a goal is painting: the goal colour runs down from the roof line.
                walls.color = kWalls[4];
                walls.mode = engine::ColorMode::StepFill;
                walls.color2 = kGoalColor;
                walls.step = paint;
            } else if (side > 0 && i == 0) {
                walls.mode = engine::ColorMode::VerticalGradient;
                walls.color = {0.56f, 0.78f, 1.0f, 1.0f};
                walls.color2 = {0.95f, 0.8f, 1.0f, 1.0f};
            } else if (side > 0 && i == 1) {
                walls.tween = {true, engine::MaterialColor::Color, kWalls[0], kWalls[1], 0.5f + 0.5f * std::sin(_time * 1.3f),
                               engine::Easing::SmoothStep};
            }
            // Houses turn their fronts (+z of the extrusion) to the street.
            const glm::mat4 world = Turned(base, side < 0 ? glm::half_pi<float>() : -glm::half_pi<float>());
            add(isWide ? wide : narrow, walls, world);
            const glm::vec4 roof = kRoofs[(i + (side > 0 ? 1 : 0)) % kRoofs.size()];
            add(isWide ? wideRoof : narrowRoof, engine::SolidColor(roof), world);
            add(door, engine::SolidColor(glm::vec4(glm::vec3(roof) * 0.8f, 1.0f)), world * At({0.0f, 0.75f, 2.52f}));
            engine::Material glass = engine::SolidColor({0.82f, 0.93f, 1.0f, 1.0f});
            glass.emission = 0.35f;
            const int floors = isWide ? 1 : 2;
            for (int f = 0; f < floors; ++f) {
                for (int w = -1; w <= 1; w += 2) {
                    const glm::vec3 local{w * width * 0.3f, 1.9f + 1.7f * f, 2.52f};
                    add(window, glass, world * At(local));
                }
            }
            z -= width + 0.9f;
        }
    }

    // Trees on the pavements: cone crowns and sphere crowns on cylinder trunks.
    for (int i = 0; i < 7; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            const glm::vec3 foot{side * 5.7f, 0.0f, -1.0f - 7.5f * i + (side > 0 ? 3.0f : 0.0f)};
            add(engine::Shape::Cylinder(0.12f, 1.2f, 7), engine::SolidColor({0.55f, 0.38f, 0.28f, 1.0f}),
                At(foot + glm::vec3(0, 0.6f, 0)));
            if ((i + (side > 0 ? 1 : 0)) % 2 == 0) {
                add(engine::Shape::Cone(0.85f, 2.4f, 7), engine::SolidColor({0.3f, 0.68f, 0.42f, 1.0f}),
                    At(foot + glm::vec3(0, 2.3f, 0)));
            } else {
                add(engine::Shape::Sphere(0.95f, 1), engine::SolidColor({0.45f, 0.76f, 0.4f, 1.0f}),
                    At(foot + glm::vec3(0, 2.0f, 0)));
            }
            scene.shadows.push_back({foot, 1.1f, 0.28f});
        }
    }

    // The hoop: pole, arm, a glass board with a frame and the target square, rim, net.
    const glm::vec3 rim = kRimCentre;
    const glm::vec3 board = rim + glm::vec3(0.0f, 0.29f, -0.42f);
    const engine::Material white = engine::SolidColor({1.0f, 1.0f, 1.0f, 1.0f});
    add(engine::Shape::Cylinder(0.09f, 3.0f, 10), engine::SolidColor(kPole), At({rim.x, 1.5f, rim.z - 1.05f}));
    add(engine::Shape::Box({0.12f, 0.12f, 0.7f}), engine::SolidColor(kPole), At({rim.x, 2.95f, rim.z - 0.75f}));
    add(engine::Shape::Box({1.9f, 0.08f, 0.08f}), white, At(board + glm::vec3(0.0f, 0.56f, 0.0f)));
    add(engine::Shape::Box({1.9f, 0.08f, 0.08f}), white, At(board + glm::vec3(0.0f, -0.56f, 0.0f)));
    add(engine::Shape::Box({0.08f, 1.2f, 0.08f}), white, At(board + glm::vec3(-0.95f, 0.0f, 0.0f)));
    add(engine::Shape::Box({0.08f, 1.2f, 0.08f}), white, At(board + glm::vec3(0.95f, 0.0f, 0.0f)));
    add(engine::Shape::Box({0.62f, 0.05f, 0.03f}), engine::SolidColor(kRim), At(board + glm::vec3(0.0f, 0.18f, 0.03f)));
    add(engine::Shape::Box({0.05f, 0.44f, 0.03f}), engine::SolidColor(kRim), At(board + glm::vec3(-0.29f, -0.04f, 0.03f)));
    add(engine::Shape::Box({0.05f, 0.44f, 0.03f}), engine::SolidColor(kRim), At(board + glm::vec3(0.29f, -0.04f, 0.03f)));
    engine::Material boardGlass = engine::SolidColor({0.85f, 0.95f, 1.0f, 0.45f});
    boardGlass.doubleSided = true;
    add(engine::Shape::Box({1.82f, 1.04f, 0.04f}), boardGlass, At(board));
    add(engine::Shape::Box({0.08f, 0.05f, 0.2f}), engine::SolidColor(kRim), At(rim + glm::vec3(0.0f, 0.0f, -0.3f)));
    add(engine::Shape::Torus(0.25f, 0.022f, 24, 6), engine::SolidColor(kRim), At(rim));
    engine::Material net = engine::SolidColor({0.96f, 0.98f, 1.0f, 0.8f});
    net.doubleSided = true;
    add(engine::Shape::Cone(0.25f, 0.5f, 12), net,
        glm::rotate(At(rim - glm::vec3(0.0f, 0.25f, 0.0f)), glm::pi<float>(), glm::vec3(1, 0, 0)));
    scene.shadows.push_back({{rim.x, 0.0f, rim.z - 0.8f}, 1.0f, 0.35f});

    // The ball stand, a planter box, and the ball itself with its shadow and trail.
    const float standHeight = kBallStart.y - 0.13f;   // the ball rests on top
    add(engine::Shape::Cylinder(0.38f, standHeight, 12), engine::SolidColor({0.95f, 0.95f, 0.98f, 1.0f}),
        At({kBallStart.x, standHeight * 0.5f, kBallStart.z}));
    add(engine::Shape::Box({1.2f, 0.5f, 0.6f}), engine::SolidColor({0.85f, 0.55f, 0.4f, 1.0f}),
        Turned({-2.2f, 0.25f, 1.2f}, 0.3f));
    add(engine::Shape::Sphere(0.45f, 1), engine::SolidColor({0.4f, 0.75f, 0.42f, 1.0f}),
        At({-2.2f, 0.65f, 1.2f}, {1.3f, 0.6f, 0.6f}));
    scene.shadows.push_back({{-2.2f, 0.0f, 1.2f}, 1.0f, 0.3f});
    scene.shadows.push_back({{kBallStart.x, 0.0f, kBallStart.z}, 0.6f, 0.3f});
    add(engine::Shape::Sphere(0.13f, 2), engine::SolidColor(kBallOrange), At(kBallStart + glm::vec3(0, 0.02f, 0)));
    const glm::vec3 ball = BallPosition(_time);
    add(engine::Shape::Sphere(0.13f, 2), engine::SolidColor(kBallOrange), At(ball));
    scene.shadows.push_back({{ball.x, 0.0f, ball.z}, 0.28f, 0.45f / (1.0f + 0.35f * ball.y)});

    scene.lines.push_back(&_trajectory);
    scene.trails.push_back(&_trail);
    scene.particles.push_back(&_glow);
    scene.particles.push_back(&_confetti);
    scene.particles.push_back(&_sparks);

    engine::Label points;
    points.text = "+3$";
    points.position = kRimCentre + glm::vec3(0.0f, 1.55f + 0.08f * std::sin(_time * 3.0f), 0.0f);
    points.height = 0.55f;
    points.color = {1.0f, 0.93f, 0.35f, 1.0f};
    points.outlineColor = {0.55f, 0.2f, 0.1f, 0.95f};
    points.outlineWidth = 0.1f;
    scene.labels.push_back(points);
    engine::Label perfect = points;
    perfect.text = "PERFECT";
    perfect.position = kRimCentre + glm::vec3(0.0f, 1.05f, 0.0f);
    perfect.height = 0.32f;
    perfect.color = {1.0f, 1.0f, 1.0f, 1.0f};
    perfect.outlineColor = {0.2f, 0.35f, 0.75f, 0.95f};
    scene.labels.push_back(perfect);
}
