#include "AnalyticsCommands.h"

#include "platform/AnalyticsEventLog.h"
#include "platform/AnalyticsRecord.h"
#include "platform/DesktopAnalytics.h"
#include "platform/LineFile.h"
#include "platform/WallClock.h"
#include "services/ZavoAnalytics.h"

#include <httplib.h>

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

using platform::AnalyticsRecord;

// The files of records `path` stands for, oldest first; none (with `err` told) when there are none.
std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& path, std::ostream& err) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        for (const char* name : {platform::AnalyticsEventLog::kRotatedFileName, platform::AnalyticsEventLog::kFileName})
            if (std::filesystem::exists(path / name)) files.push_back(path / name);
        if (files.empty()) err << "hoopstreet-analytics: no event log in " << path.string() << "\n";
    } else if (std::filesystem::exists(path, error)) {
        files.push_back(path);
    } else {
        err << "hoopstreet-analytics: " << path.string() << " does not exist\n";
    }
    return files;
}

// One line of a file: where it is, and the record it holds or why it holds none.
struct Line {
    const std::filesystem::path* file;
    std::size_t number;
    platform::ParsedAnalyticsRecord parsed;
};

// Calls `each` with every line, then `cut` for a file whose last line has no line break.
// False when a file cannot be read (told to `err`).
template <class Each, class Cut>
bool ForEachLine(const std::vector<std::filesystem::path>& files, Each each, Cut cut, std::ostream& err) {
    for (const std::filesystem::path& file : files) {
        std::size_t number = 0;
        std::uint64_t end = 0;
        std::string error;
        const bool read = platform::ForEachWholeLine(
            file, 0,
            [&](std::string_view text, std::uint64_t lineEnd) {
                end = lineEnd;
                each(Line{&file, ++number, platform::ParseAnalyticsRecord(text)});
            },
            error);
        if (!read) {
            err << "hoopstreet-analytics: " << error << "\n";
            return false;
        }
        std::error_code sizeError;
        const std::uint64_t size = std::filesystem::file_size(file, sizeError);
        if (!sizeError && size > end) cut(file, number + 1, size - end);
    }
    return true;
}

std::string Where(const Line& line) { return line.file->string() + ":" + std::to_string(line.number); }

std::string GaText(const nlohmann::ordered_json& event) {
    if (event.contains("design")) {
        std::string text = "design " + event["design"].dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        if (event.contains("value")) text += " = " + event["value"].dump();
        return text;
    }
    if (event.contains("progression")) {
        std::string text = "progression " + event["progression"].get<std::string>();
        for (const auto& id : event.value("ids", nlohmann::ordered_json::array())) text += " " + id.dump();
        if (event.contains("score")) text += ", score " + event["score"].dump();
        return text;
    }
    return event.dump();
}

void PrintRecord(const AnalyticsRecord& record, std::ostream& out) {
    out << record.seq << "  " << record.time << "  " << record.event.name;
    for (const auto& [key, value] : record.event.params.items())
        out << "  " << key << "=" << value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    out << "\n";
    for (const auto& event : record.event.ga) out << "    ga: " << GaText(event) << "\n";
}

} // namespace

int ShowEvents(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
    const auto files = SourceFiles(path, err);
    if (files.empty()) return 1;
    bool bad = false;
    const bool read = ForEachLine(
        files,
        [&](const Line& line) {
            if (line.parsed.record) {
                PrintRecord(*line.parsed.record, out);
            } else {
                err << Where(line) << ": the line " << line.parsed.problem << "\n";
                bad = true;
            }
        },
        [&](const std::filesystem::path& file, std::size_t number, std::uint64_t bytes) {
            err << file.string() << ":" << number << ": a line cut short (" << bytes << " bytes without a line break)\n";
            bad = true;
        },
        err);
    return read && !bad ? 0 : 1;
}

int CountEvents(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
    const auto files = SourceFiles(path, err);
    if (files.empty()) return 1;
    std::map<std::string, std::uint64_t> counts;
    bool bad = false;
    const bool read = ForEachLine(
        files,
        [&](const Line& line) {
            if (line.parsed.record) {
                ++counts[line.parsed.record->event.name];
            } else {
                err << Where(line) << ": the line " << line.parsed.problem << "; not counted\n";
                bad = true;
            }
        },
        [&](const std::filesystem::path& file, std::size_t number, std::uint64_t) {
            err << file.string() << ":" << number << ": a line cut short; not counted\n";
            bad = true;
        },
        err);
    for (const auto& [name, count] : counts) out << count << " " << name << "\n";
    return read && !bad ? 0 : 1;
}

int CheckEvents(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
    const auto files = SourceFiles(path, err);
    if (files.empty()) return 1;
    std::unordered_set<std::string> ids;
    std::optional<std::int64_t> first, last;
    std::uint64_t records = 0, problems = 0;
    const auto problem = [&](const std::string& where, const std::string& what) {
        out << where << ": " << what << "\n";
        ++problems;
    };
    const bool read = ForEachLine(
        files,
        [&](const Line& line) {
            if (!line.parsed.record) {
                problem(Where(line), "the line " + line.parsed.problem);
                return;
            }
            const AnalyticsRecord& record = *line.parsed.record;
            ++records;
            if (!ids.insert(record.id).second) problem(Where(line), "id " + record.id + " came before");
            if (last && record.seq != *last + 1)
                problem(Where(line), "seq " + std::to_string(record.seq) + " after " + std::to_string(*last));
            if (!first) first = record.seq;
            last = record.seq;
        },
        [&](const std::filesystem::path& file, std::size_t number, std::uint64_t bytes) {
            problem(file.string() + ":" + std::to_string(number),
                    "a line cut short (" + std::to_string(bytes) + " bytes without a line break)");
        },
        err);
    out << records << " records";
    if (first) out << ", seq " << *first << " to " << *last;
    out << "; " << (problems == 0 ? "no problems" : std::to_string(problems) + " problems") << "\n";
    return read && problems == 0 ? 0 : 1;
}

int ReceiveEvents(int port, const std::filesystem::path& outFile, std::ostream& out, std::ostream& err) {
    std::ofstream received(outFile, std::ios::app | std::ios::binary);
    if (!received) {
        err << "hoopstreet-analytics: cannot write " << outFile.string() << "\n";
        return 1;
    }
    // SIGINT and SIGTERM stop the server from a thread of their own; the server's threads
    // inherit the blocked signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    server.set_payload_max_length(64 * 1024 * 1024);
    std::mutex writing;
    server.Post(R"(/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(writing);
        received << request.body;
        if (!request.body.empty() && request.body.back() != '\n') received << '\n';
        received.flush();
        err << "received " << std::count(request.body.begin(), request.body.end(), '\n') << " lines"
            << (request.get_header_value("Content-Encoding") == "gzip" ? " (gzip)" : "") << "\n";
        response.status = 200;
    });
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        err << "hoopstreet-analytics: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    out << bound << std::endl;
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    const bool served = server.listen_after_bind();
    // A stop that did not come from a signal (a failed listen) releases the waiting thread.
    if (stopper.joinable()) {
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    return served ? 0 : 1;
}

int ChurnEvents(const ChurnOptions& options, std::ostream& out, std::ostream& err) {
    platform::DesktopAnalyticsOptions opening;
    opening.dataDirectory = options.directory;
    platform::AnalyticsUploadOptions upload;
    upload.url = options.url;
    upload.batchEvents = static_cast<std::size_t>(options.batchEvents);
    upload.flushSeconds = options.flushSeconds;
    opening.upload = upload;
    opening.utcTicks = [] { return platform::SystemWallClock().UtcTicks(); };
    std::error_code made;
    std::filesystem::create_directories(options.directory, made);
    platform::DesktopAnalytics opened = platform::OpenDesktopAnalytics(opening);
    if (!opened.uploader || !opened.eventLog) {
        err << "hoopstreet-analytics: the event log or the uploader cannot start (see the log)\n";
        return 1;
    }
    platform::AnalyticsUploader* uploader = opened.uploader;
    platform::AnalyticsRecorder& recorder = *opened.recorder;
    ZavoAnalytics analytics(std::move(opened.recorder), uploader);
    analytics.AllowUpload(true);
    const auto interval = std::chrono::duration<double, std::milli>(options.intervalMs);
    for (std::int64_t i = 0; i < options.count; ++i) {
        analytics.WinGame(static_cast<int>(i % 1000), 2, 100, 3);
        out << recorder.Identity().nextSeq - 1 << std::endl;
        if (options.intervalMs > 0) std::this_thread::sleep_for(interval);
    }
    uploader->Finish(options.finishSeconds);
    const platform::AnalyticsUploader::Counts counts = uploader->GetCounts();
    err << "churn: " << counts.uploaded << " acknowledged, " << counts.pending << " pending, " << counts.dropped
        << " dropped\n";
    return 0;
}
