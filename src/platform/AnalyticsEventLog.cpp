#include "platform/AnalyticsEventLog.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>

namespace platform {

std::int64_t LastSeqIn(const std::filesystem::path& file) {
    const std::optional<std::string> last = LastWholeLine(file);
    if (!last) return 0;
    if (const ParsedAnalyticsRecord parsed = ParseAnalyticsRecord(*last); parsed.record) return parsed.record->seq;
    spdlog::warn("[AnalyticsEvents] the last line of {} is no record; the sequence goes on after its highest seq",
                 file.string());
    std::int64_t highest = 0;
    std::string error;
    ForEachWholeLine(
        file, 0,
        [&](std::string_view line, std::uint64_t) {
            if (const ParsedAnalyticsRecord parsed = ParseAnalyticsRecord(line); parsed.record)
                highest = std::max(highest, parsed.record->seq);
        },
        error);
    return highest;
}

std::unique_ptr<AnalyticsEventLog> AnalyticsEventLog::Open(const std::filesystem::path& directory, std::string& error,
                                                           std::uint64_t rotateBytes) {
    std::unique_ptr<LineFile> file = LineFile::Open(directory / kFileName, error);
    if (!file) return nullptr;
    return std::unique_ptr<AnalyticsEventLog>(new AnalyticsEventLog(directory, std::move(file), rotateBytes));
}

AnalyticsEventLog::AnalyticsEventLog(std::filesystem::path directory, std::unique_ptr<LineFile> file,
                                     std::uint64_t rotateBytes)
    : _directory(std::move(directory)), _file(std::move(file)), _rotateBytes(rotateBytes) {
    _lastSeq = LastSeqIn(_file->Path());
    if (_lastSeq == 0 && _file->Size() == 0) _lastSeq = LastSeqIn(_directory / kRotatedFileName);
}

bool AnalyticsEventLog::CatchUp(std::string_view line) {
    const ParsedAnalyticsRecord parsed = ParseAnalyticsRecord(line);
    if (!parsed.record || parsed.record->seq != _lastSeq + 1) return false;
    spdlog::info("[AnalyticsEvents] event {} reached the upload queue but not the log before the last run ended; "
                 "added to the log",
                 parsed.record->seq);
    Append(line);
    _lastSeq = parsed.record->seq;
    return true;
}

void AnalyticsEventLog::Write(const AnalyticsRecord& record, std::string_view line) {
    Append(line);
    _lastSeq = std::max(_lastSeq, record.seq);
}

void AnalyticsEventLog::Append(std::string_view line) {
    if (_file->Size() > 0 && _file->Size() + line.size() + 1 > _rotateBytes) Rotate();
    std::string error;
    if (!_file->Append(line, error)) {
        // A full disk would otherwise write one line per event.
        if (!_failureLogged) spdlog::error("[AnalyticsEvents] {}; events are missing from the log", error);
        _failureLogged = true;
        return;
    }
    _failureLogged = false;
    ++_written;
}

void AnalyticsEventLog::Rotate() {
    const std::filesystem::path current = _directory / kFileName;
    std::error_code renamed;
    std::filesystem::rename(current, _directory / kRotatedFileName, renamed);
    if (renamed) {
        spdlog::warn("[AnalyticsEvents] cannot rotate {}: {}; it grows on", current.string(), renamed.message());
        _rotateBytes = UINT64_MAX;   // one warning, not one per event
        return;
    }
    std::string error;
    std::unique_ptr<LineFile> fresh = LineFile::Open(current, error);
    if (!fresh) {
        spdlog::error("[AnalyticsEvents] after rotating: {}; events go on into {}", error, kRotatedFileName);
        _rotateBytes = UINT64_MAX;
        return;
    }
    _file = std::move(fresh);
}

} // namespace platform
