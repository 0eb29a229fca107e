#pragma once

// A match on a street of one segment (two stations, the second far down the street),
// built from the real ring-point template, with real physics on a fixed clock, a ball in play
// and a fresh profile in a temporary data directory.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "core/GameServices.h"
#include "core/MatchBalls.h"
#include "platform/Haptics.h"
#include "platform/RemoteSettingsService.h"
#include "services/Ads.h"
#include "settings/RemoteSettingProvider.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"

class AimingHelper;
class Level;
class RingPoint;

namespace engine {
class RigidBody;
class Scene;
class SceneObject;
}

namespace game_test {

constexpr float kBallMass = 0.6f;
constexpr float kPower = 10.0f;
// The speed that drops a ball thrown from the stand (65 degrees up) through the hoop's centre.
constexpr float kSwishSpeed = 8.235f;

// The ball in play: a real rigid sphere; its fail timer only records whether it is armed.
class FixtureBall final : public MatchBall {
public:
    explicit FixtureBall(engine::SceneObject& object) : _object(object) {}
    engine::SceneObject& Object() const override { return _object; }
    engine::RigidBody* Rigidbody() const override;
    engine::Collider* NetCollider() const override;
    profile::BallType BallType() const override { return profile::BallType::Ball01_Starter; }
    void MoveTo(const glm::vec3& position, const glm::quat& rotation, bool) override;
    void SetFailTimer(bool state) override { failTimerArmed = state; }

    bool failTimerArmed = false;

private:
    engine::SceneObject& _object;
};

class FixtureBalls final : public MatchBalls {
public:
    explicit FixtureBalls(FixtureBall& ball) : _ball(ball) {}
    void SetMatch(BallMatch*, MatchEffects*) override {}
    void LoadBalls() override {}
    MatchBall* GetBallForRing(int) override { return &_ball; }
    profile::BallType GetBallTypeForRing(int) const override { return _ball.BallType(); }
    std::optional<profile::Rarity> GetBallRarity(profile::BallType) const override { return profile::Rarity::Common; }
    void ShowOnStand(RingPoint&, MatchBall&) override { ++standShows; }

    int standShows = 0;

private:
    FixtureBall& _ball;
};

// Remote values held in memory; Set replaces them all and tells the provider.
class FixtureRemoteSettings final : public platform::RemoteSettingsService {
public:
    void Set(nlohmann::json values) {
        _values = std::move(values);
        _updated.Invoke();
    }
    std::size_t ValueCount() const override { return _values.size(); }
    platform::RemoteValue<std::int32_t> GetInt(std::string_view key, std::int32_t fallback) const override;
    platform::RemoteValue<float> GetFloat(std::string_view key, float fallback) const override;
    platform::RemoteValue<bool> GetBool(std::string_view key, bool fallback) const override;
    platform::RemoteValue<std::string> GetString(std::string_view key, std::string_view fallback) const override;
    engine::Event<>& ValuesUpdated() override { return _updated; }
    void FetchNow() override {}

private:
    template <class T>
    platform::RemoteValue<T> Get(std::string_view key, T fallback, bool (nlohmann::json::*is)() const noexcept) const;
    nlohmann::json _values = nlohmann::json::object();
    engine::Event<> _updated;
};

// Rewarded videos are there or not, as the test says; a show finishes at once.
class FixtureAds final : public IAds {
public:
    engine::Routine InitAsync() override;
    void Init() override {}
    bool IsVideoADSAvailable(ADSType) override { return videoAvailable; }
    void Show(ADSType, ADSShowDelegate onShow) override {
        if (onShow) onShow(ADSShowResult::Finished);
    }
    bool IsInterstitialAvailable(ADSInterstitialType) override { return false; }
    void ShowOrSkipInterstitial(ADSInterstitialType) override {}
    void ShowBanner() override {}
    void HideBanner() override {}

    bool videoAvailable = true;
};

// The haptic pulses of `kind` the match has given (its desktop haptics count them).
int Pulses(const Game& game, platform::HapticKind kind);

struct GameFixture {
    GameFixture();
    ~GameFixture();

    // The match's remote values outlive the engine, as the program's do.
    FixtureRemoteSettings remoteValues;
    RemoteSettingProvider remote{remoteValues, nullptr};
    testing_support::TempDir data;   // outlives the engine: the game saves when it goes
    testing_support::HeadlessGame test{{.frameSeconds = 0.02}};
    GameServices& services = test.services;
    FixtureAds* ads = nullptr;
    engine::Scene* scene = nullptr;
    engine::SceneObject* ballObject = nullptr;
    std::unique_ptr<FixtureBall> ball;
    std::unique_ptr<FixtureBalls> balls;
    std::vector<RingPoint*> stations;   // by ring index
    Level* level = nullptr;
    AimingHelper* aim = nullptr;
    Game* game = nullptr;

    // Starts the street as level `levelIndex` with `targetScore` to reach (levels above 1).
    void StartLevel(int levelIndex = 2, int targetScore = 1000);
    // The same for a player who has finished the tutorial (later misses are no longer free).
    void StartLevelAfterTutorial(int levelIndex = 2, int targetScore = 1000);
    // Scores on the ring point being played (a swish) and waits until the next one is set up.
    bool ScoreAndMoveOn();
    // A throw that falls short, reported as a miss by the ball's fail timer.
    void Miss();
    // The strength that gives a throw of `speed` m/s.
    static float DistanceFor(float speed) { return kBallMass * speed / kPower - 0.3f; }
    // Aims straight back (`direction` up the screen unless given) with `distance`, and releases.
    void Throw(float distance, glm::vec2 direction = {0.0f, 1.0f});
    // How often the match's haptics played `kind`.
    int HapticPulses(platform::HapticKind kind) const;
    glm::vec3 BallPosition() const;
    glm::vec3 BallVelocity() const;
    glm::vec3 StandPosition(int ringIndex) const;
    void Frames(int count) { test.Frames(count); }
    // Runs frames until `done` holds or `limit` frames have passed; true when it held.
    template <class Done>
    bool RunUntil(Done done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            test.Frames(1);
        }
        return done();
    }
};

}  // namespace game_test
