#include "core/DesktopServices.h"

#include "core/GameServices.h"
#include "engine/core/RunSummary.h"
#include "platform/DesktopLeaderBoard.h"
#include "services/LeaderBoardController.h"
#include "services/PlatformLeaderBoardProvider.h"
#include "services/ZavoValidation.h"
#include "settings/RemoteSettingProvider.h"
#include "ui/ZavoRate.h"

namespace {

// `chosen`, or the remote value `read` gives.
std::function<std::string()> Address(std::function<std::string()> chosen, const std::string& (RemoteSettingProvider::*read)() const) {
    if (chosen) return chosen;
    return [read] { return (RemoteSettingProvider::Instance().*read)(); };
}

} // namespace

DesktopServices::DesktopServices(Definition definition)
    : _definition(std::move(definition)), _http(_definition.http), _urls(_definition.launchUrls) {}

void DesktopServices::Install(GameServices& services, engine::Engine& engine) {
    const Definition& d = _definition;
    auto timeServer = std::make_unique<ZavoValidation>(ZavoValidation::Definition{
        &engine, &_http, Address(d.timeServerEndpoint, &RemoteSettingProvider::TimeServerEndpoint), {}});
    _timeServer = timeServer.get();
    services.timeServer = std::move(timeServer);

    auto rate = std::make_unique<ZavoRate>(ZavoRate::Definition{&_urls, d.dataDir / ZavoRate::kStateFileName,
                                                                Address(d.storeUrl, &RemoteSettingProvider::RateUsStoreUrl),
                                                                Address(d.supportEmail, &RemoteSettingProvider::SupportEmail)});
    _rate = rate.get();
    services.ratingPrompt = std::move(rate);

    PlatformLeaderBoardProvider::Definition board;
    board.service = {d.dataDir / platform::DesktopLeaderBoard::kFileName, &_http,
                     Address(d.leaderBoardEndpoint, &RemoteSettingProvider::LeaderBoardEndpoint)};
    board.screens = &_screens;
    board.suggestedName = platform::SuggestedPlayerName();
    auto provider = std::make_unique<PlatformLeaderBoardProvider>(std::move(board));
    _leaderBoardProvider = provider.get();
    auto leaderBoard = std::make_unique<LeaderBoardController>(&engine, std::move(provider));
    _leaderBoard = leaderBoard.get();
    services.leaderBoard = std::move(leaderBoard);
}

void DesktopServices::WriteSummary(engine::RunSummary& summary) {
    summary.Set("serverTimeRequests", _timeServer ? _timeServer->RequestCount() : 0);
    summary.Set("serverTimeMs", _timeServer ? _timeServer->ServerSyncTimeStamp() : -1);
    summary.Set("ratePrompts", _rate ? _rate->ShownCount() : 0);
    summary.Set("rateUrl", _urls.LastOpened());
    summary.Set("leaderBoardSignedIn", _leaderBoard && _leaderBoard->IsSignIn());
    summary.Set("leaderBoardReports", _leaderBoardProvider ? _leaderBoardProvider->Reports() : 0);
    summary.Set("leaderBoardScore", _leaderBoardProvider ? _leaderBoardProvider->LastScore() : -1);
    summary.Set("leaderBoardOpened", _leaderBoardProvider ? _leaderBoardProvider->Opened() : 0);
}
