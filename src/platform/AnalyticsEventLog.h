#pragma once

#include "platform/AnalyticsRecord.h"
#include "platform/LineFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The local event log: "AnalyticsEvents.jsonl" in the data directory, one record a line. At
// 5 MiB it becomes "AnalyticsEvents.1.jsonl" (replacing the one before) and a new file starts.
// A line cut by a crash is removed when the log is opened. Appends never wait for the disk
// (no fsync): a killed process loses nothing the kernel already has.
class AnalyticsEventLog final : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "AnalyticsEvents.jsonl";
    static constexpr const char* kRotatedFileName = "AnalyticsEvents.1.jsonl";
    static constexpr std::uint64_t kRotateBytes = 5 * 1024 * 1024;

    // None, with `error` set, when the file cannot be opened.
    static std::unique_ptr<AnalyticsEventLog> Open(const std::filesystem::path& directory, std::string& error,
                                                   std::uint64_t rotateBytes = kRotateBytes);

    // The highest `seq` in the log (the rotated file counts when the current one is empty);
    // 0 for an empty log.
    std::int64_t LastSeq() const { return _lastSeq; }
    // A record that reached the upload queue but not this log (the process was killed between
    // the two writes) is appended when it is the next one; true when it was.
    bool CatchUp(std::string_view line);

    void Write(const AnalyticsRecord& record, std::string_view line) override;
    // Lines appended by this object.
    std::uint64_t Written() const { return _written; }

private:
    AnalyticsEventLog(std::filesystem::path directory, std::unique_ptr<LineFile> file, std::uint64_t rotateBytes);
    void Append(std::string_view line);
    void Rotate();

    std::filesystem::path _directory;
    std::unique_ptr<LineFile> _file;
    std::uint64_t _rotateBytes;
    std::int64_t _lastSeq = 0;
    std::uint64_t _written = 0;
    bool _failureLogged = false;
};

// The highest `seq` among the records of a file of records: the last line's, or, when that
// is no record, the highest of all. 0 for none.
std::int64_t LastSeqIn(const std::filesystem::path& file);

} // namespace platform
