/*
 * Prepares outlines and splits them into triangles by ear clipping. CleanPolygon should run first:
 * it gives the counter-clockwise order that Triangulate's corner tests depend on, and removes the
 * straight corners those tests would refuse. The sign of a 2D cross product decides turns,
 * containment and winding throughout.
 */
#include "engine/render/internal/PolygonTriangulation.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {
namespace {

// Twice the signed area of the triangle abc: positive when the path turns left at b, zero when the
// three are in line.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Holds only for a counter-clockwise abc, where the inside is to the left of each edge.
bool InsideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Points on an edge count as inside, so a reflex corner touching the ear blocks it.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

} // namespace

// Shoelace sum, with the modulo closing the last edge. The unit square from (0,0)
// counter-clockwise adds 0 + 1 + 1 + 0 = 2.
float SignedDoubleArea(const std::vector<glm::vec2>& polygon) {
    float area = 0.0f;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<glm::vec2> CleanPolygon(std::vector<glm::vec2> polygon) {
    std::erase_if(polygon, [](glm::vec2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
    // Tolerance relative to the polygon's size, so centimetre and kilometre outlines behave alike.
    float extent = 0.0f;
    for (glm::vec2 p : polygon) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    // An extent of 100 gives a tolerance of 0.001; below an extent of 1 it stays at 0.00001.
    const float epsilon = std::max(extent, 1.0f) * 1e-5f;

    bool changed = true;
    while (changed && polygon.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < polygon.size() && polygon.size() >= 3; ++i) {
            const std::size_t n = polygon.size();
            const glm::vec2 previous = polygon[(i + n - 1) % n];
            const glm::vec2 current = polygon[i];
            const glm::vec2 next = polygon[(i + 1) % n];
            const bool repeated = std::abs(current.x - next.x) <= epsilon && std::abs(current.y - next.y) <= epsilon;
            // Cross divided by this length is the distance of the corner from the line through its
            // neighbours, so the test below compares a distance with epsilon. The floor covers
            // neighbours that coincide.
            const float edge = std::max(std::hypot(next.x - previous.x, next.y - previous.y), epsilon);
            const bool straight = std::abs(Cross(previous, current, next)) <= epsilon * edge;
            if (repeated || straight) {
                polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Stays on the same index, which now holds the next corner. At 0 the unsigned
                // value wraps and the loop's ++i brings it back to 0. The outer loop runs again
                // because a removal can straighten a corner already passed.
                --i;
            }
        }
    }
    if (polygon.size() < 3) return {};
    if (SignedDoubleArea(polygon) < 0.0f) std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

std::vector<std::uint32_t> Triangulate(const std::vector<glm::vec2>& polygon) {
    std::vector<std::uint32_t> triangles;
    if (polygon.size() < 3) return triangles;
    std::vector<std::uint32_t> remaining(polygon.size());
    for (std::uint32_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    triangles.reserve((polygon.size() - 2) * 3);

    // Counts the corners refused since the last clip. With 5 corners left, the sixth refusal makes
    // it 6, and the next corner is cut whether it is an ear or not.
    std::size_t guard = 0;
    std::size_t i = 0;
    while (remaining.size() > 3) {
        const std::size_t n = remaining.size();
        const std::uint32_t ia = remaining[(i + n - 1) % n];
        const std::uint32_t ib = remaining[i % n];
        const std::uint32_t ic = remaining[(i + 1) % n];
        const glm::vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
        bool ear = Cross(a, b, c) > 0.0f;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const std::uint32_t other = remaining[k];
            if (other == ia || other == ib || other == ic) continue;
            if (InsideTriangle(polygon[other], a, b, c)) ear = false;
        }
        // A polygon that is not quite simple can leave no ear; clip anyway rather than loop forever.
        if (ear || guard > n) {
            triangles.insert(triangles.end(), {ia, ib, ic});
            // Only the ear's tip leaves the ring; its neighbours stay for later triangles. Each
            // cut removes one corner, which is why the loop ends.
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % n));
            guard = 0;
            i = i % remaining.size();
        } else {
            ++guard;
            i = (i + 1) % n;
        }
    }
    triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    return triangles;
}

} // namespace engine::internal
