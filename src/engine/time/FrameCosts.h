#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Per-frame CPU costs of the main thread, in microseconds. The first `warmupFrames` frames
// (loading, first shader compiles) are counted but not measured.
class FrameCosts {
public:
    explicit FrameCosts(int warmupFrames = 10) : _warmupFrames(warmupFrames) {}

    void Add(std::int64_t micros);

    std::int64_t Frames() const { return _frames; }
    double MeanUs() const;
    // Nearest-rank 99th percentile; 0 when no frame was measured.
    std::int64_t P99Us() const;
    std::int64_t MaxUs() const;

private:
    int _warmupFrames;
    std::int64_t _frames = 0;
    std::vector<std::int64_t> _measured;
};

} // namespace engine
