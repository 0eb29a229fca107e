#include "engine/render/internal/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::internal {
namespace {

constexpr float kFar = 1e20f;

// Squared distance transform of one row or column, in place: `f` holds 0 at sources and kFar
// elsewhere on entry, the squared distance to the nearest source on return.
void Transform1d(float* f, int n, int stride, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
    d.resize(n);
    v.resize(n);
    z.resize(n + 1);
    auto at = [&](int i) { return f[static_cast<std::ptrdiff_t>(i) * stride]; };
    auto meet = [&](int q, int p) {   // where the parabolas rooted at q and p cross
        return ((at(q) + static_cast<float>(q) * q) - (at(p) + static_cast<float>(p) * p)) / (2.0f * (q - p));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = meet(q, v[k]);
        while (s <= z[k]) s = meet(q, v[--k]);   // z[0] is -infinity, so k never goes below 0
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + at(v[k]);
    }
    for (int q = 0; q < n; ++q) f[static_cast<std::ptrdiff_t>(q) * stride] = d[q];
}

std::vector<float> SquaredDistanceTo(const std::vector<std::uint8_t>& coverage, int width, int height, bool inside) {
    std::vector<float> grid(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) grid[i] = (coverage[i] >= 128) == inside ? 0.0f : kFar;
    std::vector<float> d, z;
    std::vector<int> v;
    for (int x = 0; x < width; ++x) Transform1d(grid.data() + x, height, width, d, v, z);
    for (int y = 0; y < height; ++y) Transform1d(grid.data() + static_cast<std::ptrdiff_t>(y) * width, width, 1, d, v, z);
    return grid;
}

} // namespace

std::vector<std::uint8_t> DistanceFieldFromCoverage(const std::vector<std::uint8_t>& coverage, int width, int height,
                                                    float valuePerTexel) {
    std::vector<std::uint8_t> field(coverage.size(), 0);
    if (width <= 0 || height <= 0 || coverage.size() != static_cast<std::size_t>(width) * height) return field;
    const std::vector<float> toInside = SquaredDistanceTo(coverage, width, height, true);
    const std::vector<float> toOutside = SquaredDistanceTo(coverage, width, height, false);
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Texel centres sit half a texel from the edge between them.
        const float outside = toInside[i] > 0.0f ? std::sqrt(toInside[i]) - 0.5f : 0.0f;
        const float inside = toOutside[i] > 0.0f ? std::sqrt(toOutside[i]) - 0.5f : 0.0f;
        const float value = 128.0f + (inside - outside) * valuePerTexel;
        field[i] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
    }
    return field;
}

} // namespace engine::internal
