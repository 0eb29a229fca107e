/*
 * Logs both calls; ServerSyncTimeStamp stays at -1 before and after Init, so callers must test for
 * it.
 */
#include "services/LogOnlyTimeServer.h"

#include <spdlog/spdlog.h>

void LogOnlyTimeServer::Init() { spdlog::info("[ZavoValidation] Init: no time server yet, no request sent"); }

std::int64_t LogOnlyTimeServer::ServerSyncTimeStamp() {
    spdlog::info("[ZavoValidation] ServerSyncTimeStamp: no time server yet, -1");
    return -1;
}
