// The content, whole and broken: every shipped asset loads as the game loads it and every scene
// opens without a problem logged (so each check of content that logs a warning or an error joins
// this test); a broken entry is refused on its own, and content the game cannot run without
// stops the program with one line.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "collection/BallsCollectionConfig.h"
#include "core/GameContent.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "engine/localisation/Localisation.h"
#include "gameplay/RingDestructiblesPresset.h"
#include "levels/CityPreset.h"
#include "levels/LevelGenerationParams.h"
#include "levels/LevelMutatorsConfig.h"
#include "levels/LevelsProgression.h"
#include "levels/VisualConfig.h"
#include "platform/JsonRemoteSettings.h"
#include "engine/audio/SoundRecipe.h"
#include "services/ZavoAnalytics.h"
#include "settings/GDPRConfig.h"
#include "settings/RouletteConfig.h"
#include "support/BrokenAssets.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"
#include "ui/UIController.h"

namespace {

using testing_support::GameAssets;
using testing_support::HeadlessGame;
using testing_support::LogCapture;
using testing_support::TempDir;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// How the game reads an asset that is not a template: by the start of its resource path.
using Loader = std::function<bool(engine::Engine&, const std::string& path)>;
struct AssetKind {
    std::string_view pathStart;
    Loader load;
};

template <class T>
Loader Typed() {
    return [](engine::Engine& engine, const std::string& path) { return engine.Resources().Load<T>(path) != nullptr; };
}

const std::vector<AssetKind>& ConfigurationAssets() {
    static const std::vector<AssetKind> kinds = {
        {"Audio/Music", Typed<engine::audio::MusicRecipe>()},
        {"Audio/Sounds", Typed<engine::audio::SoundBankRecipe>()},
        {"Balls/BallsCollectionConfig", Typed<BallsCollectionConfig>()},
        {"Destructibles/RingDestructiblesPresset", Typed<RingDestructiblesPresset>()},
        {"Levels/Cities/", Typed<CityPreset>()},
        {"Levels/Generation/", Typed<LevelGenerationParams>()},
        {"Levels/VisualConfig", Typed<VisualConfig>()},
        {"Levels/LevelsProgression",
         [](engine::Engine& engine, const std::string& path) {
             const auto progression = engine.Resources().Load<LevelsProgression>(path);
             return progression && progression->Validate(engine.Resources(), engine.Templates()).empty();
         }},
        {"Levels/MutatorsConfig",
         [](engine::Engine& engine, const std::string& path) {
             const auto mutators = engine.Resources().Load<LevelMutatorsConfig>(path);
             return mutators && mutators->CheckDrawsEnd().empty();
         }},
        {"Roulette/RouletteConfig", Typed<RouletteConfig>()},
        {"Settings/GDPRConfig", Typed<GDPRConfig>()},
        {"Settings/Analytics",
         [](engine::Engine&, const std::string& path) {
             ZavoAnalytics::ReadSettings(GameAssets() / (path + ".json"));
             return true;   // a bad file is a warning, which the test catches
         }},
        {"Settings/RemoteSettings",
         [](engine::Engine&, const std::string& path) {
             platform::RemoteSettingsOptions options;
             options.ReadFile(GameAssets() / (path + ".json"));
             return true;   // a bad file is a warning, which the test catches
         }},
        {"localisation/",
         [](engine::Engine&, const std::string& path) {
             engine::Localisation tables;
             return tables.LoadTable(std::filesystem::path(path).filename().string(),
                                     testing_support::ReadText(GameAssets() / (path + ".json")));
         }},
    };
    return kinds;
}

// Every JSON file of the assets folder, as a resource path ("UI/Panels/WinPanel").
std::vector<std::string> ShippedAssets() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GameAssets())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        paths.push_back(std::filesystem::relative(entry.path(), GameAssets()).replace_extension().generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(ShippedContent, EveryAssetLoadsAsTheGameLoadsItWithoutAProblem) {
    LogCapture log;
    HeadlessGame game({.ui = false});
    engine::Engine& engine = game.Engine();
    EXPECT_EQ(MissingGameContent(engine), "");
    const std::vector<std::string> assets = ShippedAssets();
    ASSERT_GT(assets.size(), 50u);
    for (const std::string& path : assets) {
        const AssetKind* kind = nullptr;
        for (const AssetKind& known : ConfigurationAssets())
            if (path.starts_with(known.pathStart)) kind = &known;
        // Anything else is a template of objects.
        const bool loads = kind ? kind->load(engine, path) : engine.Templates().Get(path) != nullptr;
        EXPECT_TRUE(loads) << path;
    }
    EXPECT_EQ(log.Problems(), std::vector<std::string>{}) << Joined(log.Problems());
}

TEST(ShippedContent, EverySceneOpensAndRunsWithoutAProblem) {
    std::vector<std::string> names;
    {
        HeadlessGame scratch({.ui = false});
        names = scratch.Engine().Scenes().Registry().Names();
    }
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TempDir data;
        LogCapture log;
        HeadlessGame game({.dataDir = data.Path()});
        ASSERT_NE(game.Open(name), nullptr);
        game.Frames(30);
        EXPECT_EQ(log.Problems(), std::vector<std::string>{}) << Joined(log.Problems());
    }
}

// ---- Broken content, in a copy of the assets --------------------------------------------------

// The game's assets with one edit.
testing_support::BrokenAssets Broken(const std::string& file, const std::string& from, const std::string& to) {
    return testing_support::BrokenAssets(GameAssets(), file, from, to);
}

TEST(BrokenContent, ABrokenPanelIsLeftOutAndTheGameStartsWithTheOthers) {
    const auto assets = Broken("UI/Panels/WinPanel.json", "{", "{,");
    LogCapture log;
    HeadlessGame game({.assets = assets.Path()});
    EXPECT_EQ(MissingGameContent(game.Engine()), "");
    game.Open("Boot");
    game.Frames(60);
    ASSERT_NE(game.Panels(), nullptr);
    EXPECT_EQ(game.Panels()->GetPanel("WinPanel"), nullptr);
    EXPECT_NE(game.Panels()->GetPanel("LosePanel"), nullptr);
    EXPECT_EQ(game.TopPanel(), "GDPRPanel") << "a new player is asked for consent as always";
    ASSERT_NE(game.Match(), nullptr);
    EXPECT_NE(game.Match()->GetLevel(), nullptr);
    EXPECT_EQ(log.Count("\"children[5]\" is left out: its template \"UI/Panels/WinPanel\" could not be loaded"), 1u)
        << log.Text();
}

TEST(BrokenContent, ABallOfAnUnknownRarityIsLeftOutAndTheOthersStayInTheCatalogue) {
    const auto assets = Broken("Balls/BallsCollectionConfig.json", "\"Rare\"", "\"Legendary\"");
    LogCapture log;
    HeadlessGame game({.assets = assets.Path()});
    EXPECT_EQ(MissingGameContent(game.Engine()), "");
    const auto catalogue = game.Engine().Resources().Load<BallsCollectionConfig>(BallsCollectionConfig::kResourcePath);
    ASSERT_NE(catalogue, nullptr);
    const auto shipped = HeadlessGame({.ui = false}).Engine().Resources().Load<BallsCollectionConfig>(
        BallsCollectionConfig::kResourcePath);
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(catalogue->AllBalls().size() + 1, shipped->AllBalls().size());
    EXPECT_EQ(log.Count("\"Legendary\" is not a known name; it is left out"), 1u) << log.Text();
}

struct Unplayable {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* missing;   // the start of MissingGameContent's sentence
};
void PrintTo(const Unplayable& c, std::ostream* out) { *out << c.name; }

class UnplayableContent : public testing::TestWithParam<Unplayable> {};

TEST_P(UnplayableContent, IsNamedInOneSentence) {
    const Unplayable& c = GetParam();
    const auto assets = Broken(c.file, c.from, c.to);
    LogCapture log;
    HeadlessGame game({.assets = assets.Path(), .ui = false});
    const std::string missing = MissingGameContent(game.Engine());
    EXPECT_TRUE(missing.starts_with(c.missing)) << missing;
    EXPECT_LE(log.Problems().size(), 3u) << "the fault, not a flood: " << Joined(log.Problems());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnplayableContent,
    // The program's own verdicts on a broken game scene and ring point: tests/app/BrokenContentTest.
    testing::Values(Unplayable{"ACatalogueWhoseStarterBallIsBroken", "Balls/BallsCollectionConfig.json",
                               "\"ballType\": \"Ball01_Starter\"", "\"ballType\": \"Ball00_Nothing\"",
                               "the ball catalogue"},
                    Unplayable{"AProgressionWithoutEndGameCities", "Levels/LevelsProgression.json",
                               "\"segmentConfigs\": [", "\"segmentConfigs\": [], \"unused\": [",
                               "the level progression (Levels/LevelsProgression) builds no level"}),
    [](const testing::TestParamInfo<Unplayable>& info) { return std::string(info.param.name); });

}  // namespace
