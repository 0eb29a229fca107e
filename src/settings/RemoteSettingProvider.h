#pragma once

#include "engine/events/Event.h"
#include "platform/RemoteSettingsService.h"
#include "settings/RouletteConfig.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

// Every remote tuning value of the game as a typed property with a built-in default, read from
// the remote-settings service at creation and again at every values-updated notification.
//
// Defaults come in three kinds:
//  - literal: a key the service does not send takes its default again at every read;
//  - roulette: the default is the field of the shipped RouletteConfig;
//  - keep: the property's current value is the default, so a key that stops being sent keeps
//    the last value it had (until the next start); the value at creation is given below.
// Every key has a valid range. A value of the wrong kind or out of range is logged (once per
// key and value) and the default is used instead, so no remote value can divide by zero or
// overflow a score.
//
// One provider lives for the whole process: Instance() creates it on first use, from the
// service installed with UseService (the program installs the desktop service at start).
// Main thread only.
class RemoteSettingProvider {
public:
    static RemoteSettingProvider& Instance();
    // The service Instance() will read; call before the first Instance(). Null: no remote values.
    static void UseService(platform::RemoteSettingsService* service);

    // `roulette` supplies the defaults of the roulette keys.
    RemoteSettingProvider(platform::RemoteSettingsService& service, std::shared_ptr<const RouletteConfig> roulette);
    RemoteSettingProvider(const RemoteSettingProvider&) = delete;
    RemoteSettingProvider& operator=(const RemoteSettingProvider&) = delete;

    // Does nothing: the match controller calls it to make sure the provider exists.
    void Init() {}
    // True once the service's values have been read at least once; nothing waits for it.
    bool IsReady() const { return _isReady; }
    const RouletteConfig& DefaultRouletteConfig() const { return *_defaultRouletteConfig; }
    // Reads every key again, in table order.
    void LoadSettings();

    // The keys, in reading order.
    int MinimalRingNumberToShowRestartScreen() const { return _v.MinimalRingNumberToShowRestartScreen; }
    int MinimalRingNumberToShowContinueScreen() const { return _v.MinimalRingNumberToShowContinueScreen; }
    int MaxContinueOnOneLevel() const { return _v.MaxContinueOnOneLevel; }
    float ContinueCountDownSeconds() const { return _v.ContinueCountDownSeconds; }
    float ContinueNoThanksShowDelay() const { return _v.ContinueNoThanksShowDelay; }
    int RouletteRerollsCount() const { return _v.RouletteRerollsCount; }
    float RouletteNoThanksShowDelay() const { return _v.RouletteNoThanksShowDelay; }
    int RouletteGetCommonBallWeightChance() const { return _v.RouletteGetCommonBallWeightChance; }
    int RouletteGetRareBallWeightChance() const { return _v.RouletteGetRareBallWeightChance; }
    int RouletteGetEpicBallWeightChance() const { return _v.RouletteGetEpicBallWeightChance; }
    int RouletteSpinsToGuaranteeGetRare() const { return _v.RouletteSpinsToGuaranteeGetRare; }
    int RouletteSpinsToGuaranteeGetEpic() const { return _v.RouletteSpinsToGuaranteeGetEpic; }
    int RouletteSecondLastCardNonDropGuarantee() const { return _v.RouletteSecondLastCardNonDropGuarantee; }
    int RouletteLastCardNonDropGuarantee() const { return _v.RouletteLastCardNonDropGuarantee; }
    int RouletteSecondLastCardDropChanceForRarity() const { return _v.RouletteSecondLastCardDropChanceForRarity; }
    int RouletteLastCardDropChanceForRarity() const { return _v.RouletteLastCardDropChanceForRarity; }
    int RateUSPerioudHours() const { return _v.RateUSPerioudHours; }
    int RateUSMaxCount() const { return _v.RateUSMaxCount; }
    int QuestRenewMaximumCount() const { return _v.QuestRenewMaximumCount; }
    bool IsInterstitialOn() const { return _v.IsInterstitialOn; }
    int InterstitialSkipsForWatchRewarded() const { return _v.InterstitialSkipsForWatchRewarded; }
    int RenewDailySingleCardsDailyCount() const { return _v.RenewDailySingleCardsDailyCount; }
    int MinimalLevelForBannerShow() const { return _v.MinimalLevelForBannerShow; }
    int LevelModuleForCinematic() const { return _v.LevelModuleForCinematic; }
    bool SlowMoForCinematic() const { return _v.SlowMoForCinematic; }
    int CardsUpgradeUpdateTimeInSeconds() const { return _v.CardsUpgradeUpdateTimeInSeconds; }
    float CommonPerfectComboBonusCoeff() const { return _v.CommonPerfectComboBonusCoeff; }
    float CommonBouncingCoeff() const { return _v.CommonBouncingCoeff; }
    float CommonPerfectCoeff() const { return _v.CommonPerfectCoeff; }
    int CommonBouncingStarterScore() const { return _v.CommonBouncingStarterScore; }
    int CommonPerfectStarterScore() const { return _v.CommonPerfectStarterScore; }
    int CommonStartedLevel() const { return _v.CommonStartedLevel; }
    float RarePerfectComboBonusCoeff() const { return _v.RarePerfectComboBonusCoeff; }
    float RareBouncingCoeff() const { return _v.RareBouncingCoeff; }
    float RarePerfectCoeff() const { return _v.RarePerfectCoeff; }
    int RareBouncingStarterScore() const { return _v.RareBouncingStarterScore; }
    int RarePerfectStarterScore() const { return _v.RarePerfectStarterScore; }
    int RareStartedLevel() const { return _v.RareStartedLevel; }
    float EpicPerfectComboBonusCoeff() const { return _v.EpicPerfectComboBonusCoeff; }
    float EpicBouncingCoeff() const { return _v.EpicBouncingCoeff; }
    float EpicPerfectCoeff() const { return _v.EpicPerfectCoeff; }
    int EpicBouncingStarterScore() const { return _v.EpicBouncingStarterScore; }
    int EpicPerfectStarterScore() const { return _v.EpicPerfectStarterScore; }
    int EpicStartedLevel() const { return _v.EpicStartedLevel; }
    int RandomLevelConfigFirstTargetScore() const { return _v.RandomLevelConfigFirstTargetScore; }
    float RandomLevelConfigScoringCoeff() const { return _v.RandomLevelConfigScoringCoeff; }
    float RandomLevelConfigScoringDeltaCoeff() const { return _v.RandomLevelConfigScoringDeltaCoeff; }
    bool InGameSkipButtonActive() const { return _v.InGameSkipButtonActive; }
    float SpecialOfferNoAdsWeight() const { return _v.SpecialOfferNoAdsWeight; }
    float SpecialOfferFreeBallWeight() const { return _v.SpecialOfferFreeBallWeight; }
    float SpecialOfferUpgradeBallWeight() const { return _v.SpecialOfferUpgradeBallWeight; }
    int SpecialOfferFirstTimeMinimalLevel() const { return _v.SpecialOfferFirstTimeMinimalLevel; }
    const std::string& Mark() const { return _v.Mark; }
    float RingVerticalSpeedMultiplicator() const { return _v.RingVerticalSpeedMultiplicator; }
    float RingHorizontalSpeedMultiplicator() const { return _v.RingHorizontalSpeedMultiplicator; }
    float RingSwingSpeedMultiplicator() const { return _v.RingSwingSpeedMultiplicator; }
    int FailCountToShowSkipPanel() const { return _v.FailCountToShowSkipPanel; }
    bool ShowSkipPanelSkipButtonAd() const { return _v.ShowSkipPanelSkipButtonAd; }
    bool ShowSkipPanelSkipButtonIAP() const { return _v.ShowSkipPanelSkipButtonIAP; }
    bool ShowSkipPanelContinueButton() const { return _v.ShowSkipPanelContinueButton; }
    bool ShowSkipPanel() const { return _v.ShowSkipPanel; }
    int ScoreToFinishFirstLevel() const { return _v.ScoreToFinishFirstLevel; }
    bool SendBadFeedBackByEmail() const { return _v.SendBadFeedBackByEmail; }
    // The services' addresses (empty: none): the time server's and the leaderboard's base
    // addresses (ending in "/"), the store page a good rating opens and where bad ones are mailed.
    const std::string& TimeServerEndpoint() const { return _v.TimeServerEndpoint; }
    const std::string& LeaderBoardEndpoint() const { return _v.LeaderBoardEndpoint; }
    const std::string& RateUsStoreUrl() const { return _v.RateUsStoreUrl; }
    const std::string& SupportEmail() const { return _v.SupportEmail; }

private:
    // The values; literal and roulette keys get their defaults at every read, keep keys start
    // with the values below.
    struct Values {
        int MinimalRingNumberToShowRestartScreen = 1;
        int MinimalRingNumberToShowContinueScreen = 1;
        int MaxContinueOnOneLevel = 1;
        float ContinueCountDownSeconds = 8.0f;
        float ContinueNoThanksShowDelay = 2.0f;
        int RouletteRerollsCount = 1;
        float RouletteNoThanksShowDelay = 2.0f;
        int RouletteGetCommonBallWeightChance = 70;
        int RouletteGetRareBallWeightChance = 20;
        int RouletteGetEpicBallWeightChance = 10;
        int RouletteSpinsToGuaranteeGetRare = 20;
        int RouletteSpinsToGuaranteeGetEpic = 70;
        int RouletteSecondLastCardNonDropGuarantee = 100;
        int RouletteLastCardNonDropGuarantee = 150;
        int RouletteSecondLastCardDropChanceForRarity = 1;
        int RouletteLastCardDropChanceForRarity = 1;
        int RateUSPerioudHours = 12;
        int RateUSMaxCount = 3;
        int QuestRenewMaximumCount = 3;
        bool IsInterstitialOn = true;
        int InterstitialSkipsForWatchRewarded = 1;
        int RenewDailySingleCardsDailyCount = 3;
        int MinimalLevelForBannerShow = 999999;
        int LevelModuleForCinematic = 1;
        bool SlowMoForCinematic = true;
        int CardsUpgradeUpdateTimeInSeconds = 180;
        float CommonPerfectComboBonusCoeff = 1.1f;
        float CommonBouncingCoeff = 0.3f;
        float CommonPerfectCoeff = 0.6f;
        int CommonBouncingStarterScore = 1;
        int CommonPerfectStarterScore = 2;
        int CommonStartedLevel = 0;
        float RarePerfectComboBonusCoeff = 1.1f;
        float RareBouncingCoeff = 0.3f;
        float RarePerfectCoeff = 0.6f;
        int RareBouncingStarterScore = 3;
        int RarePerfectStarterScore = 6;
        int RareStartedLevel = 7;
        float EpicPerfectComboBonusCoeff = 1.1f;
        float EpicBouncingCoeff = 0.25f;
        float EpicPerfectCoeff = 0.5f;
        int EpicBouncingStarterScore = 5;
        int EpicPerfectStarterScore = 10;
        int EpicStartedLevel = 15;
        int RandomLevelConfigFirstTargetScore = 3;
        float RandomLevelConfigScoringCoeff = 2.0f;
        float RandomLevelConfigScoringDeltaCoeff = 0.25f;
        bool InGameSkipButtonActive = false;
        float SpecialOfferNoAdsWeight = 0.2f;
        float SpecialOfferFreeBallWeight = 0.4f;
        float SpecialOfferUpgradeBallWeight = 0.4f;
        int SpecialOfferFirstTimeMinimalLevel = 4;
        std::string Mark = "Mark";
        float RingVerticalSpeedMultiplicator = 1.0f;
        float RingHorizontalSpeedMultiplicator = 1.0f;
        float RingSwingSpeedMultiplicator = 1.0f;
        int FailCountToShowSkipPanel = 2;
        bool ShowSkipPanelSkipButtonAd = true;
        bool ShowSkipPanelSkipButtonIAP = true;
        bool ShowSkipPanelContinueButton = true;
        bool ShowSkipPanel = true;
        int ScoreToFinishFirstLevel = 3;
        bool SendBadFeedBackByEmail = false;
        std::string TimeServerEndpoint;
        std::string LeaderBoardEndpoint;
        std::string RateUsStoreUrl;
        std::string SupportEmail;
    };

    int ReadInt(std::string_view key, int defaultValue, int min, int max);
    float ReadFloat(std::string_view key, float defaultValue, float min, float max);
    bool ReadBool(std::string_view key, bool defaultValue);
    std::string ReadText(std::string_view key, const std::string& defaultValue, std::size_t maxLength);
    // Logs a refused value once per key and problem.
    void Refuse(std::string_view key, const std::string& problem, const std::string& defaultText);

    platform::RemoteSettingsService& _service;
    std::shared_ptr<const RouletteConfig> _defaultRouletteConfig;
    Values _v;
    bool _isReady = false;
    engine::Subscription _valuesUpdated;
    std::set<std::string> _reported;
};
