#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine::internal {

// Drops non-finite points, repeated points and corners that lie on a straight edge, and turns the
// polygon counter-clockwise. May return fewer than 3 points when nothing area-like is left.
std::vector<glm::vec2> CleanPolygon(std::vector<glm::vec2> polygon);

// Twice the signed area: positive for counter-clockwise polygons.
float SignedDoubleArea(const std::vector<glm::vec2>& polygon);

// Ear clipping of a simple counter-clockwise polygon (concave allowed): triangles as index
// triples into `polygon`, each counter-clockwise. Always n - 2 triangles for n corners.
std::vector<std::uint32_t> Triangulate(const std::vector<glm::vec2>& polygon);

} // namespace engine::internal
