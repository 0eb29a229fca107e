/*
 * Turns lines, trails, particles and blob shadows into triangles appended to a caller's batch.
 * Lines, trails and spark particles are first reduced to ribbon points, which AppendRibbon widens
 * across the view; the rest become single quads. Each append offsets its indices by the vertices
 * already present, so many effects can share one batch. Nothing here clears the batch.
 */
#include "engine/render/internal/FxGeometry.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Trail.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::internal {
namespace {

constexpr float kShadowLift = 0.015f;   // metres above the ground, so the disc wins the depth test

// A NaN length fails the comparison as well, so it also yields the fallback.
glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

// Corners go round the quad in order, since it is split along a-c into the triangles abc and acd.
// The default uv runs from -1 to 1 both ways, with its centre at 0.
void AppendQuad(FxBatch& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color,
                glm::vec2 ua = {-1, -1}, glm::vec2 ub = {1, -1}, glm::vec2 uc = {1, 1}, glm::vec2 ud = {-1, 1}) {
    const auto first = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back({a, ua, color});
    out.vertices.push_back({b, ub, color});
    out.vertices.push_back({c, uc, color});
    out.vertices.push_back({d, ud, color});
    out.indices.insert(out.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

} // namespace

// Emits two vertices per point, one on each side, and two triangles per gap: 4 points give 8
// vertices and 18 indices.
void AppendRibbon(std::span<const RibbonPoint> points, const CameraFrame& camera, FxBatch& out) {
    if (points.size() < 2) return;
    const auto first = static_cast<std::uint32_t>(out.vertices.size());
    glm::vec3 previousSide = camera.right;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction at a point comes from its two neighbours, which smooths corners; an end
        // point stands in for the neighbour it lacks.
        const glm::vec3 before = points[i == 0 ? 0 : i - 1].position;
        const glm::vec3 after = points[std::min(i + 1, points.size() - 1)].position;
        const glm::vec3 tangent = SafeNormalize(after - before, camera.up);
        const glm::vec3 toCamera = SafeNormalize(camera.position - points[i].position, -camera.up);
        // Along the view the side is undefined; keep the last good one so the strip does not twist.
        glm::vec3 side = glm::cross(tangent, toCamera);
        side = glm::length(side) > 1e-4f ? glm::normalize(side) : previousSide;
        // The cross product can change sign between neighbours, which would cross the strip's
        // edges. The first point has no neighbour to agree with, so it keeps its sign.
        if (glm::dot(side, previousSide) < 0.0f && i > 0) side = -side;
        previousSide = side;
        const RibbonPoint& p = points[i];
        out.vertices.push_back({p.position - side * p.halfWidth, {p.along, -1.0f}, p.color});
        out.vertices.push_back({p.position + side * p.halfWidth, {p.along, 1.0f}, p.color});
    }
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        // With 10 vertices already in the batch, the second gap starts at a = 12 and uses the
        // triangles 12, 13, 15 and 12, 15, 14.
        const std::uint32_t a = first + 2 * i;
        out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void AppendLine(const LineStrip& line, const CameraFrame& camera, FxBatch& out) {
    if (line.points.size() < 2 || !(line.width > 0.0f)) return;
    // The full length is needed before any colour can be looked up, as the gradient runs over the
    // fraction of it covered so far.
    float total = 0.0f;
    for (std::size_t i = 1; i < line.points.size(); ++i) total += glm::distance(line.points[i - 1], line.points[i]);
    // Too short a line would make the division below meaningless, and a non-finite point would
    // spread into every fraction.
    if (!(total > 1e-6f) || !std::isfinite(total)) return;

    std::vector<RibbonPoint> points;
    points.reserve(line.points.size());
    float along = 0.0f;
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        if (i > 0) {
            const float step = glm::distance(line.points[i - 1], line.points[i]);
            if (step < 1e-6f) continue;   // repeated points would fold the strip
            along += step;
        }
        const float t = along / total;
        points.push_back({line.points[i], line.width * 0.5f, line.gradient.Evaluate(t), t});
    }
    AppendRibbon(points, camera, out);
}

void AppendTrail(const Trail& trail, const CameraFrame& camera, FxBatch& out) {
    const auto& source = trail.Points();
    if (source.size() < 2) return;
    const TrailDefinition& d = trail.Definition();
    std::vector<RibbonPoint> points;
    points.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (i > 0 && glm::distance(source[i - 1].position, source[i].position) < 1e-6f) continue;
        const float age = trail.AgeOf(source[i]);
        // Blends from full width at age 0 to the tail's share at age 1: width 0.2 with tailWidth
        // 0.5 is 0.15 at age 0.5.
        const float width = d.width * (1.0f + (d.tailWidth - 1.0f) * age);
        // The along value runs opposite to age, from 1 for a new point down to 0 at age 1.
        points.push_back({source[i].position, width * 0.5f, d.colorOverAge.Evaluate(age), 1.0f - age});
    }
    AppendRibbon(points, camera, out);
}

void AppendParticles(const ParticleSystem& system, const CameraFrame& camera, FxBatch& out) {
    const ParticleSystemDefinition& d = system.Definition();
    for (const Particle& p : system.Particles()) {
        glm::vec4 color = system.ColorOf(p);
        const float size = system.SizeOf(p);
        if (!(size > 0.0f) || color.a <= 0.0f) continue;
        switch (d.look) {
        case ParticleLook::SoftDot: {
            const glm::vec3 r = camera.right * (size * 0.5f), u = camera.up * (size * 0.5f);
            AppendQuad(out, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, color);
            break;
        }
        case ParticleLook::Confetti: {
            // The paper's face turns about its axis, so it flashes as it tumbles.
            const glm::vec3 axis = SafeNormalize(p.axis, {0, 1, 0});
            // Crossing with a nearly parallel vector would give almost nothing, so a near-vertical
            // axis is crossed with x instead of y. Together u and v span the plane in which the
            // face direction turns.
            const glm::vec3 u = SafeNormalize(glm::cross(axis, std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)), {1, 0, 0});
            const glm::vec3 v = glm::cross(axis, u);
            const glm::vec3 face = u * std::cos(p.angle) + v * std::sin(p.angle);
            const glm::vec3 across = glm::cross(axis, face);
            const glm::vec3 toCamera = SafeNormalize(camera.position - p.position, {0, 0, 1});
            // Runs from 0.55 edge-on to 1 when facing the camera; the absolute value lights both
            // sides alike.
            const float shade = 0.55f + 0.45f * std::abs(glm::dot(face, toCamera));
            color = glm::vec4(glm::vec3(color) * shade, color.a);
            // The paper is a 5 by 3 rectangle: size 0.1 makes it 0.1 along the axis and 0.06
            // across.
            const glm::vec3 a = axis * (size * 0.5f), b = across * (size * 0.3f);
            AppendQuad(out, p.position - a - b, p.position + a - b, p.position + a + b, p.position - a + b, color);
            break;
        }
        case ParticleLook::Spark: {
            // The streak trails behind the motion: speed 4 with a stretch of 0.05 makes it 0.2
            // long.
            const glm::vec3 tail = p.position - p.velocity * d.stretch;
            const RibbonPoint streak[2] = {{tail, size * 0.5f, color, 0.0f}, {p.position, size * 0.5f, color, 1.0f}};
            // A particle that hardly moves gives the ribbon no direction, so it gets a
            // camera-facing square instead. Its uv follows the ribbon's layout, 0 to 1 along and
            // -1 to 1 across, to match other sparks.
            if (glm::distance(tail, p.position) < 1e-4f) {
                const glm::vec3 r = camera.right * (size * 0.5f), u = camera.up * (size * 0.5f);
                AppendQuad(out, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, color,
                           {0, -1}, {1, -1}, {1, 1}, {0, 1});
            } else {
                AppendRibbon(streak, camera, out);
            }
            break;
        }
        }
    }
}

void AppendBlobShadow(const BlobShadow& shadow, FxBatch& out) {
    if (!(shadow.radius > 0.0f) || !(shadow.opacity > 0.0f)) return;
    const glm::vec3 c = shadow.position + glm::vec3(0.0f, kShadowLift, 0.0f);
    const float r = shadow.radius;
    const glm::vec4 color{0.0f, 0.0f, 0.0f, std::min(shadow.opacity, 1.0f)};
    // The quad lies flat in the xz plane, and its corners run counter-clockwise seen from above,
    // so it faces up.
    AppendQuad(out, c + glm::vec3(-r, 0, r), c + glm::vec3(r, 0, r), c + glm::vec3(r, 0, -r), c + glm::vec3(-r, 0, -r),
               color);
}

} // namespace engine::internal
