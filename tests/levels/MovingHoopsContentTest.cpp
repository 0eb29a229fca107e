// The game's moving-hoop content: how often streets roll moving, swinging and fading hoops by
// level, that a moving hoop stays reachable over its whole track, that the ring point's parts
// for each motion are there, that a hiding hoop leaves none of its board showing, and that the
// glass walls grade as the board.

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/NetRenderer.h"
#include "gameplay/RingBoard.h"
#include "gameplay/RingTransparent.h"
#include "levels/LevelMutatorsConfig.h"
#include "levels/MutatorsRoller.h"
#include "StreetFixture.h"

namespace {

using levels_test::Street;

// Four segments: about what a player with a few upgraded cards plays through to win a level of
// the second and third cities, and fewer than the goals the starter ball needs there.
constexpr int kRingsPlayed = 8;
constexpr int kFirstBusyLevel = 10;
constexpr int kLastCheckedLevel = 40;

std::shared_ptr<const LevelMutatorsConfig> GameMutators(Street& street) {
    return street.engine->Resources().Load<LevelMutatorsConfig>("Levels/MutatorsConfig");
}

// Every component of type T on `object` and below, active or not.
template <class T>
void CollectBelow(const engine::SceneObject& object, std::vector<T*>& out) {
    for (T* found : object.GetComponents<T>()) out.push_back(found);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectBelow(object.Child(i), out);
}

bool Mutated(const RingPointMutatorParams& ring) { return ring.moveType != MoveType::None || ring.isHiding; }

struct LevelRolls {
    int levelsWithMotion = 0;
    int rings = 0, walls = 0, destructibles = 0;
};

// The rings of each level as its street streams them: the level's own roller, set to the level
// at its start, two rolls per segment in ring order.
LevelRolls RollLevels(const std::shared_ptr<const LevelMutatorsConfig>& config, int first, int last) {
    LevelRolls rolls;
    for (int level = first; level <= last; ++level) {
        MutatorsRoller roller(config);
        roller.SetLevel(level);
        bool motion = false;
        for (int ring = 0; ring < kRingsPlayed; ++ring) {
            const RingPointMutatorParams params = roller.RollParams();
            motion = motion || Mutated(params);
            ++rolls.rings;
            rolls.walls += params.activeWalls ? 1 : 0;
            rolls.destructibles += params.bonus == BonusType::Destructible ? 1 : 0;
        }
        rolls.levelsWithMotion += motion ? 1 : 0;
    }
    return rolls;
}

TEST(MovingHoopsContent, MostLevelsFromTheTenthOnPlayAHoopThatMovesSwingsOrFades) {
    Street street;
    const auto config = GameMutators(street);
    ASSERT_NE(config, nullptr);
    const LevelRolls rolls = RollLevels(config, kFirstBusyLevel, kLastCheckedLevel);
    const int levels = kLastCheckedLevel - kFirstBusyLevel + 1;
    EXPECT_GE(rolls.levelsWithMotion * 10, levels * 7) << rolls.levelsWithMotion << " of " << levels << " levels";
    // Walls and targets season a street; most hoops stay open and plain.
    EXPECT_LE(rolls.walls * 100, rolls.rings * 15) << rolls.walls << " walls on " << rolls.rings << " rings";
    EXPECT_LE(rolls.destructibles * 100, rolls.rings * 25) << rolls.destructibles << " targets on " << rolls.rings << " rings";
    EXPECT_GT(rolls.walls, 0);
    EXPECT_GT(rolls.destructibles, 0);
}

TEST(MovingHoopsContent, LevelsBeforeTheFirstUnlockPlayOnlyStillOpenHoops) {
    Street street;
    const auto config = GameMutators(street);
    ASSERT_NE(config, nullptr);
    int firstUnlock = kFirstBusyLevel;
    for (const MutatorChance& chance : config->mutators) firstUnlock = std::min(firstUnlock, chance.unlockLevel);
    ASSERT_GE(firstUnlock, 3) << "the first streamed level already moves its hoops";
    for (int level = 1; level < firstUnlock; ++level) {
        MutatorsRoller roller(config);
        roller.SetLevel(level);
        for (int ring = 0; ring < 4 * kRingsPlayed; ++ring) {
            const RingPointMutatorParams params = roller.RollParams();
            EXPECT_FALSE(Mutated(params) || params.activeWalls) << "level " << level << " ring " << ring;
        }
    }
}

// --- The ring point template --------------------------------------------------------------------

nlohmann::json MutatorFields() {
    const nlohmann::json ringPoint = nlohmann::json::parse(levels_test::ReadGameAsset("Rings/RingPoint.json"));
    for (const nlohmann::json& component : ringPoint["components"])
        if (component["type"] == "RingPointMutator") return component;
    return {};
}

// The throw of the game's shots: a speed in range sends the ball from `stand` down through `hoop`,
// descending at least 30 degrees (impulse (distance x 10 + 3) N s, distance up to 1.2, 0.6 kg).
bool ThrowDropsInto(glm::vec3 stand, glm::vec3 hoop) {
    constexpr float kMinSpeed = 3.0f / 0.6f, kMaxSpeed = 15.0f / 0.6f, g = 9.81f;
    const glm::vec3 delta = hoop - stand;
    const float d = std::hypot(delta.x, delta.z);
    for (float v = kMinSpeed; v <= kMaxSpeed; v += 0.05f) {
        const float root = v * v * v * v - g * (g * d * d + 2.0f * delta.y * v * v);
        if (root < 0.0f) continue;
        for (const float sign : {1.0f, -1.0f}) {
            const float angle = std::atan((v * v + sign * std::sqrt(root)) / (g * d));
            const float vx = v * std::cos(angle);
            const float vy = v * std::sin(angle) - g * d / vx;
            if (vy < 0.0f && std::atan2(-vy, vx) > glm::radians(30.0f)) return true;
        }
    }
    return false;
}

// Where the up-and-down, the sideways and the swinging motion put the board, off its rest, at the
// motion curve's value `c`: the law of the mutator, worked out here on its own.
std::array<glm::vec3, 3> TrackOffsets(const RingMoveMutatorPreset& preset, float distance, float c) {
    const float r = preset.boardSwingRadius;
    const float theta = glm::radians(c * preset.boardSwingAngle);
    return {glm::vec3(0.0f, c * distance, 0.0f), glm::vec3(c * distance, 0.0f, 0.0f),
            glm::vec3(-r * r * std::sin(theta), 1.6f * r - r * r * std::cos(theta), 0.0f)};
}

TEST(MovingHoopsContent, AMovingHoopCanBeReachedFromItsStandAllAlongItsTrack) {
    Street street;
    ASSERT_TRUE(street.factory->LoadConfiguration());
    const RingMoveMutatorPreset& preset = street.factory->BoardMovePreset();
    const nlohmann::json fields = MutatorFields();
    ASSERT_TRUE(fields.contains("movingDistance"));
    const float distance = fields["movingDistance"].get<float>();
    engine::SceneObject* station = street.scene->Instantiate(street.engine->Templates().Get("Rings/RingPoint"));
    ASSERT_NE(station, nullptr);
    RingPoint& ringPoint = *station->GetComponent<RingPoint>();
    const glm::vec3 stand = ringPoint.BallStand()->GetTransform().Position();
    const glm::vec3 rest = ringPoint.GetRing()->Object().GetTransform().Position();

    // The swing keeps the board at rest only when its radius is 1.6.
    EXPECT_FLOAT_EQ(preset.boardSwingRadius, 1.6f);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        const float c = preset.boardMovingCurve.Evaluate(static_cast<float>(i) / 100.0f);
        lowest = std::min(lowest, c);
        highest = std::max(highest, c);
        for (const glm::vec3& offset : TrackOffsets(preset, distance, c))
            EXPECT_TRUE(ThrowDropsInto(stand, rest + offset)) << "phase " << i << "%";
    }
    // A there-and-back motion that clearly travels: a metre and a half or more end to end.
    EXPECT_GE((highest - lowest) * distance, 1.5f);
    EXPECT_NEAR(preset.boardMovingCurve.Evaluate(0.0f), preset.boardMovingCurve.Evaluate(0.9999f), 0.01f);
}

// How far `point` is from the nearest box drawn under `track` (0 inside one), metres; only the
// boxes whose name starts with `prefix` when one is given.
float DistanceToTrack(const engine::SceneObject& track, glm::vec3 point, std::string_view prefix = {}) {
    std::vector<engine::MeshRenderer*> meshes;
    CollectBelow(track, meshes);
    float nearest = 1e9f;
    for (const engine::MeshRenderer* mesh : meshes) {
        if (mesh->shape.Kind() != engine::ShapeKind::Box || !mesh->Object().Name().starts_with(prefix)) continue;
        const glm::vec3 local = mesh->Object().GetTransform().InverseTransformPoint(point);
        const glm::vec3 outside = glm::max(glm::abs(local) - 0.5f * glm::vec3(mesh->shape.Params()), glm::vec3(0.0f));
        nearest = std::min(nearest, glm::length(outside));
    }
    return nearest;
}

// The board's carriage (the block its arm ends in behind it) runs on the track of its motion
// wherever the motion takes it, so the track shows the way the hoop will go.
TEST(MovingHoopsContent, AMovingBoardsCarriageRunsOnItsTrackAllTheWay) {
    Street street;
    ASSERT_TRUE(street.factory->LoadConfiguration());
    const RingMoveMutatorPreset& preset = street.factory->BoardMovePreset();
    const nlohmann::json fields = MutatorFields();
    const float distance = fields["movingDistance"].get<float>();
    engine::SceneObject* station = street.scene->Instantiate(street.engine->Templates().Get("Rings/RingPoint"));
    ASSERT_NE(station, nullptr);
    const engine::SceneObject* carriage = station->Find("Board/Carriage");
    ASSERT_NE(carriage, nullptr);
    const glm::vec3 rest = carriage->GetTransform().Position();
    const engine::SceneObject* vertical = station->Find(fields["ringPoleVertical"].get<std::string>());
    const engine::SceneObject* horizontal = station->Find(fields["ringPoleHorizontal"].get<std::string>());
    const engine::SceneObject* swing = station->Find(fields["ringPoleSwing"][0].get<std::string>());
    ASSERT_TRUE(vertical && horizontal && swing);
    for (int i = 0; i < 100; ++i) {
        const float c = preset.boardMovingCurve.Evaluate(static_cast<float>(i) / 100.0f);
        const std::array<glm::vec3, 3> offsets = TrackOffsets(preset, distance, c);
        const std::pair<const engine::SceneObject*, glm::vec3> runs[] = {
            {vertical, offsets[0]}, {horizontal, offsets[1]}, {swing, offsets[2]}};
        for (const auto& [track, offset] : runs) {
            // Between the rails (the carriage is 0.24 m across) and clear of the end stops.
            EXPECT_LE(DistanceToTrack(*track, rest + offset), 0.15f) << track->Name() << " phase " << i << "%";
            EXPECT_GE(DistanceToTrack(*track, rest + offset, "Stop"), 0.12f) << track->Name() << " phase " << i << "%";
        }
    }
}

TEST(MovingHoopsContent, TheRingPointHasEveryPartItsMutatorNamesAndShowsNoneOfThemAtFirst) {
    Street street;
    engine::SceneObject* station = street.scene->Instantiate(street.engine->Templates().Get("Rings/RingPoint"));
    ASSERT_NE(station, nullptr);
    const nlohmann::json fields = MutatorFields();
    std::vector<std::string> paths;
    for (const char* key : {"wallsContainer", "ringPoleVertical", "ringPoleHorizontal", "tutorialGO"}) {
        ASSERT_TRUE(fields.contains(key)) << key;
        paths.push_back(fields[key].get<std::string>());
    }
    ASSERT_FALSE(fields["ringPoleSwing"].empty());
    for (const nlohmann::json& path : fields["ringPoleSwing"]) paths.push_back(path.get<std::string>());
    for (const std::string& path : paths) {
        engine::SceneObject* part = station->Find(path);
        ASSERT_NE(part, nullptr) << path;
        EXPECT_FALSE(part->ActiveSelf()) << path;
    }
}

TEST(MovingHoopsContent, AHiddenHoopLeavesNothingOfItsBoardOrHoopShowing) {
    Street street;
    engine::SceneObject* station = street.scene->Instantiate(street.engine->Templates().Get("Rings/RingPoint"));
    ASSERT_NE(station, nullptr);
    std::vector<RingTransparent*> parts;
    CollectBelow(*station, parts);
    ASSERT_FALSE(parts.empty());
    for (RingTransparent* part : parts) part->step = 0.0f;
    street.Frames(1);
    engine::SceneObject& board = station->GetComponentInChildren<RingBoard>()->Object();
    // The glass walls stay, and so does the marker that points at the hoop where it is first met.
    const nlohmann::json fields = MutatorFields();
    const engine::SceneObject* stays[] = {station->Find(fields["wallsContainer"].get<std::string>()),
                                          station->Find(fields["tutorialGO"].get<std::string>())};
    std::vector<engine::MeshRenderer*> meshes;
    CollectBelow(board, meshes);
    for (engine::MeshRenderer* mesh : meshes) {
        const engine::SceneObject& part = mesh->Object();
        if (std::any_of(std::begin(stays), std::end(stays),
                        [&](const engine::SceneObject* kept) { return kept && (&part == kept || part.IsDescendantOf(*kept)); }))
            continue;
        EXPECT_EQ(mesh->material.color.a, 0.0f) << part.Name();
    }
    std::vector<NetRenderer*> nets;
    CollectBelow(board, nets);
    ASSERT_FALSE(nets.empty());
    for (NetRenderer* net : nets) EXPECT_EQ(net->color.a, 0.0f) << "the net fades with its hoop";
}

// A ball thrown at the glass wall beside the hoop and then dropped in: the wall counts as the
// board, so the goal is graded as one off the board.
TEST(MovingHoopsContent, AGoalOffAGlassWallIsGradedAsOffTheBoard) {
    Street street;
    engine::SceneObject* station = street.scene->Instantiate(street.engine->Templates().Get("Rings/RingPoint"));
    ASSERT_NE(station, nullptr);
    engine::SceneObject* walls = station->Find(MutatorFields()["wallsContainer"].get<std::string>());
    ASSERT_NE(walls, nullptr);
    walls->SetActive(true);
    RingPoint& ringPoint = *station->GetComponent<RingPoint>();
    ringPoint.FullReset();
    std::vector<Goal> goals;
    auto subscription = ringPoint.OnGoal().Subscribe([&](const Goal& goal) { goals.push_back(goal); });

    engine::SceneObject& ball = street.scene->CreateObject("Ball");
    ball.SetTag("ball");
    auto& body = ball.AddComponent<engine::RigidBody>();
    body.SetMass(0.6f);
    auto& collider = ball.AddComponent<engine::Collider>();
    collider.SetShape(engine::ShapeDef::Sphere(0.12f));
    ringPoint.LinkBallCollision(collider);
    // From the side, level with the hoop, straight at the right wall (0.47 m beside the hoop).
    const glm::vec3 hoop = ringPoint.GetRing()->Object().GetTransform().Position();
    const glm::vec3 wallSide = hoop + glm::vec3(1.4f, 0.15f, 0.0f);
    body.SetUseGravity(false);
    body.SetPosition(wallSide);
    body.SetVelocity({-6.0f, 0.0f, 0.0f});
    for (int i = 0; i < 30 && !ringPoint.IsDirty(); ++i) street.Frames(1);
    ASSERT_TRUE(ringPoint.IsDirty()) << "the ball never touched the wall";
    ASSERT_FALSE(ringPoint.CollisionTags().empty());
    EXPECT_EQ(ringPoint.CollisionTags().front(), "board");
    street.Frames(10);
    EXPECT_GT(ball.GetTransform().Position().x, hoop.x + 0.47f) << "the wall let the ball through";

    body.SetUseGravity(true);
    body.SetPosition(hoop + glm::vec3(0.0f, 0.3f, 0.0f));
    body.SetVelocity({0.0f, -4.0f, 0.0f});
    for (int i = 0; i < 60 && goals.empty(); ++i) street.Frames(1);
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals[0].goalType, GoalType::Bouncing);
}

}  // namespace
