#pragma once

#include "engine/routine/RoutineHandle.h"
#include "profile/Records.h"
#include "services/TimeServer.h"
#include "services/ValidationWWW.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
class Routine;
}

// The server-based UTC clock: asks the time server for its time once the match starts, and
// from the answer on runs that clock on the engine's real (unscaled) time. It lives for the
// whole run; the game never depends on it (nothing reads it but the run's summary).
//
//  - Init() sends the first TimeRequest at once. With the endpoint empty nothing is sent; the
//    endpoint is looked at again every 10 s, in case the remote values arrive later.
//  - An answer counts only when it is a 200 that decodes as a TimeResponse, echoes our stamp
//    and carries a server stamp above 0. Anything else (no server, a time-out, another status,
//    a body that does not decode) is a failed request, tried again 10 s later, without end.
//  - After the answer no further request is sent during the run.
//  - ServerSyncTimeStamp() is the answer's stamp plus the whole milliseconds of real time since
//    it came, from the total (per-frame truncation would lose time), so it never goes backwards.
class ZavoValidation final : public ITimeServer {
public:
    struct Definition {
        engine::Engine* engine = nullptr;        // the routines and the real time; required
        platform::HttpClient* http = nullptr;    // null: no request can be sent
        std::function<std::string()> endpoint;   // the base address, ending in "/"; empty: none
        // The device's UTC time in Unix milliseconds; empty: the game's wall clock.
        std::function<std::int64_t()> utcNowMs;
    };

    static constexpr const char* kPath = "serverTime";

    explicit ZavoValidation(Definition definition);
    ~ZavoValidation() override;
    ZavoValidation(const ZavoValidation&) = delete;
    ZavoValidation& operator=(const ZavoValidation&) = delete;

    void Init() override;
    std::int64_t ServerSyncTimeStamp() override;
    // Builds a TimeRequest for now and posts it; `callBack` gets the answer on the main thread.
    void GetServerTime(std::function<void(ValidationResponse<profile::TimeResponse>)> callBack);

    // Requests sent so far this run.
    int RequestCount() const { return _requests; }
    bool IsInited() const { return _isInited; }

private:
    engine::Routine InitServerTimeDelayed(double delay);
    void OnAnswer(std::int64_t sentStamp, const ValidationResponse<profile::TimeResponse>& response);
    double RealTime() const;

    Definition _definition;
    double _reInitServerTimeDelay = 10.0;   // seconds
    std::int64_t _serverSyncTimeStamp = -1;
    double _serverSyncTime = -1.0;          // real time of the answer; below 0: none yet
    bool _isInited = false;
    ValidationWWW _validationWWW;
    int _requests = 0;
    engine::RoutineHandle _routine;
    // Answers that arrive after this object is gone find it expired.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
