/*
 * Turns analytics calls into info lines and keeps nothing between them. Event parameters are
 * joined into one text first, so an event still takes a single log call.
 */
#include "services/LogOnlyAnalytics.h"

#include <spdlog/spdlog.h>

void LogOnlyAnalytics::StartGame() { spdlog::info("[ZavoAnalytics] StartGame: no analytics yet"); }

void LogOnlyAnalytics::LogLoadingEvent(std::string_view step) {
    spdlog::info("[ZavoAnalytics] loading event \"{}\": no analytics yet", step);
}

void LogOnlyAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    std::string text;
    // After the first pair the text holds at least "=", so the empty test adds the separator just
    // between pairs: a=1 and b=2 give "a=1, b=2".
    for (const auto& [key, value] : parameters) text += (text.empty() ? "" : ", ") + key + "=" + value;
    spdlog::info("[ZavoAnalytics] event \"{}\" ({}): no analytics yet", name, text);
}

void LogOnlyAnalytics::OpenSceen(AnalyticsScreen screen) {
    spdlog::info("[ZavoAnalytics] open screen {}: no analytics yet", ToString(screen));
}

void LogOnlyAnalytics::LogAllowNotifications(bool isEnabled) {
    spdlog::info("[ZavoAnalytics] allow notifications {}: no analytics yet", isEnabled ? "True" : "False");
}
