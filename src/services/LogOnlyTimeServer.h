#pragma once

#include "services/TimeServer.h"

// Stand-in until the time server lands: one log line per call; no server time, ever.
class LogOnlyTimeServer final : public ITimeServer {
public:
    void Init() override;
    std::int64_t ServerSyncTimeStamp() override;
};
