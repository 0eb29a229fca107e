#include "gameplay/BallLooks.h"
#include "gameplay/BallModel.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "collection/BallConfig.h"
#include "engine/render/BlobShadowCaster.h"
#include "engine/render/IconPainter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"

namespace ball_looks {
namespace {

using engine::Shape;

constexpr float kPi = glm::pi<float>();

// The shortest turn taking `from` onto `to` (both unit length).
glm::quat FromTo(glm::vec3 from, glm::vec3 to) {
    const float d = glm::dot(from, to);
    if (d < -0.9999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-3f) axis = glm::cross(glm::vec3(0, 1, 0), from);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(from, to);
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

engine::Material Paint(glm::vec4 color) {
    engine::Material material;
    material.color = glm::vec4(glm::vec3(color), 1.0f);
    return material;
}

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

// Evenly spread directions over the sphere (a Fibonacci spiral), the same on every run.
std::vector<glm::vec3> Spread(int count) {
    std::vector<glm::vec3> directions;
    const float golden = kPi * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < count; ++i) {
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float a = golden * static_cast<float>(i);
        directions.emplace_back(r * std::cos(a), y, r * std::sin(a));
    }
    return directions;
}

// A small deterministic jitter in -1..1 (no engine generator: a look must not depend on a seed).
float Jitter(int i, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h % 2001u) / 1000.0f - 1.0f;
}

class PatternBuilder {
public:
    explicit PatternBuilder(float radius) : R(radius) {}

    // A line round the ball: a circle on the surface at `offset` (fraction of the radius) along
    // `axis` from the centre; `thickness` is the tube's radius in fractions of the radius.
    void Circle(glm::vec3 axis, float offset, float thickness, glm::vec4 color) {
        axis = glm::normalize(axis);
        const float along = offset * R;
        // Sunk to a third of its thickness: a painted line, not a hoop around the ball.
        const float major = std::sqrt(std::max(R * R - along * along, 1e-6f)) - thickness * R * 0.6f;
        BallPatternPart part;
        part.shape = Shape::Torus(std::max(major, thickness * R), thickness * R, 32, 6);
        part.material = Paint(color);
        part.position = axis * along;
        part.rotation = FromTo({0, 1, 0}, axis);
        parts.push_back(part);
    }

    // A broad band round the ball, centred at `offset` along y, `height` tall (fractions of R).
    void Band(float offset, float height, glm::vec4 color) {
        const float y = offset * R;
        // Wide enough to cover the sphere where it is widest within the band, a little proud.
        const float nearest = std::max(0.0f, std::abs(y) - height * R * 0.5f);
        const float radius = std::sqrt(std::max(R * R - nearest * nearest, 1e-6f)) + 0.03f * R;
        BallPatternPart part;
        part.shape = Shape::Cylinder(radius, height * R, 28);
        part.material = Paint(color);
        part.position = {0, y, 0};
        parts.push_back(part);
    }

    // A flattened blob on the surface facing `direction`: `size` across, `lift` how far it stands
    // out (fractions of R), `stretch` its length along the surface relative to its width.
    void Blob(glm::vec3 direction, float size, float lift, glm::vec4 color, float stretch = 1.0f, float spin = 0.0f) {
        direction = glm::normalize(direction);
        BallPatternPart part;
        part.shape = Shape::Sphere(0.5f, 1);
        part.material = Paint(color);
        part.position = direction * R * (1.0f - lift);
        part.rotation = FromTo({0, 1, 0}, direction) * glm::angleAxis(spin, glm::vec3(0, 1, 0));
        part.scale = glm::vec3(size * R * stretch, lift * R * 4.0f, size * R);
        parts.push_back(part);
    }

    // A block on the surface facing `direction`, `size` (x, along the surface; y, out; z) in R.
    void Block(glm::vec3 direction, glm::vec3 size, glm::vec4 color, float spin = 0.0f) {
        direction = glm::normalize(direction);
        BallPatternPart part;
        part.shape = Shape::Box(size * R);
        part.material = Paint(color);
        part.position = direction * R * 0.98f;
        part.rotation = FromTo({0, 1, 0}, direction) * glm::angleAxis(spin, glm::vec3(0, 1, 0));
        parts.push_back(part);
    }

    // A block lying on the surface at `direction`, its length (`size`.z) along `tangent`.
    void BlockAlong(glm::vec3 direction, glm::vec3 tangent, glm::vec3 size, glm::vec4 color) {
        const glm::vec3 y = glm::normalize(direction);
        const glm::vec3 z = glm::normalize(tangent - glm::dot(tangent, y) * y);
        BallPatternPart part;
        part.shape = Shape::Box(size * R);
        part.material = Paint(color);
        part.position = y * R * 0.99f;
        part.rotation = glm::quat_cast(glm::mat3(glm::cross(y, z), y, z));
        parts.push_back(part);
    }

    // A five-pointed star on the surface facing `direction`, `size` across in R.
    void Star(glm::vec3 direction, float size, glm::vec4 color) {
        direction = glm::normalize(direction);
        std::vector<glm::vec2> outline;
        for (int i = 0; i < 10; ++i) {
            const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
            const float r = (i % 2 == 0 ? 0.5f : 0.2f) * size * R;
            outline.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        BallPatternPart part;
        part.shape = Shape::Extrusion(std::move(outline), 0.06f * R);
        part.material = Paint(color);
        part.position = direction * R * 0.985f;
        part.rotation = FromTo({0, 0, 1}, direction);
        parts.push_back(part);
    }

    // A disc set into the surface facing `direction` (a clock face, a hub, a finger hole).
    void Disc(glm::vec3 direction, float radius, float depth, glm::vec4 color) {
        direction = glm::normalize(direction);
        const float r = radius * R;
        const float rest = std::sqrt(std::max(R * R - r * r, 0.0f));
        BallPatternPart part;
        part.shape = Shape::Cylinder(r, depth * R, 28);
        part.material = Paint(color);
        part.position = direction * (rest + 0.01f * R);
        part.rotation = FromTo({0, 1, 0}, direction);
        parts.push_back(part);
    }

    const float R;
    std::vector<BallPatternPart> parts;
};

void Seams(PatternBuilder& b, glm::vec4 line) {
    b.Circle({0, 1, 0}, 0.0f, 0.045f, line);
    b.Circle({0, 0, 1}, 0.0f, 0.045f, line);
    b.Circle({1, 0, 0}, 0.62f, 0.045f, line);
    b.Circle({-1, 0, 0}, 0.62f, 0.045f, line);
}

void Camo(PatternBuilder& b, const BallLook& look) {
    const glm::vec4 light = Mix(look.primaryColor, glm::vec4(0.85f, 0.8f, 0.6f, 1.0f), 0.45f);
    const auto directions = Spread(30);
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const int n = static_cast<int>(i);
        const glm::vec3 d = directions[i] + 0.25f * glm::vec3(Jitter(n, 1), Jitter(n, 2), Jitter(n, 3));
        const glm::vec4 color = i % 3 == 2 ? light : look.secondaryColor;
        b.Blob(d, 0.42f + 0.15f * Jitter(n, 4), 0.035f, color, 1.3f + 0.4f * Jitter(n, 5), 3.0f * Jitter(n, 6));
    }
}

void Stripes(PatternBuilder& b, glm::vec4 color) {
    for (int i = -3; i <= 3; ++i) b.Circle({0, 1, 0}, 0.27f * static_cast<float>(i), 0.07f, color);
}

void Stars(PatternBuilder& b, glm::vec4 color) {
    // The twelve corners of an icosahedron: evenly spaced, none at the poles' seam.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const std::array<glm::vec3, 12> corners{{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}}};
    for (const glm::vec3& corner : corners) b.Star(corner, 0.55f, color);
}

void Flag(PatternBuilder& b, const BallLook& look) {
    // The body is the stripes' red below and the canton's blue above (BodyMaterial).
    const glm::vec4 white{0.97f, 0.97f, 0.97f, 1.0f};
    for (float y : {-0.75f, -0.45f, -0.15f}) b.Circle({0, 1, 0}, y, 0.075f, white);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        b.Star({std::cos(a), 0.55f, std::sin(a)}, 0.38f, white);
    }
    b.Star({0, 1, 0}, 0.45f, white);
    (void)look;
}

void Rainbow(PatternBuilder& b) {
    const std::array<glm::vec4, 7> hues{{{0.93f, 0.20f, 0.25f, 1}, {1.00f, 0.55f, 0.15f, 1}, {1.00f, 0.85f, 0.20f, 1},
                                         {0.35f, 0.80f, 0.35f, 1}, {0.25f, 0.70f, 0.95f, 1}, {0.30f, 0.40f, 0.90f, 1},
                                         {0.60f, 0.35f, 0.85f, 1}}};
    for (std::size_t i = 0; i < hues.size(); ++i) {
        const float offset = 0.78f - 0.26f * static_cast<float>(i);
        b.Circle({0, 1, 0}, offset, 0.11f, hues[i]);
    }
}

void Laces(PatternBuilder& b, const BallLook& look) {
    // A sneaker: a sole band, a seam up the front and laces across it.
    b.Band(-0.55f, 0.22f, look.secondaryColor);
    b.Circle({1, 0, 0}, 0.0f, 0.04f, look.secondaryColor);
    for (int i = 0; i < 5; ++i) {
        const float a = -0.15f + 0.28f * static_cast<float>(i);   // up the front, from below the middle
        const glm::vec3 at{0.0f, std::sin(a), std::cos(a)};
        b.Block(at, {0.42f, 0.06f, 0.07f}, look.secondaryColor);
    }
}

void Holes(PatternBuilder& b, const BallLook& look) {
    const glm::vec4 hole{0.05f, 0.05f, 0.08f, 1.0f};
    const std::array<glm::vec3, 3> at{{{-0.22f, 0.55f, 0.8f}, {0.22f, 0.55f, 0.8f}, {0.0f, 0.2f, 0.98f}}};
    for (const glm::vec3& d : at) {
        b.Disc(d, 0.16f, 0.05f, hole);
        b.Circle(d, std::sqrt(1.0f - 0.16f * 0.16f), 0.03f, look.secondaryColor);
    }
    // A marbled swirl of the lighter colour.
    for (int i = 0; i < 5; ++i) b.Circle({0.3f, 1.0f, -0.2f}, -0.75f + 0.3f * static_cast<float>(i), 0.02f,
                                          Mix(look.primaryColor, look.secondaryColor, 0.45f));
}

void Bricks(PatternBuilder& b, glm::vec4 mortar) {
    const int rows = 6;
    for (int row = 1; row < rows; ++row) {
        const float y = -1.0f + 2.0f * static_cast<float>(row) / rows;
        b.Circle({0, 1, 0}, y, 0.03f, mortar);
    }
    for (int row = 0; row < rows; ++row) {
        const float y0 = -1.0f + 2.0f * static_cast<float>(row) / rows;
        const float y = y0 + 1.0f / rows;
        const float ring = std::sqrt(std::max(1.0f - y * y, 0.0f));
        const int bricks = std::max(2, static_cast<int>(std::round(ring * 7.0f)));
        for (int i = 0; i < bricks; ++i) {
            const float a = (static_cast<float>(i) + (row % 2 ? 0.5f : 0.0f)) * 2.0f * kPi / static_cast<float>(bricks);
            const glm::vec3 d{ring * std::cos(a), y, ring * std::sin(a)};
            b.Block(d, {0.05f, 0.05f, 2.0f / rows * 0.95f}, mortar, -a + kPi * 0.5f);
        }
    }
}

void Visor(PatternBuilder& b, const BallLook& look) {
    // A helmet: a stripe over the crown, a dark visor at the front, ear holes at the sides.
    b.Circle({1, 0, 0}, 0.0f, 0.09f, look.secondaryColor);
    BallPatternPart visor;
    visor.shape = Shape::Sphere(0.5f, 2);
    visor.material = Paint(look.secondaryColor);
    visor.material.color = glm::vec4(glm::vec3(look.secondaryColor) * 0.9f + 0.05f, 1.0f);
    visor.position = glm::vec3(0.0f, -0.08f, 0.74f) * b.R;
    visor.scale = glm::vec3(1.3f, 0.8f, 0.7f) * b.R;
    b.parts.push_back(visor);
    for (float side : {-1.0f, 1.0f}) b.Disc({side, -0.1f, 0.1f}, 0.18f, 0.04f, look.secondaryColor);
}

void ClockFace(PatternBuilder& b, const BallLook& look) {
    // The body is the dial; hour marks and hands lie on its front, a red ring frames it.
    const glm::vec4 ink{0.12f, 0.12f, 0.14f, 1.0f};
    constexpr float dial = 0.62f;   // sine of the dial's angular radius
    const float depth = std::sqrt(1.0f - dial * dial);
    b.Circle({0, 0, 1}, depth, 0.08f, look.secondaryColor);
    b.Circle({0, 0, -1}, 0.5f, 0.06f, look.secondaryColor);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6.0f;
        const glm::vec3 outward{std::sin(a), std::cos(a), 0.0f};
        const glm::vec3 at = outward * (dial * 0.8f) + glm::vec3(0, 0, std::sqrt(1.0f - dial * dial * 0.64f));
        const bool quarter = i % 3 == 0;
        b.BlockAlong(at, outward, {quarter ? 0.07f : 0.04f, 0.05f, quarter ? 0.16f : 0.1f}, quarter ? look.secondaryColor : ink);
    }
    // Ten past ten, the hands' best side.
    for (auto [angle, length] : {std::pair{-kPi / 3.0f, 0.34f}, std::pair{kPi / 3.3f, 0.5f}}) {
        const glm::vec3 outward{std::sin(angle), std::cos(angle), 0.0f};
        const glm::vec3 middle = outward * (length * 0.5f) + glm::vec3(0, 0, 1.0f - length * length * 0.125f);
        b.BlockAlong(middle, outward, {0.07f, 0.06f, length}, ink);
    }
    b.Blob({0, 0, 1}, 0.12f, 0.03f, look.secondaryColor);
}

void Tread(PatternBuilder& b, const BallLook& look) {
    // A tyre rolling about x: blocks round its running surface, hubs at the sides.
    const int blocks = 14;
    for (int i = 0; i < blocks; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / blocks;
        for (float side : {-0.28f, 0.28f}) {
            const glm::vec3 d{side + (i % 2 ? 0.06f : -0.06f), std::cos(a), std::sin(a)};
            b.Block(d, {0.3f, 0.12f, 0.22f}, Mix(look.primaryColor, look.secondaryColor, 0.25f));
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        b.Disc({side, 0, 0}, 0.62f, 0.05f, look.secondaryColor);
        b.Disc({side, 0, 0}, 0.25f, 0.12f, Mix(look.primaryColor, look.secondaryColor, 0.5f));
        for (int i = 0; i < 5; ++i) {
            const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
            b.Blob({side, 0.4f * std::cos(a), 0.4f * std::sin(a)}, 0.1f, 0.05f, look.primaryColor);
        }
    }
}

void Dots(PatternBuilder& b, glm::vec4 color) {
    for (const glm::vec3& d : Spread(26)) b.Blob(d, 0.3f, 0.03f, color);
}

engine::TrailDefinition Ribbon(const TrailLook& look) {
    engine::TrailDefinition trail;
    trail.lifetime = look.time;
    trail.width = look.width;
    trail.tailWidth = 0.1f;
    trail.minVertexDistance = 0.04f;
    trail.colorOverAge = engine::Gradient::Fade(look.startColor, look.endColor);
    return trail;
}

// A thin spray of soft dots in the ribbon's colour, left behind while the ball flies.
engine::ParticleSystemDefinition Sparkles(const TrailLook& look, float radius) {
    engine::ParticleSystemDefinition sparkles;
    sparkles.duration = 1.0f;
    sparkles.looping = true;
    sparkles.emissionRate = 24.0f;
    sparkles.lifetime = {0.25f, 0.45f};
    sparkles.speed = {0.05f, 0.3f};
    sparkles.size = {0.03f, 0.06f};
    sparkles.shape = engine::EmitterShape::Sphere;
    sparkles.shapeRadius = radius * 0.8f;
    sparkles.gravity = {0.0f, -0.5f, 0.0f};
    sparkles.startColors = {look.startColor};
    sparkles.colorOverLife = engine::Gradient::Fade(glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    sparkles.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    sparkles.maxParticles = 48;
    return sparkles;
}

} // namespace

void BuildModel(engine::SceneObject& root, const BallLook& look, float radius) {
    engine::SceneObject& model = root.CreateChild("Model");
    auto& mesh = model.AddComponent<engine::MeshRenderer>();
    mesh.shape = engine::Shape::Sphere(radius, 2);
    mesh.material = BodyMaterial(look);
    model.AddComponent<BallRenderer>().pattern = Pattern(look, radius);
    auto& shadow = model.AddComponent<engine::BlobShadowCaster>();
    shadow.radius = radius * 1.3f;
    shadow.opacity = 0.4f;
    shadow.heightFade = 0.35f;

    engine::SceneObject& ribbon = root.CreateChild("Ribbon");
    ribbon.AddComponent<engine::TrailRenderer>().definition = Ribbon(look.trail);

    engine::SceneObject& sparkles = root.CreateChild("Sparkles");
    auto& emitter = sparkles.AddComponent<engine::ParticleEmitter>();
    emitter.definition = Sparkles(look.trail, radius);
    emitter.playOnAwake = false;
}

engine::Material BodyMaterial(const BallLook& look) {
    engine::Material material = Paint(look.primaryColor);
    switch (look.pattern) {
        case BallPattern::Flag:
            material.mode = engine::ColorMode::StepFill;
            material.color2 = glm::vec4(glm::vec3(look.secondaryColor), 1.0f);
            material.step = 0.62f;
            material.stepSoftness = 0.01f;
            break;
        case BallPattern::Rainbow:
            material.mode = engine::ColorMode::VerticalGradient;
            material.color2 = glm::vec4(glm::vec3(look.secondaryColor), 1.0f);
            break;
        default: break;
    }
    return material;
}

std::vector<BallPatternPart> Pattern(const BallLook& look, float radius) {
    PatternBuilder b(radius);
    switch (look.pattern) {
        case BallPattern::Seams: Seams(b, look.secondaryColor); break;
        case BallPattern::Camo: Camo(b, look); break;
        case BallPattern::Bands:
            b.Band(0.0f, 0.3f, look.secondaryColor);
            b.Band(0.55f, 0.14f, look.secondaryColor);
            b.Band(-0.55f, 0.14f, look.secondaryColor);
            break;
        case BallPattern::Stripes: Stripes(b, look.secondaryColor); break;
        case BallPattern::Stars: Stars(b, look.secondaryColor); break;
        case BallPattern::Flag: Flag(b, look); break;
        case BallPattern::Rainbow: Rainbow(b); break;
        case BallPattern::Laces: Laces(b, look); break;
        case BallPattern::Holes: Holes(b, look); break;
        case BallPattern::Bricks: Bricks(b, look.secondaryColor); break;
        case BallPattern::Visor: Visor(b, look); break;
        case BallPattern::ClockFace: ClockFace(b, look); break;
        case BallPattern::Tread: Tread(b, look); break;
        case BallPattern::Dots: Dots(b, look.secondaryColor); break;
    }
    return std::move(b.parts);
}

void AppendModel(const BallLook& look, float radius, const glm::mat4& world, std::vector<engine::RenderItem>& items) {
    items.push_back({engine::Shape::Sphere(radius, 2), BodyMaterial(look), world, 1});
    for (const BallPatternPart& part : Pattern(look, radius)) {
        const glm::mat4 placed = world * glm::translate(glm::mat4(1.0f), part.position) * glm::mat4_cast(part.rotation);
        items.push_back({part.shape, part.material, glm::scale(placed, part.scale), 1});
    }
}

engine::Image PaintIcon(const BallLook& look, int size) {
    constexpr float radius = 1.0f;   // any size: the view frames it
    std::vector<engine::RenderItem> items;
    AppendModel(look, radius, glm::mat4(1.0f), items);
    engine::IconView view;
    view.size = size;
    view.halfExtent = radius * 1.12f;
    view.viewDirection = glm::vec3(-0.25f, -0.3f, -1.0f);
    return engine::PaintIcon(items, view);
}

} // namespace ball_looks
