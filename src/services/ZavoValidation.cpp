#include "services/ZavoValidation.h"

#include "engine/loop/Engine.h"
#include "engine/routine/Routine.h"
#include "meta/DateTimeWrapper.h"

#include <spdlog/spdlog.h>

#include <cmath>

ZavoValidation::ZavoValidation(Definition definition)
    : _definition(std::move(definition)), _validationWWW(_definition.http, _definition.endpoint) {
    if (!_definition.utcNowMs)
        _definition.utcNowMs = [] {
            return (DateTimeWrapper::UtcNow() - platform::kUnixEpochTicks) / (platform::kTicksPerSecond / 1000);
        };
}

ZavoValidation::~ZavoValidation() { _routine.Stop(); }

double ZavoValidation::RealTime() const { return _definition.engine ? _definition.engine->GetTime().RealTime() : 0.0; }

void ZavoValidation::Init() {
    if (_isInited) return;
    _isInited = true;
    if (!_definition.engine) {
        spdlog::error("[ZavoValidation] Init without an engine: no time request");
        return;
    }
    _routine = _definition.engine->Routines().Start(InitServerTimeDelayed(0.0));
}

std::int64_t ZavoValidation::ServerSyncTimeStamp() {
    if (_serverSyncTime < 0.0) return -1;
    // A microsecond of slack: 6,000 sums of 1/60 s fall a hair short of 100 s.
    const double elapsedMs = std::floor((RealTime() - _serverSyncTime) * 1000.0 + 1e-3);
    return _serverSyncTimeStamp + static_cast<std::int64_t>(std::max(elapsedMs, 0.0));
}

engine::Routine ZavoValidation::InitServerTimeDelayed(double delay) {
    co_await engine::WaitRealSeconds(delay);
    for (bool logged = false; _validationWWW.Endpoint().empty(); logged = true) {
        if (!logged) spdlog::info("[ZavoValidation] no time-server endpoint set: no request");
        co_await engine::WaitRealSeconds(_reInitServerTimeDelay);
    }
    GetServerTime([this, alive = std::weak_ptr<bool>(_alive), stamp = _definition.utcNowMs()](
                      const ValidationResponse<profile::TimeResponse>& response) {
        if (alive.lock()) OnAnswer(stamp, response);
    });
}

void ZavoValidation::GetServerTime(std::function<void(ValidationResponse<profile::TimeResponse>)> callBack) {
    profile::TimeRequest request;
    request.__set_sendTimeStampUnix(_definition.utcNowMs());
    ++_requests;
    spdlog::info("[ZavoValidation] time request {} to {}", _requests, _validationWWW.Endpoint());
    _validationWWW.PostWWW<profile::TimeResponse>(request, kPath, std::move(callBack));
}

void ZavoValidation::OnAnswer(std::int64_t sentStamp, const ValidationResponse<profile::TimeResponse>& response) {
    std::string problem = response.errorMsg;
    const profile::TimeResponse& answer = response.data;
    if (response.result == ValidationRequestResult::Success) {
        if (!answer.__isset.sendTimeStampUnix || answer.sendTimeStampUnix != sentStamp)
            problem = "the answer does not echo our stamp " + std::to_string(sentStamp);
        else if (!answer.__isset.serverUTCTimeStampUnix || answer.serverUTCTimeStampUnix <= 0)
            problem = "the answer has no server time";
    }
    if (!problem.empty()) {
        spdlog::warn("[ZavoValidation] time request failed: {}; again in {} s", problem, _reInitServerTimeDelay);
        _routine = _definition.engine->Routines().Start(InitServerTimeDelayed(_reInitServerTimeDelay));
        return;
    }
    _serverSyncTime = RealTime();
    _serverSyncTimeStamp = answer.serverUTCTimeStampUnix;
    spdlog::info("[ZavoValidation] server time {} (Unix ms)", _serverSyncTimeStamp);
}
