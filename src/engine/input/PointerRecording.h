#pragma once

#include "engine/input/PointerEvent.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Pointer samples of a run as text, one per line: `FRAME down|move|up X Y`, where FRAME is the
// frame (1 for the first) in which the sample arrives and X, Y are screen units from the top
// left. Replays feed them back frame by frame (shot replays, bug reports that reproduce).
// Blank lines and lines starting with '#' are skipped.
struct RecordedSample {
    std::int64_t frame = 1;
    PointerSample sample;

    friend bool operator==(const RecordedSample&, const RecordedSample&) = default;
};

// The line for one sample, without the line break: "12 down 640 360.5".
std::string FormatRecordedSample(const RecordedSample& recorded);
// One line; none when it is not a sample (the caller reports it).
std::optional<RecordedSample> ParseRecordedSample(std::string_view line);

// Every sample of `text`, by frame (lines of one frame keep their order). A bad line is
// skipped with one log line naming `source` and its line number.
std::vector<RecordedSample> ParseRecording(std::string_view text, std::string_view source);

// A recording played back: the samples of each frame, in frame order.
class PointerReplay {
public:
    // None (logged) when the file cannot be read.
    static std::optional<PointerReplay> Load(const std::filesystem::path& path);
    explicit PointerReplay(std::vector<RecordedSample> samples) : _samples(std::move(samples)) {}

    // Appends the samples of `frame` to `out`. Frames must be asked in increasing order; the
    // samples of frames that were skipped over are dropped.
    void TakeFrame(std::int64_t frame, std::vector<PointerSample>& out);
    bool Finished() const { return _next >= _samples.size(); }
    std::size_t Count() const { return _samples.size(); }

private:
    std::vector<RecordedSample> _samples;
    std::size_t _next = 0;
};

// Writes samples as they happen; the file is flushed at every frame's end and closed with it.
class PointerRecorder {
public:
    // None with `error` set when the file cannot be created.
    static std::optional<PointerRecorder> Open(const std::filesystem::path& path, std::string& error);

    void Write(const RecordedSample& recorded);
    void Flush();
    bool Good() const { return _out.good(); }

private:
    explicit PointerRecorder(std::ofstream out) : _out(std::move(out)) {}
    std::ofstream _out;
};

} // namespace engine
