#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// An HTTP server on 127.0.0.1 (a free port) that takes uploads of records and answers each
// request as the test says: a status, a Retry-After, a delay, or an answer cut off half-way.
class UploadServer {
public:
    using Clock = std::chrono::steady_clock;

    struct Reply {
        Reply(int status = 200, std::string retryAfter = {}, double delaySeconds = 0, bool cutShort = false)
            : status(status), retryAfter(std::move(retryAfter)), delaySeconds(delaySeconds), cutShort(cutShort) {}
        int status = 200;
        std::string retryAfter;    // the header's value; empty: none
        double delaySeconds = 0;   // before answering
        bool cutShort = false;     // a 200 whose body stops half-way and the connection closes
    };
    struct Request {
        Clock::time_point at;
        std::vector<std::string> ids;   // of the records received, in order
        std::vector<nlohmann::json> records;
        std::string contentType;
        std::string contentEncoding;
        Reply reply;
    };
    // `reply` gets the request's index (0 for the first) and its record count.
    using Replies = std::function<Reply(std::size_t index, std::size_t records)>;

    explicit UploadServer(Replies replies = {}, int port = 0) : _replies(std::move(replies)) {
        _server.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        });
        _port = port == 0 ? _server.bind_to_any_port("127.0.0.1") : (_server.bind_to_port("127.0.0.1", port) ? port : -1);
        if (_port > 0) _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop before the server runs would be lost and the thread never end.
        while (_port > 0 && !_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~UploadServer() {
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    UploadServer(const UploadServer&) = delete;
    UploadServer& operator=(const UploadServer&) = delete;

    int Port() const { return _port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/batch"; }

    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // Every id received, in order, as often as it came.
    std::vector<std::string> ReceivedIds() const {
        std::vector<std::string> ids;
        for (const Request& request : Requests()) ids.insert(ids.end(), request.ids.begin(), request.ids.end());
        return ids;
    }
    // The ids of the requests answered with a whole 2xx, as often as they came.
    std::vector<std::string> AcknowledgedIds() const {
        std::vector<std::string> ids;
        for (const Request& request : Requests())
            if (request.reply.status / 100 == 2 && !request.reply.cutShort &&
                request.reply.delaySeconds < kSlowerThanAnyClient)
                ids.insert(ids.end(), request.ids.begin(), request.ids.end());
        return ids;
    }
    // Waits until `count` records have come; false when they did not within `limit`.
    bool WaitForRecords(std::size_t count, std::chrono::milliseconds limit) const {
        std::unique_lock lock(_mutex);
        return _arrived.wait_for(lock, limit, [&] { return _records >= count; });
    }

    // A delay at least this long is taken as one every client gives up on (tests set the
    // client's read time-out below it).
    static constexpr double kSlowerThanAnyClient = 0.5;

private:
    void Answer(const httplib::Request& request, httplib::Response& response) {
        Request seen;
        seen.at = Clock::now();
        seen.contentType = request.get_header_value("Content-Type");
        seen.contentEncoding = request.get_header_value("Content-Encoding");
        std::istringstream lines(request.body);
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
            seen.ids.push_back(record.is_object() && record.contains("id") ? record["id"].get<std::string>() : line);
            seen.records.push_back(record);
        }
        std::size_t index = 0;
        {
            std::lock_guard lock(_mutex);
            index = _requests.size();
        }
        seen.reply = _replies ? _replies(index, seen.ids.size()) : Reply{};
        {
            std::lock_guard lock(_mutex);
            _requests.push_back(seen);
            _records += seen.ids.size();
        }
        _arrived.notify_all();
        const Reply& reply = seen.reply;
        if (reply.delaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(reply.delaySeconds));
        response.status = reply.status;
        if (!reply.retryAfter.empty()) response.set_header("Retry-After", reply.retryAfter);
        if (reply.cutShort) {
            response.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("{\"ok\":", 6);
                return false;   // and the connection closes
            });
        } else {
            response.set_content("{\"ok\":true}", "application/json");
        }
    }

    Replies _replies;
    httplib::Server _server;
    int _port = -1;
    std::thread _thread;
    mutable std::mutex _mutex;
    mutable std::condition_variable _arrived;
    std::vector<Request> _requests;
    std::size_t _records = 0;
};

} // namespace testing_support
