#pragma once

#include <cstdint>
#include <vector>

namespace engine::internal {

// Turns a coverage bitmap (0..255, inside where >= 128) into a signed distance field of the same
// size: 128 on the edge, `valuePerTexel` more per texel inside and less outside, clamped to
// 0..255. Exact Euclidean distances in linear time (Felzenszwalb and Huttenlocher's transform).
std::vector<std::uint8_t> DistanceFieldFromCoverage(const std::vector<std::uint8_t>& coverage, int width, int height,
                                                    float valuePerTexel);

} // namespace engine::internal
