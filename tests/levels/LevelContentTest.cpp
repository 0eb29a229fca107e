// The game's own level content: it loads without problems, covers levels 1 to 50, its authored
// levels build, every hoop can be reached from its ball stand with the game's throws, and every
// city name has a text.

#include <cmath>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/localisation/Localisation.h"
#include "levels/LevelSegment.h"
#include "StreetFixture.h"
#include "support/LogCapture.h"

namespace {

using levels_test::LayoutOf;
using levels_test::Street;

// The throw: impulse (distance x 10 + 3) N s, distance up to 1.2, on a 0.6 kg ball (the
// starter ball; the ring-point tests throw the same), under gravity only.
constexpr float kMass = 0.6f;
constexpr float kMinSpeed = 3.0f / kMass;
constexpr float kMaxSpeed = (1.2f * 10.0f + 3.0f) / kMass;
constexpr float kGravity = 9.81f;

// Some speed in the throw's range sends the ball from `stand` down through `hoop` (descending
// at least 30 degrees, so it drops through the rim rather than skimming it).
bool Reachable(glm::vec3 stand, glm::vec3 hoop) {
    const glm::vec3 delta = hoop - stand;
    const float d = std::hypot(delta.x, delta.z);
    const float h = delta.y;
    for (float v = kMinSpeed; v <= kMaxSpeed; v += 0.05f) {
        const float root = v * v * v * v - kGravity * (kGravity * d * d + 2.0f * h * v * v);
        if (root < 0.0f) continue;
        for (const float sign : {1.0f, -1.0f}) {
            const float angle = std::atan((v * v + sign * std::sqrt(root)) / (kGravity * d));
            const float vx = v * std::cos(angle);
            const float t = d / vx;
            const float vy = v * std::sin(angle) - kGravity * t;
            if (vy < 0.0f && std::atan2(-vy, vx) > glm::radians(30.0f)) return true;
        }
    }
    return false;
}

TEST(LevelContent, LoadsWithoutAProblemAndCoversLevelsOneToFifty) {
    Street street;
    testing_support::LogCapture log;
    ASSERT_TRUE(street.factory->LoadConfiguration());
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
        EXPECT_EQ(line.find("warn"), std::string::npos) << line;
    }
    const LevelsProgression& progression = street.factory->Progression();
    EXPECT_GE(progression.presets.size(), 51u);
    EXPECT_GE(progression.endGameRandomConfig.segmentConfigs.size(), 4u);
    EXPECT_GE(progression.endGameRandomConfig.graphicPresets.size(), 2u);
    EXPECT_TRUE(progression.IsLevelOverridden(1));
}

TEST(LevelContent, TheFactoryTemplateLoadsItsConfigurationWhenItWakes) {
    Street street;
    engine::SceneObject* object = street.scene->Instantiate(street.engine->Templates().Get("Levels/LevelFactory"));
    ASSERT_NE(object, nullptr);
    auto* factory = object->GetComponent<LevelFactory>();
    ASSERT_NE(factory, nullptr);
    EXPECT_TRUE(factory->IsConfigured());
    factory->scoreToFinishFirstLevel = [] { return 3; };
    EXPECT_NE(factory->StartLevelImmediate(12), nullptr);
}

TEST(LevelContent, AuthoredLevelsBuildWithEnoughRingsForTheirGoal) {
    for (const int index : {1, 2}) {
        Street street;
        ASSERT_TRUE(street.factory->LoadConfiguration());
        Level* level = street.factory->StartLevelImmediate(index);
        ASSERT_NE(level, nullptr) << index;
        EXPECT_GE(level->Length(), 6) << index;
        // A perfect goal is worth at least 1: the rings outnumber the goal.
        EXPECT_GE(level->Length(), level->ScoreToComplete()) << index;
        for (int i = 0; i < level->Length(); ++i) EXPECT_NE(level->GetRingByIndex(i), nullptr) << index << " ring " << i;
    }
}

TEST(LevelContent, EverySegmentTemplatesHoopsCanBeReachedFromTheirStands) {
    Street street;
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HS_ASSETS_DIR) + "/Levels/Segments"))
        paths.insert("Levels/Segments/" + entry.path().stem().string());
    ASSERT_GE(paths.size(), 16u);
    for (const std::string& path : paths) {
        engine::SceneObject* object = street.scene->Instantiate(street.engine->Templates().Get(path));
        ASSERT_NE(object, nullptr) << path;
        auto* segment = object->GetComponent<LevelSegment>();
        ASSERT_NE(segment, nullptr) << path;
        for (RingPoint* ring : {segment->FirstRingPoint(), segment->SecondRingPoint()}) {
            ASSERT_NE(ring, nullptr) << path;
            ASSERT_NE(ring->BallStand(), nullptr) << path;
            const glm::vec3 stand = ring->BallStand()->GetTransform().Position();
            const glm::vec3 hoop = ring->GetRing()->Object().GetTransform().Position();
            EXPECT_TRUE(Reachable(stand, hoop)) << path << " " << ring->Object().Name();
        }
        street.engine->DestroyImmediate(*object);
    }
}

TEST(LevelContent, EveryCityNameHasATextInEveryLanguage) {
    Street street;
    engine::Localisation localisation;
    ASSERT_GE(localisation.LoadTables(std::string(HS_ASSETS_DIR) + "/localisation"), 2);
    std::set<std::string> keys;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HS_ASSETS_DIR) + "/Levels/Cities")) {
        auto city = street.engine->Resources().Load<CityPreset>("Levels/Cities/" + entry.path().stem().string());
        ASSERT_NE(city, nullptr) << entry.path();
        keys.insert(city->availableCityName.begin(), city->availableCityName.end());
    }
    for (const auto& table : std::filesystem::directory_iterator(std::string(HS_ASSETS_DIR) + "/localisation")) {
        const nlohmann::json json = nlohmann::json::parse(levels_test::ReadGameAsset("localisation/" + table.path().filename().string()));
        for (const std::string& key : keys) EXPECT_TRUE(json["terms"].contains(key)) << table.path() << " " << key;
    }
}

}  // namespace
