#include "engine/input/PointerRecording.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// Uses to_chars, which ignores the locale and writes digits that from_chars reads back to the same
// float, so positions survive the round trip through text unchanged.
std::string FormatNumber(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof(text), value);   // shortest exact form
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

// The next word of `line` from `at`, skipping spaces and tabs; empty at the end.
std::string_view NextWord(std::string_view line, std::size_t& at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    return line.substr(start, at - start);
}

// Succeeds only when the number fills the whole word: for "12x" from_chars stops at the x, so
// `end` falls short and the word is refused. Out-of-range values fail through `error`.
template <class T>
bool ParseWhole(std::string_view word, T& value) {
    if (word.empty()) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

} // namespace

std::string FormatRecordedSample(const RecordedSample& recorded) {
    return std::to_string(recorded.frame) + " " + std::string(ToString(recorded.sample.action)) + " " +
           FormatNumber(recorded.sample.position.x) + " " + FormatNumber(recorded.sample.position.y);
}

std::optional<RecordedSample> ParseRecordedSample(std::string_view line) {
    std::size_t at = 0;
    // The declarators are initialised from left to right and each call moves `at` past its word,
    // so their order here is the order of the words on the line. A missing word comes out empty
    // and fails the checks below.
    const std::string_view frameWord = NextWord(line, at), actionWord = NextWord(line, at), xWord = NextWord(line, at),
                           yWord = NextWord(line, at);
    if (!NextWord(line, at).empty()) return std::nullopt;   // more than four words
    RecordedSample recorded;
    if (!ParseWhole(frameWord, recorded.frame) || recorded.frame < 1) return std::nullopt;
    if (actionWord == "down") {
        recorded.sample.action = PointerAction::Down;
    } else if (actionWord == "move") {
        recorded.sample.action = PointerAction::Move;
    } else if (actionWord == "up") {
        recorded.sample.action = PointerAction::Up;
    } else {
        return std::nullopt;
    }
    if (!ParseWhole(xWord, recorded.sample.position.x) || !ParseWhole(yWord, recorded.sample.position.y)) return std::nullopt;
    // from_chars accepts "inf" and "nan" as floats, so these have to be turned away separately.
    if (!std::isfinite(recorded.sample.position.x) || !std::isfinite(recorded.sample.position.y)) return std::nullopt;
    return recorded;
}

std::vector<RecordedSample> ParseRecording(std::string_view text, std::string_view source) {
    std::vector<RecordedSample> samples;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without a line break gives npos; the text is then emptied to end the loop,
        // since npos + 1 would wrap to 0 and read the same line again.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the warning shows the line's real
        // place in the file.
        ++lineNumber;
        const std::string_view line = Trimmed(raw);
        if (line.empty() || line.front() == '#') continue;
        if (auto sample = ParseRecordedSample(line)) {
            samples.push_back(*sample);
        } else {
            spdlog::warn("[Replay] {}:{}: \"{}\" is not `FRAME down|move|up X Y`; skipped", source, lineNumber,
                         line.substr(0, 80));
        }
    }
    // TakeFrame relies on ascending frames. The sort must be stable: a down and an up both in
    // frame 12 would otherwise be free to swap, and the click would be lost.
    std::stable_sort(samples.begin(), samples.end(),
                     [](const RecordedSample& a, const RecordedSample& b) { return a.frame < b.frame; });
    return samples;
}

std::optional<PointerReplay> PointerReplay::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        spdlog::error("[Replay] cannot read {}", path.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The temporary string lives until the parse is done, and the samples keep no views into it.
    PointerReplay replay(ParseRecording(text.str(), path.string()));
    spdlog::info("[Replay] {} pointer samples from {}", replay.Count(), path.string());
    return replay;
}

// With samples at frames 3, 5 and 5, asking for frame 5 first passes over the 3, then appends both
// 5s and leaves _next at 3, which is Finished. Samples given straight to the constructor are not
// sorted there, so they must already be in frame order.
void PointerReplay::TakeFrame(std::int64_t frame, std::vector<PointerSample>& out) {
    while (_next < _samples.size() && _samples[_next].frame < frame) ++_next;
    while (_next < _samples.size() && _samples[_next].frame == frame) out.push_back(_samples[_next++].sample);
}

std::optional<PointerRecorder> PointerRecorder::Open(const std::filesystem::path& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path.string();
        return std::nullopt;
    }
    out << "# pointer recording: FRAME down|move|up X Y (screen units, origin top left)\n";
    return PointerRecorder(std::move(out));
}

void PointerRecorder::Write(const RecordedSample& recorded) { _out << FormatRecordedSample(recorded) << '\n'; }

void PointerRecorder::Flush() { _out.flush(); }

} // namespace engine
