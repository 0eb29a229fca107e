#pragma once

#include "platform/LeaderBoardBook.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

// The game's two servers on one machine, for trying the HTTP parts without the real ones:
//
//   POST /serverTime              a TimeRequest in Thrift's JSON protocol -> a TimeResponse: the
//                                 stamp echoed and this machine's UTC time plus the offset
//   POST /leaderboard/top_level   {"player", "name", "score"}: keeps the player's best, answers
//                                 as the GET does for that player
//   GET  /leaderboard/top_level?player=ID
//                                 {"entries": [{"rank", "player", "name", "score"}]}: the top
//                                 ten, then the player
//
// A body that does not decode gets 400, an unknown board 404, a body over 64 KiB 413; any
// other request a 4xx. With a data directory the boards are kept in ServerBoards.json there
// (read at start: a damaged file is logged and the sound part kept).
class ServicesServer {
public:
    struct Definition {
        std::int64_t timeOffsetMs = 0;
        std::filesystem::path dataDir;   // empty: the boards live in memory only
    };

    static constexpr const char* kBoardsFileName = "ServerBoards.json";

    explicit ServicesServer(Definition definition);
    ~ServicesServer();

    // Binds to 127.0.0.1 only; `port` 0: one the system picks. The bound port, or none.
    int Bind(int port);
    // Serves until Stop (from another thread).
    bool Listen();
    bool IsListening() const;
    // Ends Listen; a Stop before Listen has begun is lost, so wait for IsListening first.
    void Stop();

private:
    void Route();
    void Save();

    Definition _definition;
    std::unique_ptr<httplib::Server> _server;
    std::mutex _mutex;   // the handlers run on the server's threads
    platform::LeaderBoardBook _book;
};
