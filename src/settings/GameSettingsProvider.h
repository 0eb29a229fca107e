#pragma once

#include "gameplay/MoveType.h"
#include "meta/DailyBonusSettingsProvider.h"
#include "profile/Records.h"
#include "services/AdsSettingsProvider.h"
#include "services/LeaderBoardSettings.h"

#include <optional>

class RemoteSettingProvider;

// What the game settings provider needs of the match controller: its profile and the index of
// the level being played (none before the first level starts).
class IMatchSettingsSource {
public:
    virtual ~IMatchSettingsSource() = default;
    virtual profile::Profile& PlayerProfile() = 0;
    virtual std::optional<int> CurrentLevelIndex() const = 0;
};

// The game's answers to the ads, daily-bonus and leaderboard rules, from the profile and the
// remote settings, computed at each call; it keeps nothing of its own.
class GameSettingsProvider final : public IADSSettingsProvider,
                                   public IDailyBonusSettingsProvider,
                                   public ILeaderBoardSettings {
public:
    // `remote` defaults to RemoteSettingProvider::Instance(). Both must outlive the provider.
    explicit GameSettingsProvider(IMatchSettingsSource& match, const RemoteSettingProvider* remote = nullptr);

    // Ads.
    bool IsNoADSPurchased() override;
    bool CanShowBanner() override;
    bool IsTutorialFinished() override;
    // Daily bonus.
    bool CanShowDailyBonusButtonOnPlayPanel() override;
    // Leaderboard.
    bool CanShowSignOffer() override;
    int GetScore(LeaderBoard leaderBoard) override;
    bool IsAutoSignIn() override;
    void ActivateAutoSignIn() override;

    bool IsInGameSkipButtonActive() const;
    float GameRingsSpeedMultiplicator(MoveType moveType) const;

private:
    bool HasNoAds() const;

    IMatchSettingsSource& _match;
    const RemoteSettingProvider& _remote;
};
