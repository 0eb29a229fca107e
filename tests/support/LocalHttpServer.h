#pragma once

// A cpp-httplib server on 127.0.0.1 at a port the system picks, serving on a thread of its own
// for the life of the object.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
public:
    // `routes` sets up the handlers before the server starts.
    explicit LocalHttpServer(const std::function<void(httplib::Server&)>& routes) {
        routes(_server);
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) throw std::runtime_error("no port on 127.0.0.1");
        // Connections wait in the listen queue until the loop runs; a stop before the loop has
        // started would be lost, so the server is running before the constructor returns.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 5000 && !_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        _server.stop();
        _thread.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return _port; }
    // "http://127.0.0.1:PORT/"
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
};

// A base address where nothing listens: a port the system just handed out, bound and let go
// without listening, so a connection there is refused.
inline std::string UnusedBase() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (probe < 0 || ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no free port on 127.0.0.1");
    ::close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

} // namespace testing_support
