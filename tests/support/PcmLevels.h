#pragma once

// Levels of interleaved stereo 16-bit samples (a clip, or what a device wrote to a file), in
// dBFS: 0 is the loudest a sample can be.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <vector>

namespace testing_support {

inline constexpr int kPcmRate = 48000;

inline float ToDb(double level) {
    return level > 0.0 ? static_cast<float>(20.0 * std::log10(level / 32767.0)) : -std::numeric_limits<float>::infinity();
}

// The loudest sample among frames [first, first + count) (clamped to the samples there are).
inline float PeakDbOf(std::span<const std::int16_t> samples, std::size_t first = 0,
                      std::size_t count = std::numeric_limits<std::size_t>::max()) {
    const std::size_t frames = samples.size() / 2;
    const std::size_t end = first >= frames ? first : std::min(frames, first + std::min(count, frames - first));
    int peak = 0;
    for (std::size_t i = 2 * first; i < 2 * end; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return ToDb(peak);
}

// The root-mean-square level of frames [first, first + count), both channels.
inline float RmsDbOf(std::span<const std::int16_t> samples, std::size_t first, std::size_t count) {
    const std::size_t frames = samples.size() / 2;
    const std::size_t end = first >= frames ? first : std::min(frames, first + std::min(count, frames - first));
    if (end <= first) return -std::numeric_limits<float>::infinity();
    double sum = 0.0;
    for (std::size_t i = 2 * first; i < 2 * end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return ToDb(std::sqrt(sum / static_cast<double>(2 * (end - first))));
}

// A raw file of samples as a device wrote them (native 16-bit, stereo interleaved).
inline std::vector<std::int16_t> ReadPcmFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t), reinterpret_cast<char*>(samples.data()));
    return samples;
}

} // namespace testing_support
