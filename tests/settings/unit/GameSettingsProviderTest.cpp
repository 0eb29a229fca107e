/*
 * Checks the rules that turn remote values and the player's profile into answers for the game, and
 * the rule for asking consent. The provider under test reads two sources: Match, whose profile and
 * level a test changes directly, and Remote, which loads a JSON document through the file-reading
 * service. Changes made to Match after the provider is built show in its next answer. The consent
 * tests call a free function instead, with a profile, a currency list and a store whose currency
 * the test sets.
 */
#include "platform/JsonRemoteSettings.h"
#include "services/Store.h"
#include "settings/GDPRConfig.h"
#include "settings/GameSettingsProvider.h"
#include "settings/RemoteSettingProvider.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Hands the provider a reference to player, so edits go both ways: the provider sees a test's
// changes, and a test can check the provider's writes. An empty level means there is no current
// level.
struct Match final : IMatchSettingsSource {
    profile::Profile player;
    std::optional<int> level;
    profile::Profile& PlayerProfile() override { return player; }
    std::optional<int> CurrentLevelIndex() const override { return level; }
};

// Remote values from a document written for the test.
struct Remote {
    explicit Remote(const std::string& document = "{}") {
        // Written and closed in one statement, because Start below reads the file and needs the
        // whole document.
        std::ofstream(dir / "remote.json") << document;
        platform::RemoteSettingsOptions options;
        options.source = (dir / "remote.json").string();
        service = std::make_unique<platform::JsonRemoteSettings>(options);
        service->Start();
        provider = std::make_unique<RemoteSettingProvider>(*service, nullptr);
    }
    // The order matters: members are destroyed in reverse, so the provider goes before the service
    // it was given, and the directory goes last.
    testing_support::TempDir dir;
    std::unique_ptr<platform::JsonRemoteSettings> service;
    std::unique_ptr<RemoteSettingProvider> provider;
};

TEST(GameSettingsProvider, TheBannerNeedsALevelAboveTheRemoteMinimumAndNoNoAds) {
    Remote defaults;
    Match match;
    GameSettingsProvider settings(match, defaults.provider.get());
    EXPECT_FALSE(settings.CanShowBanner()) << "no current level";
    // The remote document sets no minimum here, and even level 999999 gets no banner, so the
    // default keeps banners off up to there.
    for (int level : {0, 5, 999999}) {
        match.level = level;
        EXPECT_FALSE(settings.CanShowBanner()) << level;
    }
    Remote low(R"({"MinimalLevelForBannerShow": 4})");
    GameSettingsProvider lowered(match, low.provider.get());
    match.level = 4;
    EXPECT_FALSE(lowered.CanShowBanner()) << "strictly above";
    match.level = 5;
    EXPECT_TRUE(lowered.CanShowBanner());
    profile::EditSpecialItems(match.player.inventory).push_back(profile::SpecialItem::NoAds);
    EXPECT_FALSE(lowered.CanShowBanner());
}

TEST(GameSettingsProvider, InterstitialsSwitchedOffCountAsNoAdsOwned) {
    Match match;
    Remote on;
    EXPECT_FALSE(GameSettingsProvider(match, on.provider.get()).IsNoADSPurchased());
    // The inventory holds no NoAds yet, so the true answer below rests on the remote switch.
    Remote off(R"({"IsInterstitialOn": false})");
    EXPECT_TRUE(GameSettingsProvider(match, off.provider.get()).IsNoADSPurchased());
    profile::EditSpecialItems(match.player.inventory).push_back(profile::SpecialItem::NoAds);
    EXPECT_TRUE(GameSettingsProvider(match, on.provider.get()).IsNoADSPurchased());
}

TEST(GameSettingsProvider, TheSkipButtonWaitsForLevelThreeWhateverTheRemoteSays) {
    Remote remote(R"({"InGameSkipButtonActive": true})");
    Match match;
    GameSettingsProvider settings(match, remote.provider.get());
    // The remote flag is true throughout, so the false answers for 0 to 2 come from the level; at
    // 3 the same flag lets the button show.
    for (int level : {0, 1, 2}) {
        match.level = level;
        EXPECT_FALSE(settings.IsInGameSkipButtonActive()) << level;
        EXPECT_FALSE(settings.IsTutorialFinished()) << level;
    }
    match.level = 3;
    EXPECT_TRUE(settings.IsInGameSkipButtonActive());
    EXPECT_TRUE(settings.IsTutorialFinished());
}

TEST(GameSettingsProvider, RingSpeedsFollowTheMoveType) {
    // Three different factors, so a mix-up between move types would show. 1.5, 0.5 and 2 are exact
    // in binary, which lets EXPECT_EQ compare floats.
    Remote remote(R"({"RingVerticalSpeedMultiplicator": 1.5, "RingHorizontalSpeedMultiplicator": 0.5, "RingSwingSpeedMultiplicator": 2})");
    Match match;
    GameSettingsProvider settings(match, remote.provider.get());
    EXPECT_EQ(settings.GameRingsSpeedMultiplicator(MoveType::None), 1.0f);
    EXPECT_EQ(settings.GameRingsSpeedMultiplicator(MoveType::Vertical), 1.5f);
    EXPECT_EQ(settings.GameRingsSpeedMultiplicator(MoveType::Horizontal), 0.5f);
    EXPECT_EQ(settings.GameRingsSpeedMultiplicator(MoveType::Swing), 2.0f);
    EXPECT_EQ(settings.GameRingsSpeedMultiplicator(static_cast<MoveType>(9)), 1.0f);
}

TEST(GameSettingsProvider, ProfileQuestionsAreAnsweredFromTheProfile) {
    Remote remote;
    Match match;
    GameSettingsProvider settings(match, remote.provider.get());
    match.player.system.__set_tutorialIsFinished(true);
    match.player.__set_currentLevel(2);
    EXPECT_FALSE(settings.CanShowDailyBonusButtonOnPlayPanel());
    // The tutorial flag and level 2 are already set, so this flag is what turns the button on.
    match.player.system.__set_isSecondLevelFirstTimeStarted(true);
    EXPECT_TRUE(settings.CanShowDailyBonusButtonOnPlayPanel());
    EXPECT_FALSE(settings.CanShowSignOffer());
    match.player.__set_currentLevel(4);
    EXPECT_TRUE(settings.CanShowSignOffer());
    match.player.system.__set_isLeaderBoardSignInOfferShowed(true);
    EXPECT_FALSE(settings.CanShowSignOffer());
    EXPECT_EQ(settings.GetScore(LeaderBoard::Main), 4);
    EXPECT_FALSE(settings.IsAutoSignIn());
    settings.ActivateAutoSignIn();
    EXPECT_TRUE(settings.IsAutoSignIn());
    // In Thrift-generated structs the flag for system sits in the player, apart from the flags
    // inside system that the edits above set. An optional field is written out when its flag is
    // set.
    EXPECT_TRUE(match.player.__isset.system) << "the change is saved";
}

struct Store final : IStore {
    std::optional<std::string> currency;
    std::optional<ProductPrice> GetPrice(std::string_view) override { return std::nullopt; }
    std::optional<std::string> LocalCurrencyCode() override { return currency; }
    void Purchase(std::string_view, std::function<void(bool)> onDone) override { onDone(false); }
};

TEST(ConsentRule, ConsentIsAskedUntilAcceptedWhereTheCurrencyRequiresIt) {
    GDPRConfig config;
    config.gdprCurrencyCodes = {"EUR", "GBP"};
    struct Case {
        bool accepted;
        std::optional<std::string> currency;
        bool development;
        bool needed;
    };
    const Case cases[] = {
        {true, "EUR", false, false},
        {false, std::nullopt, false, true},   // prices not known yet
        {false, "", false, true},
        {false, "EUR", false, true},
        {false, "USD", false, false},
        {false, "USD", true, true},           // development runs ask whenever not accepted
        {true, std::nullopt, true, false},
    };
    // Accepted consent settles it with false, even in development. If not accepted, an unknown
    // currency or a listed one such as EUR asks, while USD, which is not in the list, asks in
    // development alone.
    for (const Case& c : cases) {
        profile::SystemData system;
        system.__set_acceptedGDPR(c.accepted);
        Store store;
        store.currency = c.currency;
        EXPECT_EQ(NeedToShowGDPR(system, &config, store, c.development), c.needed)
            << c.accepted << " " << c.currency.value_or("(none)") << " " << c.development;
    }
}

TEST(ConsentRule, TheShippedConfigurationListsEuropeanCurrencies) {
    std::ifstream in(std::string(HS_ASSETS_DIR) + "/" + std::string(GDPRConfig::kResourcePath) + ".json");
    const auto json = nlohmann::json::parse(in);
    GDPRConfig config;
    engine::JsonReader reader(json, "GDPRConfig.json");
    // Stops here if the file cannot be read into config, since the answers below would then say
    // nothing about the shipped list.
    ASSERT_TRUE(config.ReadJson(reader)) << reader.Error();
    profile::SystemData system;
    Store store;
    store.currency = "EUR";
    EXPECT_TRUE(NeedToShowGDPR(system, &config, store));
    store.currency = "JPY";
    // Consent has not been accepted, so false for JPY also shows that the omitted last argument
    // means no development run.
    EXPECT_FALSE(NeedToShowGDPR(system, &config, store));
}

TEST(ConsentRule, TheCountryLineNamesTheRegionAndDecidesNothing) {
    EXPECT_EQ(RegionOfLocale("de_DE.UTF-8"), "DEU");
    EXPECT_EQ(RegionOfLocale("en_GB"), "GBR");
    EXPECT_EQ(RegionOfLocale("C"), "");
    testing_support::LogCapture log;
    EXPECT_FALSE(GDPRConfig().IsGDPRCountry());
    EXPECT_TRUE(log.Contains("[GDPRConfig] country is: ")) << log.Text();
}

} // namespace
