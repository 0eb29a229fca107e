#pragma once

#include "services/Analytics.h"

// Stand-in until analytics land: one log line per call; nothing is sent anywhere.
class LogOnlyAnalytics final : public IAnalytics {
public:
    void StartGame() override;
    void LogLoadingEvent(std::string_view step) override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void OpenSceen(AnalyticsScreen screen) override;
    void LogAllowNotifications(bool isEnabled) override;
};
