#include "platform/HouseAds.h"
#include "platform/JsonRemoteSettings.h"
#include "settings/RemoteSettingProvider.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "support/TextFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testing_support::LogCapture;
using testing_support::TempDir;


// A provider over a local settings file that the test rewrites; FetchNow reads it again.
struct FileSettings {
    // The file is written before the service starts, and the provider is built on the started
    // service, so its first load already sees the values. Leaving out the roulette configuration
    // gives those keys the defaults in code.
    explicit FileSettings(const std::string& text, std::shared_ptr<const RouletteConfig> roulette = nullptr) {
        testing_support::WriteText(dir / "remote.json", text);
        platform::RemoteSettingsOptions options;
        options.source = (dir / "remote.json").string();
        service = std::make_unique<platform::JsonRemoteSettings>(options);
        service->Start();
        provider = std::make_unique<RemoteSettingProvider>(*service, std::move(roulette));
    }
    // The tests read new values right after this call, with no wait and no call on the provider:
    // the fetch completes here and the service passes the update on.
    void Update(const std::string& text) {
        testing_support::WriteText(dir / "remote.json", text);
        service->FetchNow();
    }
    // The order matters on destruction: the provider goes first, then the service it refers to,
    // and the directory with the file last.
    TempDir dir;
    std::unique_ptr<platform::JsonRemoteSettings> service;
    std::unique_ptr<RemoteSettingProvider> provider;
};

TEST(RemoteSettingProvider, WithNoRemoteValuesEveryKeyHasItsDefault) {
    platform::JsonRemoteSettings empty(platform::RemoteSettingsOptions{});
    empty.Start();
    RemoteSettingProvider provider(empty, nullptr);
    EXPECT_FALSE(provider.IsReady());
    EXPECT_EQ(provider.MinimalLevelForBannerShow(), 999999);
    EXPECT_EQ(provider.MaxContinueOnOneLevel(), 1);
    EXPECT_EQ(provider.ContinueCountDownSeconds(), 8.0f);
    EXPECT_TRUE(provider.IsInterstitialOn());
    EXPECT_EQ(provider.LevelModuleForCinematic(), 1);
    EXPECT_EQ(provider.RouletteGetCommonBallWeightChance(), 70);
    EXPECT_EQ(provider.RouletteLastCardNonDropGuarantee(), 150);
    EXPECT_EQ(provider.EpicStartedLevel(), 15);
    EXPECT_EQ(provider.RareBouncingStarterScore(), 3);
    EXPECT_EQ(provider.Mark(), "Mark");
    EXPECT_EQ(provider.FailCountToShowSkipPanel(), 2);
    EXPECT_FALSE(provider.InGameSkipButtonActive());
    EXPECT_EQ(provider.ScoreToFinishFirstLevel(), 3);
    EXPECT_EQ(provider.TestStoreCurrencyCode(), "");
}

TEST(RemoteSettingProvider, ReadsEveryKindOfValueFromTheService) {
    FileSettings settings(R"({"MaxContinueOnOneLevel": 4, "ContinueCountDownSeconds": 5.5, "IsInterstitialOn": false,
        "Mark": "Spring", "EpicPerfectCoeff": 0.75, "RouletteGetEpicBallWeightChance": 15, "TestStoreCurrencyCode": "USD"})");
    const RemoteSettingProvider& p = *settings.provider;
    EXPECT_TRUE(p.IsReady());
    EXPECT_EQ(p.MaxContinueOnOneLevel(), 4);
    EXPECT_EQ(p.ContinueCountDownSeconds(), 5.5f);
    EXPECT_FALSE(p.IsInterstitialOn());
    EXPECT_EQ(p.Mark(), "Spring");
    EXPECT_EQ(p.EpicPerfectCoeff(), 0.75f);
    EXPECT_EQ(p.RouletteGetEpicBallWeightChance(), 15);
    EXPECT_EQ(p.TestStoreCurrencyCode(), "USD");
}

TEST(RemoteSettingProvider, RouletteKeysDefaultToTheShippedConfiguration) {
    auto shipped = std::make_shared<RouletteConfig>();
    // Both numbers differ from the defaults in code (70 for the common weight), so reading them
    // back shows that they came from this object.
    shipped->commonWeight = 55;
    shipped->lastCardDropChanceForRarity = 4;
    FileSettings settings(R"({"RouletteGetRareBallWeightChance": 33})", shipped);
    EXPECT_EQ(settings.provider->RouletteGetCommonBallWeightChance(), 55);
    EXPECT_EQ(settings.provider->RouletteLastCardDropChanceForRarity(), 4);
    EXPECT_EQ(settings.provider->RouletteGetRareBallWeightChance(), 33);
    // The rare weight was sent as 33 and is now absent. It returns to the 20 that the
    // configuration holds, as the test did not change that field.
    settings.Update("{\"Mark\": \"B\"}");
    EXPECT_EQ(settings.provider->RouletteGetRareBallWeightChance(), 20) << "a roulette key not sent goes back to the asset";
}

TEST(RemoteSettingProvider, AKeyThatStopsBeingSentRevertsUnlessItKeeps) {
    FileSettings settings(R"({"MaxContinueOnOneLevel": 3, "FailCountToShowSkipPanel": 5, "Mark": "A",
        "CommonPerfectCoeff": 2.0, "InGameSkipButtonActive": true, "RateUSMaxCount": 9})");
    const RemoteSettingProvider& p = *settings.provider;
    ASSERT_EQ(p.MaxContinueOnOneLevel(), 3);
    // None of the earlier keys is in this update. The two counts checked first go back to their
    // defaults of 1 and 3, while the skip panel count, the mark, the coefficient and the button
    // flag stay as last sent.
    settings.Update(R"({"QuestRenewMaximumCount": 4})");
    EXPECT_EQ(p.QuestRenewMaximumCount(), 4) << "the update was read";
    EXPECT_EQ(p.MaxContinueOnOneLevel(), 1);
    EXPECT_EQ(p.RateUSMaxCount(), 3);
    EXPECT_EQ(p.FailCountToShowSkipPanel(), 5);
    EXPECT_EQ(p.Mark(), "A");
    EXPECT_EQ(p.CommonPerfectCoeff(), 2.0f);
    EXPECT_TRUE(p.InGameSkipButtonActive());
}

TEST(RemoteSettingProvider, WrongKindsAndOutOfRangeValuesTakeTheDefaultAndAreLoggedOnce) {
    // The capture comes before the settings, because the bad values are logged while the provider
    // is being constructed.
    LogCapture log;
    // Three sorts of bad value are mixed here: wrong kinds ("3" for a number, 1 for a flag, 7 for
    // a text), numbers outside a key's range (0, -4, -0.5), and numbers the type cannot hold (NaN,
    // 1e999, and 5000000000 for a 32-bit integer).
    FileSettings settings(R"({"LevelModuleForCinematic": 0, "RandomLevelConfigScoringCoeff": NaN,
        "ContinueCountDownSeconds": 1e999, "MaxContinueOnOneLevel": "3", "IsInterstitialOn": 1,
        "MinimalRingNumberToShowRestartScreen": -4, "CommonBouncingCoeff": -0.5, "Mark": 7,
        "RouletteGetCommonBallWeightChance": 5000000000, "QuestRenewMaximumCount": 2})");
    const RemoteSettingProvider& p = *settings.provider;
    EXPECT_EQ(p.LevelModuleForCinematic(), 1);
    EXPECT_EQ(p.RandomLevelConfigScoringCoeff(), 2.0f);
    EXPECT_EQ(p.ContinueCountDownSeconds(), 8.0f);
    EXPECT_EQ(p.MaxContinueOnOneLevel(), 1);
    EXPECT_TRUE(p.IsInterstitialOn());
    EXPECT_EQ(p.MinimalRingNumberToShowRestartScreen(), 1);
    EXPECT_EQ(p.CommonBouncingCoeff(), 0.3f);
    EXPECT_EQ(p.Mark(), "Mark");
    EXPECT_EQ(p.RouletteGetCommonBallWeightChance(), 70);
    EXPECT_EQ(p.QuestRenewMaximumCount(), 2) << "good values beside bad ones are read";
    for (const char* key : {"LevelModuleForCinematic", "RandomLevelConfigScoringCoeff", "ContinueCountDownSeconds",
                            "MaxContinueOnOneLevel", "IsInterstitialOn", "MinimalRingNumberToShowRestartScreen",
                            "CommonBouncingCoeff", "\"Mark\" is", "RouletteGetCommonBallWeightChance"})
        EXPECT_EQ(log.Count(key), 1u) << key << "\n" << log.Text();

    // Loading again meets the same bad values, so a count still at one shows that the provider
    // remembers what it has reported.
    settings.provider->LoadSettings();
    EXPECT_EQ(log.Count("LevelModuleForCinematic"), 1u) << "the same bad value is not logged again";
}

TEST(RemoteSettingProvider, ABadValueOfAKeepKeyKeepsTheLastGoodOne) {
    FileSettings settings(R"({"FailCountToShowSkipPanel": 6})");
    settings.Update(R"({"FailCountToShowSkipPanel": -1, "Mark": "x"})");
    // The expected 6 is the last good value. The default of 2 would mean that the bad value had
    // been treated like that of an ordinary key.
    EXPECT_EQ(settings.provider->FailCountToShowSkipPanel(), 6);
}

TEST(RemoteSettingProvider, AnEmptyServiceIsAskedToFetchAndTheUpdateMakesItReady) {
    TempDir dir;
    platform::RemoteSettingsOptions options;
    options.source = (dir / "later.json").string();   // not there yet
    platform::JsonRemoteSettings service(options);
    service.Start();
    RemoteSettingProvider provider(service, nullptr);
    EXPECT_FALSE(provider.IsReady());
    // The file appears only after the provider was built and found nothing. The provider itself is
    // not called again before the checks, so it must learn of the fetch from the service.
    testing_support::WriteText(dir / "later.json", R"({"MaxContinueOnOneLevel": 2})");
    service.FetchNow();
    EXPECT_TRUE(provider.IsReady());
    EXPECT_EQ(provider.MaxContinueOnOneLevel(), 2);
}

// The house ads' keys: the usable values apply, the others are logged and leave the platform's
// defaults, which differ headless and windowed.
struct HouseAdsCase {
    const char* name;
    const char* document;
    bool headless;
    platform::HouseAdsSettings expected;
    int warnings;
};

void PrintTo(const HouseAdsCase& c, std::ostream* out) { *out << c.name; }

class HouseAdsKeys : public testing::TestWithParam<HouseAdsCase> {};

TEST_P(HouseAdsKeys, UseTheGoodValuesAndThePlatformsDefaultsForTheRest) {
    LogCapture log;
    FileSettings settings(GetParam().document);
    const platform::HouseAdsSettings read = settings.provider->HouseAds(GetParam().headless);
    EXPECT_FLOAT_EQ(read.fillRate, GetParam().expected.fillRate);
    EXPECT_FLOAT_EQ(read.seconds, GetParam().expected.seconds);
    EXPECT_FLOAT_EQ(read.loadSeconds, GetParam().expected.loadSeconds);
    EXPECT_EQ(static_cast<int>(log.Count("\"HouseAds")), GetParam().warnings) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HouseAdsKeys,
    testing::Values(
        HouseAdsCase{"HeadlessDefaults", "{}", true, {1.0f, 1.0f, 0.0f}, 0},
        HouseAdsCase{"WindowedDefaults", "{}", false, {1.0f, 5.0f, 0.5f}, 0},
        HouseAdsCase{"AllSet", R"({"HouseAdsFillRate": 0.25, "HouseAdsSeconds": 8, "HouseAdsLoadSeconds": 2})", true,
                     {0.25f, 8.0f, 2.0f}, 0},
        HouseAdsCase{"OutOfRange", R"({"HouseAdsFillRate": 1.5, "HouseAdsSeconds": 0, "HouseAdsLoadSeconds": -1})", false,
                     {1.0f, 5.0f, 0.5f}, 3},
        HouseAdsCase{"TooLong", R"({"HouseAdsSeconds": 600, "HouseAdsLoadSeconds": 61})", true, {1.0f, 1.0f, 0.0f}, 2},
        HouseAdsCase{"WrongKind", R"({"HouseAdsFillRate": "all", "HouseAdsSeconds": 3})", true, {1.0f, 3.0f, 0.0f}, 1}));

TEST(RemoteSettingProvider, TheHouseAdsKeysAreReadOncePerDocumentAndAgainWhenNewValuesArrive) {
    LogCapture log;
    FileSettings settings(R"({"HouseAdsFillRate": 7, "HouseAdsSeconds": 2})");
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(settings.provider->HouseAds(true).seconds, 2.0f);
    EXPECT_EQ(log.Count("HouseAdsFillRate"), 1u) << "one line for the bad value, not one per ad";
    settings.Update(R"({"HouseAdsFillRate": 0.5, "HouseAdsSeconds": 4})");
    EXPECT_FLOAT_EQ(settings.provider->HouseAds(true).seconds, 4.0f);
    EXPECT_FLOAT_EQ(settings.provider->HouseAds(true).fillRate, 0.5f);
}

TEST(RemoteSettingProvider, TheShippedRouletteAssetReadsWithinItsRanges) {
    // The resource path has no extension, so it is added here. This reads the real asset, which
    // means an edit that breaks a range fails this test.
    std::ifstream in(std::string(HS_ASSETS_DIR) + "/" + std::string(RouletteConfig::kResourcePath) + ".json");
    const auto json = nlohmann::json::parse(in);
    RouletteConfig config;
    engine::JsonReader reader(json, "RouletteConfig.json");
    ASSERT_TRUE(config.ReadJson(reader)) << reader.Error();
    // The counterpart to the asset: a negative weight must be refused, which shows that ReadJson
    // does check ranges.
    const nlohmann::json bad = {{"commonWeight", -1}};
    engine::JsonReader badReader(bad, "bad.json");
    EXPECT_FALSE(RouletteConfig().ReadJson(badReader));
}

TEST(RemoteSettingProvider, AMissingRouletteAssetFallsBackToTheCodeDefaults) {
    LogCapture log;
    // Null stands for having nowhere to load from. The result must still be a usable
    // configuration, with the asset's path in the log.
    const auto config = LoadDefaultRouletteConfig(nullptr);
    EXPECT_EQ(config->commonWeight, 70);
    EXPECT_EQ(config->secondLastCardNonDropGuarantee, 100);
    EXPECT_TRUE(log.Contains("Roulette/RouletteConfig"));
}

TEST(RemoteSettingProvider, TheProcessInstanceReadsTheInstalledService) {
    FileSettings settings(R"({"RateUSPerioudHours": 6})");
    // The service is installed by raw pointer before the instance is asked for any value, so it
    // has to stay alive while it is installed.
    RemoteSettingProvider::UseService(settings.service.get());
    RemoteSettingProvider& instance = RemoteSettingProvider::Instance();
    EXPECT_EQ(&instance, &RemoteSettingProvider::Instance());
    EXPECT_EQ(instance.RateUSPerioudHours(), 6);
    settings.Update(R"({"RateUSPerioudHours": 7})");
    EXPECT_EQ(instance.RateUSPerioudHours(), 7) << "an update reaches the process instance";
    // The service ends with this test but the instance does not, so the pointer is taken out
    // before settings is destroyed.
    RemoteSettingProvider::UseService(nullptr);
}

} // namespace
