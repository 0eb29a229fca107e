/*
 * Builds small value objects that name a mesh by kind, sizes, counts and an optional outline. The
 * public factories sanitise their arguments before calling the private constructor, which computes
 * the hash once. Equality and hash cover the same fields, so a Shape can serve as a hash map key.
 */
#include "engine/render/Shape.h"

#include "engine/render/internal/PolygonTriangulation.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinimumSize = 0.001f;   // metres; smaller or invalid sizes are clamped to this

// The finite test catches NaN and infinity, the comparison catches zero, negative and tiny values:
// 0.0005 comes back as 0.001 with a warning.
float ValidSize(float value, const char* what) {
    if (std::isfinite(value) && value >= kMinimumSize) return value;
    spdlog::warn("[Render] shape {} {} is not a positive size; using {}", what, value, kMinimumSize);
    return kMinimumSize;
}

int ValidCount(int value, int low, int high) { return std::clamp(value, low, high); }

// Mixes the running hash into itself, so the order of the values matters: a 1 x 2 box and a 2 x 1
// box take different paths.
void Combine(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

// Equality compares floats by value, under which -0 equals +0, so both must hash alike or equal
// shapes could land in different buckets.
std::size_t HashFloat(float value) {
    if (value == 0.0f) value = 0.0f;   // -0 and +0 name the same shape
    return std::bit_cast<std::uint32_t>(value);
}

// Static, so the reference Outline hands out for shapes without one stays valid.
const std::vector<glm::vec2>& NoOutline() {
    static const std::vector<glm::vec2> empty;
    return empty;
}

} // namespace

Shape::Shape() : Shape(Box({1.0f, 1.0f, 1.0f})) {}

// Any field added to the shape must enter both this hash and operator==.
Shape::Shape(ShapeKind kind, glm::vec4 params, int detail, int detail2,
             std::shared_ptr<const std::vector<glm::vec2>> outline)
    : _kind(kind), _params(params), _detail(detail), _detail2(detail2), _outline(std::move(outline)), _hash(0) {
    Combine(_hash, static_cast<std::size_t>(kind));
    for (int i = 0; i < 4; ++i) Combine(_hash, HashFloat(_params[i]));
    Combine(_hash, static_cast<std::size_t>(detail));
    Combine(_hash, static_cast<std::size_t>(detail2));
    if (_outline) {
        for (const glm::vec2& point : *_outline) {
            Combine(_hash, HashFloat(point.x));
            Combine(_hash, HashFloat(point.y));
        }
    }
}

Shape Shape::Box(glm::vec3 size) {
    return Shape(ShapeKind::Box,
                 {ValidSize(size.x, "box x"), ValidSize(size.y, "box y"), ValidSize(size.z, "box z"), 0.0f}, 0, 0,
                 nullptr);
}

Shape Shape::Sphere(float radius, int detail) {
    return Shape(ShapeKind::Sphere, {ValidSize(radius, "sphere radius"), 0.0f, 0.0f, 0.0f}, ValidCount(detail, 0, 4),
                 0, nullptr);
}

Shape Shape::Cylinder(float radius, float height, int segments) {
    return Shape(ShapeKind::Cylinder,
                 {ValidSize(radius, "cylinder radius"), ValidSize(height, "cylinder height"), 0.0f, 0.0f},
                 ValidCount(segments, 3, 128), 0, nullptr);
}

Shape Shape::Torus(float majorRadius, float minorRadius, int segments, int sides) {
    return Shape(ShapeKind::Torus,
                 {ValidSize(majorRadius, "torus major radius"), ValidSize(minorRadius, "torus minor radius"), 0.0f,
                  0.0f},
                 ValidCount(segments, 3, 256), ValidCount(sides, 3, 64), nullptr);
}

Shape Shape::Cone(float radius, float height, int segments) {
    return Shape(ShapeKind::Cone, {ValidSize(radius, "cone radius"), ValidSize(height, "cone height"), 0.0f, 0.0f},
                 ValidCount(segments, 3, 128), 0, nullptr);
}

Shape Shape::Quad(glm::vec2 size) {
    return Shape(ShapeKind::Quad, {ValidSize(size.x, "quad x"), ValidSize(size.y, "quad z"), 0.0f, 0.0f}, 0, 0,
                 nullptr);
}

// The cleaned outline is what gets stored, hashed and compared. When fewer than three corners
// remain the result is a true Box, 1 x 1 x depth, whose Outline() is empty.
Shape Shape::Extrusion(std::vector<glm::vec2> outline, float depth) {
    std::vector<glm::vec2> cleaned = internal::CleanPolygon(std::move(outline));
    if (cleaned.size() < 3) {
        spdlog::warn("[Render] extrusion outline has fewer than 3 distinct corners; drawing a box instead");
        return Box({1.0f, 1.0f, ValidSize(depth, "extrusion depth")});
    }
    return Shape(ShapeKind::Extrusion, {ValidSize(depth, "extrusion depth"), 0.0f, 0.0f, 0.0f}, 0, 0,
                 std::make_shared<const std::vector<glm::vec2>>(std::move(cleaned)));
}

// Lists the front corners counter-clockwise from the bottom left. Width 5.2, walls 3.6 and roof
// 1.8 give (-2.6, 0), (2.6, 0), (2.6, 3.6), (0, 5.4), (-2.6, 3.6).
Shape Shape::House(float width, float wallHeight, float roofHeight, float depth) {
    const float halfWidth = ValidSize(width, "house width") * 0.5f;
    const float walls = ValidSize(wallHeight, "house wall height");
    // Zero is allowed here, unlike for the other sizes: it means a flat top, and the apex is then
    // left out because it would lie on the straight line between the wall tops.
    const float roof = std::isfinite(roofHeight) ? std::max(roofHeight, 0.0f) : 0.0f;
    std::vector<glm::vec2> outline{{-halfWidth, 0.0f}, {halfWidth, 0.0f}, {halfWidth, walls}};
    if (roof > 0.0f) outline.push_back({0.0f, walls + roof});
    outline.push_back({-halfWidth, walls});
    return Extrusion(std::move(outline), depth);
}

const std::vector<glm::vec2>& Shape::Outline() const { return _outline ? *_outline : NoOutline(); }

// A differing hash rejects cheaply, but equal hashes can collide, so the fields are still
// compared.
bool Shape::operator==(const Shape& other) const {
    if (_hash != other._hash || _kind != other._kind || _detail != other._detail || _detail2 != other._detail2)
        return false;
    if (_params != other._params) return false;
    // Copies share one outline, and shapes without any both hold null, so most equal pairs end
    // here without a walk over the points.
    if (_outline == other._outline) return true;
    return Outline() == other.Outline();
}

} // namespace engine
