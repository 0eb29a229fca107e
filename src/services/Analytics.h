#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Parameters of an analytics event, in order: name and value as text.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

// The game's analytics: every event goes to all analytics services at once.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void StartGame() = 0;
    virtual void LogLoadingEvent(std::string_view step) = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};
