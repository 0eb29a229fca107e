#pragma once

#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"
#include "ui/LeaderBoardScreens.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Engine;
class RunSummary;
}

struct GameServices;
class LeaderBoardController;
class PlatformLeaderBoardProvider;
class ZavoRate;
class ZavoValidation;

// The desktop build's server time, rating prompt and leaderboard, and what they share: the
// HTTP client (its answers handed over once a frame), the URL opener and the leaderboard's
// panels. Their addresses are remote values, read at each use.
class DesktopServices {
public:
    struct Definition {
        std::filesystem::path dataDir;
        platform::HttpClientOptions http;
        // A person plays: addresses go to the desktop's browser or mail program. Otherwise (a
        // headless run, the bot, a replay) they are only recorded.
        bool launchUrls = false;
        // The addresses, read at each use; empty: the remote values "TimeServerEndpoint",
        // "LeaderBoardEndpoint", "RateUsStoreUrl" and "SupportEmail".
        std::function<std::string()> timeServerEndpoint, leaderBoardEndpoint, storeUrl, supportEmail;
    };

    explicit DesktopServices(Definition definition);

    // Puts the time server, the rating prompt and the leaderboard into `services`, running on
    // `engine`. Before the first scene loads.
    void Install(GameServices& services, engine::Engine& engine);
    // Once a frame, after the engine's: hands over the HTTP answers that are due.
    void Poll(std::int64_t frame) { _http.Poll(frame); }
    // serverTimeRequests, serverTimeMs, ratePrompts, rateUrl, leaderBoardSignedIn,
    // leaderBoardReports, leaderBoardScore, leaderBoardOpened.
    void WriteSummary(engine::RunSummary& summary);

private:
    Definition _definition;
    platform::HttpClient _http;
    platform::UrlOpener _urls;
    LeaderBoardScreens _screens;
    ZavoValidation* _timeServer = nullptr;
    ZavoRate* _rate = nullptr;
    LeaderBoardController* _leaderBoard = nullptr;
    PlatformLeaderBoardProvider* _leaderBoardProvider = nullptr;
};
