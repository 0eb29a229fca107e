#include "platform/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::chrono::microseconds TimeoutMicros(double seconds) {
    return std::chrono::microseconds(static_cast<std::int64_t>(std::max(seconds, 0.001) * 1e6));
}

// "scheme://host[:port]" and the rest ("/path?query", "/" when there is none); none without a
// scheme or a host.
bool SplitUrl(const std::string& url, std::string& origin, std::string& target) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return false;
    const std::size_t slash = url.find('/', scheme + 3);
    origin = url.substr(0, slash);
    target = slash == std::string::npos ? "/" : url.substr(slash);
    return origin.size() > scheme + 3;
}

} // namespace

std::string JoinUrl(std::string_view base, std::string_view path) {
    std::string url(base);
    if (!url.empty() && url.back() == '/' && !path.empty() && path.front() == '/') path.remove_prefix(1);
    else if ((url.empty() || url.back() != '/') && (path.empty() || path.front() != '/')) url += '/';
    url += path;
    return url;
}

// One request on its worker thread. The worker writes the answer under the mutex; the main
// thread reads it, or cancels the request by stopping the client.
struct HttpClient::Request {
    HttpRequest request;
    Callback callback;
    std::int64_t dueFrame = 0;   // deterministic runs
    SteadyClock::time_point deadline;
    std::thread worker;

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool cancelled = false;
    httplib::Client* client = nullptr;   // while the request runs
    HttpResponse response;

    void Cancel() {
        std::lock_guard lock(mutex);
        cancelled = true;
        if (client) client->stop();
    }
    bool WaitUntil(SteadyClock::time_point until) {
        std::unique_lock lock(mutex);
        return finished.wait_until(lock, until, [this] { return done; });
    }
    bool IsDone() {
        std::lock_guard lock(mutex);
        return done;
    }

    void Run(const HttpClientOptions& options) {
        HttpResponse answer = Exchange(options);
        std::lock_guard lock(mutex);
        if (cancelled && answer.error.empty()) answer = {"the request was cancelled", 0, {}};
        response = std::move(answer);
        done = true;
        finished.notify_all();
    }

    HttpResponse Exchange(const HttpClientOptions& options) {
        std::string origin, target;
        if (!SplitUrl(request.url, origin, target)) return {"\"" + request.url + "\" is not an http:// URL", 0, {}};
        httplib::Client http(origin);
        if (!http.is_valid()) return {"\"" + request.url + "\" is not a URL this client can reach", 0, {}};
        http.set_connection_timeout(TimeoutMicros(options.connectTimeoutSeconds));
        http.set_read_timeout(TimeoutMicros(options.readTimeoutSeconds));
        http.set_write_timeout(TimeoutMicros(options.readTimeoutSeconds));
        {
            std::lock_guard lock(mutex);
            if (cancelled) return {"the request was cancelled", 0, {}};
            client = &http;
        }
        httplib::Request call;
        call.method = request.method;
        call.path = target;
        call.set_header("Accept", "application/json");
        if (request.method == "POST") {
            call.body = request.body;
            call.set_header("Content-Type", request.contentType);
        }
        std::string received;
        bool tooLarge = false, late = false;
        call.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
            if (received.size() + length > options.maxAnswerBytes) {
                tooLarge = true;
                return false;
            }
            if (SteadyClock::now() > deadline) {
                late = true;
                return false;
            }
            received.append(data, length);
            return true;
        };
        httplib::Response reply;
        httplib::Error error = httplib::Error::Success;
        const bool ok = http.send(call, reply, error);
        {
            std::lock_guard lock(mutex);
            client = nullptr;
        }
        if (tooLarge) return {"the answer is over " + std::to_string(options.maxAnswerBytes) + " bytes; cut off", 0, {}};
        if (late) return {"no complete answer within the time-out", 0, {}};
        if (!ok) return {"the request failed (" + httplib::to_string(error) + ")", 0, {}};
        return {{}, reply.status, std::move(received)};
    }
};

HttpClient::HttpClient(HttpClientOptions options) : _options(options) {}

HttpClient::~HttpClient() {
    for (auto& request : _requests) request->Cancel();
    for (auto& request : _requests) request->worker.join();
}

void HttpClient::Send(HttpRequest request, Callback callback) {
    auto pending = std::make_unique<Request>();
    pending->request = std::move(request);
    pending->callback = std::move(callback);
    pending->dueFrame = _frame + std::max(_options.deliveryFrames, 1);
    pending->deadline = SteadyClock::now() + TimeoutMicros(_options.totalTimeoutSeconds);
    Request* raw = pending.get();
    raw->worker = std::thread([raw, options = _options] { raw->Run(options); });
    _requests.push_back(std::move(pending));
}

void HttpClient::Poll(std::int64_t frame) {
    _frame = frame;
    // Answers go out in the order the requests were sent; a callback may send new ones, which
    // wait for a later Poll.
    std::vector<std::unique_ptr<Request>> due;
    for (auto it = _requests.begin(); it != _requests.end();) {
        Request& request = **it;
        if (_options.deterministic) {
            if (frame < request.dueFrame) {
                ++it;
                continue;
            }
            // The run repeats only if the answer lands on this frame: wait, but never past the
            // request's own time-out.
            if (!request.WaitUntil(request.deadline)) {
                request.Cancel();
                request.WaitUntil(SteadyClock::now() + std::chrono::seconds(5));
            }
        } else if (!request.IsDone() && SteadyClock::now() > request.deadline) {
            request.Cancel();
        }
        if (!request.IsDone()) {   // still running, or a cancelled request still unwinding
            ++it;
            continue;
        }
        due.push_back(std::move(*it));
        it = _requests.erase(it);
    }
    for (auto& request : due) {
        request->worker.join();
        if (request->cancelled && !request->response.Answered()) request->response.error = "no answer within the time-out";
        if (request->callback) request->callback(request->response);
    }
}

} // namespace platform
