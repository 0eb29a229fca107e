/*
 * Collects frame costs after the warm-up and sums them up as mean, 99th percentile and maximum,
 * each 0 while nothing is measured.
 */
#include "engine/time/FrameCosts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

void FrameCosts::Add(std::int64_t micros) {
    ++_frames;
    if (_frames > _warmupFrames) _measured.push_back(std::max<std::int64_t>(micros, 0));
}

double FrameCosts::MeanUs() const {
    if (_measured.empty()) return 0.0;
    const double total = std::accumulate(_measured.begin(), _measured.end(), 0.0);
    return total / static_cast<double>(_measured.size());
}

std::int64_t FrameCosts::P99Us() const {
    if (_measured.empty()) return 0;
    // A copy, because nth_element reorders its range and this method is const.
    std::vector<std::int64_t> sorted = _measured;
    // Ranks count from 1: 150 samples give ceil(148.5) = 149, which is index 148. A single sample
    // gives rank 1, so rank - 1 cannot wrap below 0.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
    auto nth = sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    std::nth_element(sorted.begin(), nth, sorted.end());
    return *nth;
}

std::int64_t FrameCosts::MaxUs() const {
    return _measured.empty() ? 0 : *std::max_element(_measured.begin(), _measured.end());
}

} // namespace engine
