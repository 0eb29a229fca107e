// The game's own level content: it loads without problems, covers levels 1 to 50, its authored
// levels build, every hoop can be reached from its ball stand with the game's throws, every
// station has houses to colour that stand clear of each other, the roads of a street meet end
// to end, and every city name has a text.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/localisation/Localisation.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/HouseColorize.h"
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

// Where a mesh stands in the world: the box around its eight corners.
struct Box {
    glm::vec3 min{0.0f}, max{0.0f};
    // More than `slack` metres of overlap on every axis.
    bool Overlaps(const Box& other, float slack) const {
        for (int i = 0; i < 3; ++i)
            if (std::min(max[i], other.max[i]) - std::max(min[i], other.min[i]) <= slack) return false;
        return true;
    }
};

Box WorldBox(const engine::MeshRenderer& mesh) {
    const engine::MeshData data = engine::BuildMesh(mesh.shape);
    Box box{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{corner & 1 ? data.boundsMax.x : data.boundsMin.x, corner & 2 ? data.boundsMax.y : data.boundsMin.y,
                              corner & 4 ? data.boundsMax.z : data.boundsMin.z};
        const glm::vec3 world = mesh.GetTransform().TransformPoint(local);
        box.min = glm::min(box.min, world);
        box.max = glm::max(box.max, world);
    }
    return box;
}

void CollectHouses(engine::SceneObject& at, std::vector<HouseColorize*>& out) {
    for (HouseColorize* house : at.GetComponents<HouseColorize>()) out.push_back(house);
    for (std::size_t i = 0; i < at.ChildCount(); ++i) CollectHouses(at.Child(i), out);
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

// Every segment template of the game, by resource path.
std::set<std::string> SegmentTemplates() {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HS_ASSETS_DIR) + "/Levels/Segments"))
        paths.insert("Levels/Segments/" + entry.path().stem().string());
    return paths;
}

// A segment made from its template in the street; null when the template or its LevelSegment
// is missing.
LevelSegment* MakeSegment(Street& street, const std::string& path) {
    engine::SceneObject* object = street.scene->Instantiate(street.engine->Templates().Get(path));
    return object ? object->GetComponent<LevelSegment>() : nullptr;
}

TEST(LevelContent, EverySegmentTemplatesHoopsCanBeReachedFromTheirStands) {
    Street street;
    const std::set<std::string> paths = SegmentTemplates();
    ASSERT_GE(paths.size(), 16u);
    for (const std::string& path : paths) {
        LevelSegment* segment = MakeSegment(street, path);
        ASSERT_NE(segment, nullptr) << path;
        for (RingPoint* ring : {segment->FirstRingPoint(), segment->SecondRingPoint()}) {
            ASSERT_NE(ring, nullptr) << path;
            ASSERT_NE(ring->BallStand(), nullptr) << path;
            const glm::vec3 stand = ring->BallStand()->GetTransform().Position();
            const glm::vec3 hoop = ring->GetRing()->Object().GetTransform().Position();
            EXPECT_TRUE(Reachable(stand, hoop)) << path << " " << ring->Object().Name();
        }
        street.engine->DestroyImmediate(segment->Object());
    }
}

// A segment with houses of its own colours those, and puts its stations' own townhouses away:
// they would stand inside the street's houses.
TEST(LevelContent, EveryStationHasHousesToColourAndNoHouseStandsInsideAnother) {
    Street street;
    for (const std::string& path : SegmentTemplates()) {
        LevelSegment* segment = MakeSegment(street, path);
        ASSERT_NE(segment, nullptr) << path;
        for (RingPoint* ring : {segment->FirstRingPoint(), segment->SecondRingPoint()}) {
            ASSERT_NE(ring, nullptr) << path;
            EXPECT_FALSE(ring->Houses().empty()) << path << " " << ring->Object().Name();
            for (const auto& house : ring->Houses())
                EXPECT_TRUE(house && house->Object().ActiveInHierarchy()) << path << " " << ring->Object().Name();
        }
        std::vector<HouseColorize*> houses;
        CollectHouses(segment->Object(), houses);
        std::vector<Box> walls;
        for (HouseColorize* house : houses) {
            if (!house->Object().ActiveInHierarchy()) continue;
            for (const auto& wall : house->Walls())
                if (const engine::MeshRenderer* mesh = wall.Get()) walls.push_back(WorldBox(*mesh));
        }
        for (std::size_t i = 0; i < walls.size(); ++i)
            for (std::size_t j = i + 1; j < walls.size(); ++j)
                EXPECT_FALSE(walls[i].Overlaps(walls[j], 0.01f)) << path << ": houses " << i << " and " << j;
        street.engine->DestroyImmediate(segment->Object());
    }
}

// Overlapping roads fight over their pixels; a road that ends short leaves a hole.
TEST(LevelContent, TheRoadsOfAStreetMeetEndToEndAtOneHeight) {
    for (const int index : {1, 2, 3, 5, 8, 12, 23, 40}) {
        Street street;
        ASSERT_TRUE(street.factory->LoadConfiguration());
        Level* level = street.factory->StartLevelImmediate(index);
        ASSERT_NE(level, nullptr) << index;
        std::vector<Box> roads;
        for (const auto& segment : level->Segments()) {
            engine::SceneObject* road = segment ? segment->Object().FindInDescendants("Road") : nullptr;
            const engine::MeshRenderer* mesh = road ? road->GetComponent<engine::MeshRenderer>() : nullptr;
            ASSERT_NE(mesh, nullptr) << "level " << index;
            roads.push_back(WorldBox(*mesh));
        }
        ASSERT_GE(roads.size(), 3u) << index;
        for (std::size_t i = 0; i + 1 < roads.size(); ++i) {
            // The street runs along -z: one road's far end is the next one's near end.
            EXPECT_NEAR(roads[i].min.z, roads[i + 1].max.z, 1e-3f) << "level " << index << " after segment " << i;
            EXPECT_NEAR(roads[i].max.y, roads[i + 1].max.y, 1e-3f) << "level " << index << " after segment " << i;
        }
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
