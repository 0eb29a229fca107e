#include "settings/RemoteSettingProvider.h"

#include "engine/loop/Engine.h"

#include <spdlog/spdlog.h>

#include <limits>

namespace {

// Upper limit for level thresholds, where only negative values are to be refused.
constexpr int kIntMax = std::numeric_limits<int>::max();
// Sixteen weights at this limit add up to 16,000,000, far below the int maximum of 2,147,483,647.
constexpr int kMillion = 1'000'000;
// 31,536,000 seconds, which fits an int.
constexpr int kSecondsInYear = 365 * 86400;

// The service when the program installed none: it holds no values and never fetches.
class NoRemoteSettings final : public platform::RemoteSettingsService {
public:
    // Zero sends the provider's constructor to FetchNow, which only logs here, so the provider
    // stays not ready.
    std::size_t ValueCount() const override { return 0; }
    // The getters return the caller's default with no problem text. The provider then treats it as
    // an ordinary value and logs nothing as long as the default is within its own range.
    platform::RemoteValue<std::int32_t> GetInt(std::string_view, std::int32_t d) const override { return {d, false, {}}; }
    platform::RemoteValue<float> GetFloat(std::string_view, float d) const override { return {d, false, {}}; }
    platform::RemoteValue<bool> GetBool(std::string_view, bool d) const override { return {d, false, {}}; }
    platform::RemoteValue<std::string> GetString(std::string_view, std::string_view d) const override {
        return {std::string(d), false, {}};
    }
    engine::Event<>& ValuesUpdated() override { return _updated; }
    void FetchNow() override { spdlog::info("[RemoteSettings] no remote-settings service; the defaults hold"); }

private:
    // Gives the provider something to subscribe to; this class does not raise it.
    engine::Event<> _updated;
};

// Returns a reference to the pointer so that UseService can assign through it. As a local static
// it is initialised at first use, whatever the order in which other statics are set up.
platform::RemoteSettingsService*& InstalledService() {
    static platform::RemoteSettingsService* service = nullptr;
    return service;
}

// fmt writes the shortest form that reads back the same, so 0.2f is logged as 0.2, where
// std::to_string would give 0.200000.
std::string Text(float value) { return fmt::format("{}", value); }

} // namespace

// Only stores the pointer. A provider that Instance() has already built keeps its reference to the
// earlier service, and the installed service must live as long as that provider.
void RemoteSettingProvider::UseService(platform::RemoteSettingsService* service) { InstalledService() = service; }

RemoteSettingProvider& RemoteSettingProvider::Instance() {
    // Declared before the provider because local statics are destroyed in reverse order: the
    // provider may hold a reference to this object and a subscription to its event.
    static NoRemoteSettings none;
    static const std::unique_ptr<RemoteSettingProvider> provider = [] {
        platform::RemoteSettingsService* service = InstalledService();
        engine::Engine* engine = engine::Engine::Current();
        return std::make_unique<RemoteSettingProvider>(service ? *service : none,
                                                       LoadDefaultRouletteConfig(engine ? &engine->Resources() : nullptr));
    }();
    return *provider;
}

// A null `roulette` is replaced by a default-constructed config, so LoadSettings and
// DefaultRouletteConfig() can dereference the pointer without a test.
RemoteSettingProvider::RemoteSettingProvider(platform::RemoteSettingsService& service,
                                             std::shared_ptr<const RouletteConfig> roulette)
    : _service(service), _defaultRouletteConfig(roulette ? std::move(roulette) : std::make_shared<const RouletteConfig>()) {
    LoadSettings();
    // Subscribed whether or not values were there already: with a cached document on disk the
    // service is never empty at start, and a fresher document must still reach the game.
    _valuesUpdated = _service.ValuesUpdated().Subscribe([this] {
        // Values are read before the flag goes up, so IsReady() does not turn true ahead of them.
        LoadSettings();
        _isReady = true;
    });
    // The fetch comes after the subscription, so an update raised even during FetchNow is not
    // missed. In this branch the flag stays down until that update arrives.
    if (_service.ValueCount() == 0) {
        _service.FetchNow();
    } else {
        _isReady = true;
    }
    spdlog::info("[RemoteSettingProvider] {} remote values read, ready: {}, mark \"{}\"", _service.ValueCount(), _isReady,
                 _v.Mark);
}

void RemoteSettingProvider::LoadSettings() {
    const RouletteConfig& roulette = *_defaultRouletteConfig;
    Values& v = _v;
    v.MinimalRingNumberToShowRestartScreen = ReadInt("MinimalRingNumberToShowRestartScreen", 1, 0, kMillion);
    v.MinimalRingNumberToShowContinueScreen = ReadInt("MinimalRingNumberToShowContinueScreen", 1, 0, kMillion);
    v.MaxContinueOnOneLevel = ReadInt("MaxContinueOnOneLevel", 1, 0, 1000);
    v.ContinueCountDownSeconds = ReadFloat("ContinueCountDownSeconds", 8.0f, 0.0f, 600.0f);
    v.ContinueNoThanksShowDelay = ReadFloat("ContinueNoThanksShowDelay", 2.0f, 0.0f, 600.0f);
    v.RouletteRerollsCount = ReadInt("RouletteRerollsCount", 1, 0, 1000);
    v.RouletteNoThanksShowDelay = ReadFloat("RouletteNoThanksShowDelay", 2.0f, 0.0f, 600.0f);
    // Weights and counts stay small enough that sixteen balls' weights still add up in an int.
    v.RouletteGetCommonBallWeightChance = ReadInt("RouletteGetCommonBallWeightChance", roulette.commonWeight, 0, kMillion);
    v.RouletteGetRareBallWeightChance = ReadInt("RouletteGetRareBallWeightChance", roulette.rareWeight, 0, kMillion);
    v.RouletteGetEpicBallWeightChance = ReadInt("RouletteGetEpicBallWeightChance", roulette.epicWeight, 0, kMillion);
    v.RouletteSpinsToGuaranteeGetRare = ReadInt("RouletteSpinsToGuaranteeGetRare", roulette.rareGuarantee, 0, kMillion);
    v.RouletteSpinsToGuaranteeGetEpic = ReadInt("RouletteSpinsToGuaranteeGetEpic", roulette.epicGuarantee, 0, kMillion);
    v.RouletteSecondLastCardNonDropGuarantee =
        ReadInt("RouletteSecondLastCardNonDropGuarantee", roulette.secondLastCardNonDropGuarantee, 0, kMillion);
    v.RouletteLastCardNonDropGuarantee = ReadInt("RouletteLastCardNonDropGuarantee", roulette.lastCardNonDropGuarantee, 0, kMillion);
    v.RouletteSecondLastCardDropChanceForRarity =
        ReadInt("RouletteSecondLastCardDropChanceForRarity", roulette.secondLastCardDropChanceForRarity, 0, kMillion);
    v.RouletteLastCardDropChanceForRarity =
        ReadInt("RouletteLastCardDropChanceForRarity", roulette.lastCardDropChanceForRarity, 0, kMillion);
    v.RateUSPerioudHours = ReadInt("RateUSPerioudHours", 12, 0, 24 * 365 * 10);
    v.RateUSMaxCount = ReadInt("RateUSMaxCount", 3, 0, 1000);
    v.QuestRenewMaximumCount = ReadInt("QuestRenewMaximumCount", 3, 0, 1000);
    v.IsInterstitialOn = ReadBool("IsInterstitialOn", true);
    v.InterstitialSkipsForWatchRewarded = ReadInt("InterstitialSkipsForWatchRewarded", 1, 0, 1000);
    v.RenewDailySingleCardsDailyCount = ReadInt("RenewDailySingleCardsDailyCount", 3, 0, 1000);
    v.MinimalLevelForBannerShow = ReadInt("MinimalLevelForBannerShow", 999999, 0, kIntMax);
    // A level index modulo this value: 0 would divide by zero.
    v.LevelModuleForCinematic = ReadInt("LevelModuleForCinematic", 1, 1, kMillion);
    v.SlowMoForCinematic = ReadBool("SlowMoForCinematic", true);
    v.CardsUpgradeUpdateTimeInSeconds = ReadInt("CardsUpgradeUpdateTimeInSeconds", 180, 0, kSecondsInYear);
    // Scoring: coefficients and levels small enough that points stay within an int.
    v.CommonPerfectComboBonusCoeff = ReadFloat("CommonPerfectComboBonusCoeff", v.CommonPerfectComboBonusCoeff, 0.0f, 100.0f);
    v.CommonBouncingCoeff = ReadFloat("CommonBouncingCoeff", v.CommonBouncingCoeff, 0.0f, 1000.0f);
    v.CommonPerfectCoeff = ReadFloat("CommonPerfectCoeff", v.CommonPerfectCoeff, 0.0f, 1000.0f);
    v.CommonBouncingStarterScore = ReadInt("CommonBouncingStarterScore", v.CommonBouncingStarterScore, 0, kMillion);
    v.CommonPerfectStarterScore = ReadInt("CommonPerfectStarterScore", v.CommonPerfectStarterScore, 0, kMillion);
    v.CommonStartedLevel = ReadInt("CommonStartedLevel", v.CommonStartedLevel, 0, 10000);
    v.RarePerfectComboBonusCoeff = ReadFloat("RarePerfectComboBonusCoeff", v.RarePerfectComboBonusCoeff, 0.0f, 100.0f);
    v.RareBouncingCoeff = ReadFloat("RareBouncingCoeff", v.RareBouncingCoeff, 0.0f, 1000.0f);
    v.RarePerfectCoeff = ReadFloat("RarePerfectCoeff", v.RarePerfectCoeff, 0.0f, 1000.0f);
    v.RareBouncingStarterScore = ReadInt("RareBouncingStarterScore", v.RareBouncingStarterScore, 0, kMillion);
    v.RarePerfectStarterScore = ReadInt("RarePerfectStarterScore", v.RarePerfectStarterScore, 0, kMillion);
    v.RareStartedLevel = ReadInt("RareStartedLevel", v.RareStartedLevel, 0, 10000);
    v.EpicPerfectComboBonusCoeff = ReadFloat("EpicPerfectComboBonusCoeff", v.EpicPerfectComboBonusCoeff, 0.0f, 100.0f);
    v.EpicBouncingCoeff = ReadFloat("EpicBouncingCoeff", v.EpicBouncingCoeff, 0.0f, 1000.0f);
    v.EpicPerfectCoeff = ReadFloat("EpicPerfectCoeff", v.EpicPerfectCoeff, 0.0f, 1000.0f);
    v.EpicBouncingStarterScore = ReadInt("EpicBouncingStarterScore", v.EpicBouncingStarterScore, 0, kMillion);
    v.EpicPerfectStarterScore = ReadInt("EpicPerfectStarterScore", v.EpicPerfectStarterScore, 0, kMillion);
    v.EpicStartedLevel = ReadInt("EpicStartedLevel", v.EpicStartedLevel, 0, 10000);
    // The target-score series of generated levels.
    v.RandomLevelConfigFirstTargetScore =
        ReadInt("RandomLevelConfigFirstTargetScore", v.RandomLevelConfigFirstTargetScore, 1, kMillion);
    v.RandomLevelConfigScoringCoeff = ReadFloat("RandomLevelConfigScoringCoeff", v.RandomLevelConfigScoringCoeff, 0.0f, 1000.0f);
    v.RandomLevelConfigScoringDeltaCoeff =
        ReadFloat("RandomLevelConfigScoringDeltaCoeff", v.RandomLevelConfigScoringDeltaCoeff, 0.0f, 100.0f);
    v.InGameSkipButtonActive = ReadBool("InGameSkipButtonActive", v.InGameSkipButtonActive);
    v.SpecialOfferNoAdsWeight = ReadFloat("SpecialOfferNoAdsWeight", 0.2f, 0.0f, 1000.0f);
    v.SpecialOfferFreeBallWeight = ReadFloat("SpecialOfferFreeBallWeight", 0.4f, 0.0f, 1000.0f);
    v.SpecialOfferUpgradeBallWeight = ReadFloat("SpecialOfferUpgradeBallWeight", 0.4f, 0.0f, 1000.0f);
    v.SpecialOfferFirstTimeMinimalLevel =
        ReadInt("SpecialOfferFirstTimeMinimalLevel", v.SpecialOfferFirstTimeMinimalLevel, 0, kIntMax);
    v.Mark = ReadText("Mark", v.Mark, 256);
    v.RingVerticalSpeedMultiplicator = ReadFloat("RingVerticalSpeedMultiplicator", v.RingVerticalSpeedMultiplicator, 0.0f, 100.0f);
    v.RingHorizontalSpeedMultiplicator =
        ReadFloat("RingHorizontalSpeedMultiplicator", v.RingHorizontalSpeedMultiplicator, 0.0f, 100.0f);
    v.RingSwingSpeedMultiplicator = ReadFloat("RingSwingSpeedMultiplicator", v.RingSwingSpeedMultiplicator, 0.0f, 100.0f);
    v.FailCountToShowSkipPanel = ReadInt("FailCountToShowSkipPanel", v.FailCountToShowSkipPanel, 0, 1000);
    v.ShowSkipPanelSkipButtonAd = ReadBool("ShowSkipPanelSkipButtonAd", v.ShowSkipPanelSkipButtonAd);
    v.ShowSkipPanelSkipButtonIAP = ReadBool("ShowSkipPanelSkipButtonIAP", v.ShowSkipPanelSkipButtonIAP);
    v.ShowSkipPanelContinueButton = ReadBool("ShowSkipPanelContinueButton", v.ShowSkipPanelContinueButton);
    v.ShowSkipPanel = ReadBool("ShowSkipPanel", v.ShowSkipPanel);
    v.ScoreToFinishFirstLevel = ReadInt("ScoreToFinishFirstLevel", v.ScoreToFinishFirstLevel, 1, kMillion);
    v.SendBadFeedBackByEmail = ReadBool("SendBadFeedBackByEmail", v.SendBadFeedBackByEmail);
    v.TimeServerEndpoint = ReadText("TimeServerEndpoint", "", 2048);
    v.LeaderBoardEndpoint = ReadText("LeaderBoardEndpoint", "", 2048);
    v.RateUsStoreUrl = ReadText("RateUsStoreUrl", "", 2048);
    v.SupportEmail = ReadText("SupportEmail", "", 254);
}

// The problem text of a range failure contains the value, so each new bad value is logged once.
// For RateUSMaxCount, 5000 is reported at the first read and silent at later ones, while 6000 is
// reported again. The default is not part of the identity, so a changed keep value alone causes no
// new line.
void RemoteSettingProvider::Refuse(std::string_view key, const std::string& problem, const std::string& defaultText) {
    // The line break keeps the key and the problem apart within the joined text.
    std::string id = std::string(key) + "\n" + problem;
    // The insert both tests and records: `second` is false when the pair was there already.
    if (!_reported.insert(std::move(id)).second) return;
    spdlog::warn("[RemoteSettings] \"{}\" {}; {} is used instead", key, problem, defaultText);
}

// Both limits are allowed values. A value outside them is replaced, not clamped: 1500 for
// MaxContinueOnOneLevel, whose range is 0..1000, gives the default 1 and not 1000. The default is
// returned without a range check of its own.
int RemoteSettingProvider::ReadInt(std::string_view key, int defaultValue, int min, int max) {
    const auto read = _service.GetInt(key, defaultValue);
    // The problem is tested first, because the value that comes with one is not to be used.
    if (!read.problem.empty()) {
        Refuse(key, read.problem, std::to_string(defaultValue));
        return defaultValue;
    }
    if (read.value < min || read.value > max) {
        Refuse(key, fmt::format("{} is outside {}..{}", read.value, min, max), std::to_string(defaultValue));
        return defaultValue;
    }
    return read.value;
}

float RemoteSettingProvider::ReadFloat(std::string_view key, float defaultValue, float min, float max) {
    const auto read = _service.GetFloat(key, defaultValue);
    if (!read.problem.empty()) {
        Refuse(key, read.problem, Text(defaultValue));
        return defaultValue;
    }
    // Comparisons with NaN are false, so the test asks for being inside and negates it; asking for
    // "below or above" would let NaN through. Infinities fail it as well.
    if (!(read.value >= min && read.value <= max)) {   // also refuses NaN
        Refuse(key, fmt::format("{} is outside {}..{}", read.value, min, max), Text(defaultValue));
        return defaultValue;
    }
    return read.value;
}

// Both values of a bool are valid, so the reported problem is the only reason to refuse.
bool RemoteSettingProvider::ReadBool(std::string_view key, bool defaultValue) {
    const auto read = _service.GetBool(key, defaultValue);
    if (!read.problem.empty()) {
        Refuse(key, read.problem, defaultValue ? "true" : "false");
        return defaultValue;
    }
    return read.value;
}

// For "Mark" the default refers to the very field that receives the result. That works because the
// result is a separate string, complete before the assignment starts.
std::string RemoteSettingProvider::ReadText(std::string_view key, const std::string& defaultValue, std::size_t maxLength) {
    // Not const, unlike in the other readers, so that the text can be moved out at the end; moving
    // from a const object would copy it.
    auto read = _service.GetString(key, defaultValue);
    if (!read.problem.empty()) {
        Refuse(key, read.problem, "\"" + defaultValue + "\"");
        return defaultValue;
    }
    // The limit itself is allowed: with 256, a size of 256 passes and 257 is refused whole, not
    // cut short.
    if (read.value.size() > maxLength) {
        Refuse(key, fmt::format("is {} characters long, over {}", read.value.size(), maxLength), "\"" + defaultValue + "\"");
        return defaultValue;
    }
    // A member of a local object is not moved implicitly on return, hence the explicit std::move.
    return std::move(read.value);
}
