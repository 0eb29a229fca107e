#include "core/GameFixture.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/RingPoint.h"
#include "levels/Level.h"
#include "levels/LevelSegment.h"

namespace game_test {

// Looks up the key and tests its JSON type with the given member function before converting, so a
// missing key or a value of another type gives the fallback marked as not found instead of
// throwing.
template <class T>
platform::RemoteValue<T> FixtureRemoteSettings::Get(std::string_view key, T fallback,
                                                    bool (nlohmann::json::*is)() const noexcept) const {
    const auto found = _values.find(std::string(key));
    if (found == _values.end() || !((*found).*is)()) return {fallback, false, {}};
    return {found->template get<T>(), true, {}};
}

platform::RemoteValue<std::int32_t> FixtureRemoteSettings::GetInt(std::string_view key, std::int32_t fallback) const {
    return Get(key, fallback, &nlohmann::json::is_number_integer);
}
platform::RemoteValue<float> FixtureRemoteSettings::GetFloat(std::string_view key, float fallback) const {
    // Accepts whole numbers too, so a stored 3 reads as 3.0, while GetInt refuses a stored 3.5 and
    // returns its fallback.
    return Get(key, fallback, &nlohmann::json::is_number);
}
platform::RemoteValue<bool> FixtureRemoteSettings::GetBool(std::string_view key, bool fallback) const {
    return Get(key, fallback, &nlohmann::json::is_boolean);
}
platform::RemoteValue<std::string> FixtureRemoteSettings::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback), &nlohmann::json::is_string);
}

// The lone co_return makes this a coroutine that finishes without doing any work.
engine::Routine FixtureAds::InitAsync() { co_return; }

engine::RigidBody* FixtureBall::Rigidbody() const { return _object.GetComponent<engine::RigidBody>(); }

// The ball has a single collider, which also serves as the one for the net.
engine::Collider* FixtureBall::NetCollider() const { return _object.GetComponent<engine::Collider>(); }

// Moves the body itself and leaves its velocity alone; the last argument has no effect here.
void FixtureBall::MoveTo(const glm::vec3& position, const glm::quat& rotation, bool) {
    Rigidbody()->SetPosition(position);
    Rigidbody()->SetRotation(rotation);
}

GameFixture::GameFixture() {
    auto fixtureAds = std::make_unique<FixtureAds>();
    ads = fixtureAds.get();
    services.ads = std::move(fixtureAds);
    scene = &test.Open("Street", [](engine::Scene&) {});
    scene->CreateObject("Pool").AddComponent<GameObjectPool>();

    engine::SceneObject& floor = scene->CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::Collider>().SetShape(engine::ShapeDef::Box({60, 0.5f, 60}));

    engine::SceneObject& segmentObject = scene->CreateObject("Segment");
    for (int i = 0; i < 2; ++i) {
        engine::InstantiateOptions at;
        at.parent = &segmentObject;
        at.position = {0.0f, 0.0f, -30.0f * static_cast<float>(i)};
        engine::SceneObject* station = scene->Instantiate(test.Engine().Templates().Get("Rings/RingPoint"), at);
        if (station) station->SetName(i == 0 ? "RingPoint01" : "RingPoint02");
        stations.push_back(station ? station->GetComponent<RingPoint>() : nullptr);
    }
    LevelSegment& segment = segmentObject.AddComponent<LevelSegment>();
    engine::SceneObject& levelObject = scene->CreateObject("Level");
    level = &levelObject.AddComponent<Level>();
    level->AddSegment(segment);

    ballObject = &scene->CreateObject("Ball");
    ballObject->SetTag("ball");
    ballObject->GetTransform().SetPosition({0.0f, -5.0f, 0.0f});
    auto& body = ballObject->AddComponent<engine::RigidBody>();
    body.SetMass(kBallMass);
    body.SetKinematic(true);
    auto& collider = ballObject->AddComponent<engine::Collider>();
    collider.SetShape(engine::ShapeDef::Sphere(0.12f));
    collider.SetMaterial(0.7f, 0.5f);
    ball = std::make_unique<FixtureBall>(*ballObject);
    balls = std::make_unique<FixtureBalls>(*ball);

    scene->CreateObject("Main Camera").AddComponent<engine::SceneCamera>();
    aim = &scene->CreateObject("AimingHelper").AddComponent<AimingHelper>();
    game = &scene->CreateObject("Game").AddComponent<Game>();
    GameConnections connections;
    connections.balls = balls.get();
    connections.dataDir = data.Path();
    connections.services = &services;
    connections.remote = &remote;
    game->Connect(connections);
}

// Clears the static prediction, so a grade set by one test cannot decide a shot in the next.
GameFixture::~GameFixture() { RingPoint::PreComputedGoal.reset(); }

void GameFixture::StartLevel(int levelIndex, int targetScore) {
    test.Frames(1);   // the first frame: the game starts with no level (no factory) and waits
    // The index and the target go in before the game starts the level.
    level->levelIndex = levelIndex;
    level->SetTargetScore(targetScore);
    game->StartLevel(*level);
}

void GameFixture::StartLevelAfterTutorial(int levelIndex, int targetScore) {
    game->PlayerProfile.system.tutorialIsFinished = true;
    StartLevel(levelIndex, targetScore);
}

bool GameFixture::ScoreAndMoveOn() {
    // Worked out before the throw, because the index changes as soon as the match moves on. A
    // throw that does not get there within 300 frames returns false.
    const int next = game->CurrentRingPointIndx() + 1;
    Throw(DistanceFor(kSwishSpeed));
    const bool moved = RunUntil([&] { return game->CurrentRingPointIndx() == next; }, 300);
    Frames(2);   // the ball settles on its new stand
    return moved;
}

// Throws short, lets the ball fly for three frames and reports the fail directly, so no test has
// to wait for a timer or a fail volume.
void GameFixture::Miss() {
    Throw(0.5f);
    Frames(3);
    game->Fail();
}

void GameFixture::Throw(float distance, glm::vec2 direction) {
    // Aiming is on only around the shot, and the distance returns to zero afterwards, so the next
    // frame does not see a pull still being held.
    game->showAim = true;
    game->direction = direction;
    game->distance = distance;
    game->Shoot();
    game->showAim = false;
    game->distance = 0.0f;
}

int GameFixture::HapticPulses(platform::HapticKind kind) const {
    return dynamic_cast<const platform::DesktopHaptics&>(game->Haptics()).Count(kind);
}

glm::vec3 GameFixture::BallPosition() const { return ballObject->GetTransform().Position(); }

glm::vec3 GameFixture::BallVelocity() const { return ballObject->GetComponent<engine::RigidBody>()->Velocity(); }

// The stations take turns: ring index 2 uses station 0 again and index 3 uses station 1.
glm::vec3 GameFixture::StandPosition(int ringIndex) const {
    return stations[static_cast<std::size_t>(ringIndex % 2)]->BallStand()->GetTransform().Position();
}

int Pulses(const Game& game, platform::HapticKind kind) {
    return dynamic_cast<const platform::DesktopHaptics&>(game.Haptics()).Count(kind);
}

}  // namespace game_test
