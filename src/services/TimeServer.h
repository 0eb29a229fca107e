#pragma once

#include <cstdint>

// The time server: a server-based UTC clock.
class ITimeServer {
public:
    virtual ~ITimeServer() = default;
    // Starts the first time request.
    virtual void Init() = 0;
    // Unix milliseconds (UTC) of the server-based clock; -1 while no answer has come.
    virtual std::int64_t ServerSyncTimeStamp() = 0;
};
