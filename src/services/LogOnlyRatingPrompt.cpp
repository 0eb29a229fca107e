/*
 * Logs the request and returns false, meaning no prompt appeared.
 */
#include "services/LogOnlyRatingPrompt.h"

#include <spdlog/spdlog.h>

bool LogOnlyRatingPrompt::TryShow() {
    spdlog::info("[ZavoRate] TryShow: no rating prompt yet, not shown");
    return false;
}
