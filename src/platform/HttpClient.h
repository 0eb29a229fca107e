#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string method = "GET";   // "GET" or "POST"
    std::string url;              // "http://host[:port]/path?query" (https:// too)
    std::string body;             // POST only
    std::string contentType = "application/json";
};

struct HttpResponse {
    // Empty when an answer came (of any status); otherwise why none did: refused, time-out,
    // cut off, a URL that is not one, cancelled.
    std::string error;
    int status = 0;
    std::string body;

    bool Answered() const { return error.empty(); }
};

struct HttpClientOptions {
    double connectTimeoutSeconds = 3.0;
    double readTimeoutSeconds = 5.0;    // each wait for data from the server
    double totalTimeoutSeconds = 10.0;  // the whole request
    // Deterministic runs (headless, tests) hand an answer over exactly this many frames after
    // the request, so a run repeats; other runs hand it over in the first Poll after it came.
    bool deterministic = false;
    int deliveryFrames = 30;
    // Answers above this size are cut off and count as no answer.
    std::size_t maxAnswerBytes = 1024 * 1024;
};

// The game's HTTP client: each request runs on a worker thread of its own; its answer is handed
// to the caller on the main thread, in Poll. The frame loop never waits for the network, except
// that deterministic runs wait at a request's delivery frame, for at most its remaining total
// time-out (past it the request is cancelled and answered as a time-out).
//
// Main thread only (Send, Poll, the destructor). The callbacks run inside Poll and may send new
// requests. The destructor cancels what is in flight and runs no callback.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Send(HttpRequest request, Callback callback);
    // Once per frame: hands over the answers that are due.
    void Poll(std::int64_t frame);

    std::size_t InFlight() const { return _requests.size(); }
    const HttpClientOptions& Options() const { return _options; }

private:
    struct Request;

    HttpClientOptions _options;
    std::int64_t _frame = 0;   // the latest frame seen by Poll
    std::vector<std::unique_ptr<Request>> _requests;   // in the order they were sent
};

// A base address ("http://host:port/" or ".../api/") with `path` after it: one slash between them.
std::string JoinUrl(std::string_view base, std::string_view path);

} // namespace platform
