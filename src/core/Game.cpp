#include "core/Game.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <spdlog/spdlog.h>

#include "collection/DeckSystem.h"
#include "core/CollectionBalls.h"
#include "core/GameServices.h"
#include "core/ILevelFactory.h"
#include "core/MatchBalls.h"
#include "engine/assets/JsonReader.h"
#include "engine/loop/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/physics/Cloth.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/CinematicEffect.h"
#include "gameplay/RingDestructible.h"
#include "gameplay/Ring.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointMutator.h"
#include "gameplay/sfx/MatchSounds.h"
#include "gameplay/vfx/VFXController.h"
#include "levels/InfiniteLevel.h"
#include "levels/Level.h"
#include "levels/LevelSegment.h"
#include "profile/file/ProfileExtensions.h"
#include "profile/file/ProfileFile.h"
#include "settings/GameSettingsProvider.h"
#include "settings/QualitySetter.h"
#include "settings/RemoteSettingProvider.h"
#include "ui/FingerTutorial.h"
#include "ui/UIController.h"

namespace {

// Where UpdateBalls parks the ball in play: far below and behind, out of every view and volume.
constexpr glm::vec3 kOutOfSight{-9999.0f, -9999.0f, -9999.0f};

// Reads a whole number into `out` only when it lies within both bounds, which are inclusive. The
// local starts from the current `out`, so a key that leaves it untouched keeps the present
// setting. With bounds 1 and 4, a 5 is reported at its key and `out` stays as it was.
bool ReadEnum(const engine::JsonReader& fields, const char* key, std::int32_t low, std::int32_t high, std::int32_t& out) {
    std::int32_t value = out;
    if (!fields.Optional(key, value)) return false;
    if (value < low || value > high) {
        fields.FailAt(key, "must be from " + std::to_string(low) + " to " + std::to_string(high));
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// What the settings provider reads of this match: the profile and the level being played.
class Game::SettingsSource final : public IMatchSettingsSource {
public:
    explicit SettingsSource(Game& game) : _game(game) {}
    profile::Profile& PlayerProfile() override { return _game.PlayerProfile; }
    // Looked up at each call, so the answer follows the level being played. Before any level there
    // is no index, which nullopt tells apart from a real number.
    std::optional<int> CurrentLevelIndex() const override {
        if (const Level* level = _game.GetLevel()) return level->levelIndex;
        return std::nullopt;
    }

private:
    Game& _game;
};

// --- Creation --------------------------------------------------------------------------------

Game::Game() = default;
// Defaulted in this file, below SettingsSource, because destroying the owner of that nested class
// needs its full definition.
Game::~Game() = default;

// Reads the match settings over the defaults. The two enums pass through plain integers so that
// they can be range checked, and are assigned only when every read has succeeded. The chain stops
// at the first failure, so the fields read directly before it may already hold new values.
void Game::Configure(const engine::JsonReader& fields) {
    auto slowMotion = static_cast<std::int32_t>(playSlowMotionType);
    auto tutorial = static_cast<std::int32_t>(tutorialParameter);
    if (!fields.Optional("power", _power) || !ReadEnum(fields, "playSlowMotionType", 1, 4, slowMotion) ||
        !ReadEnum(fields, "tutorialParameter", 1, 2, tutorial) ||
        !fields.Optional("timeForLucky", _rules.TimeForLucky) ||
        !fields.Optional("timeForDirtyPerfect", _rules.TimeForDirtyPerfect) ||
        !fields.Optional("perfectXToExplosion", _rules.PerfectXToExplosion) ||
        !fields.Optional("cameraMoveDelay", _cameraMoveDelay) || !fields.Optional("cameraMoveTime", _cameraMoveTime) ||
        !fields.Optional("cameraMoveCurve", _cameraMoveCurve) ||
        !fields.Optional("cameraRotateCurve", _cameraRotateCurve))
        return;
    // Written as a negated comparison so that NaN is refused along with zero and negative powers;
    // `_power <= 0` would let NaN through.
    if (!(_power > 0.0f)) fields.FailAt("power", "must be above 0");
    if (_cameraMoveDelay < 0.0f || _cameraMoveTime < 0.0f) fields.FailAt("cameraMoveTime", "times must not be negative");
    playSlowMotionType = static_cast<SlowMotionParameter>(slowMotion);
    tutorialParameter = static_cast<TutorialParameter>(tutorial);
}

void Game::Connect(GameConnections connections) {
    _connections = std::move(connections);
    _connected = true;
    if (_connections.dataDir)
        _profileFile = std::make_unique<profile::ProfileFile>(*_connections.dataDir, _connections.starterBall);
    if (_connections.balls) _connections.balls->SetMatch(this, _effects);
    if (_awake) Create();
}

// Null selects the logging effects instead of clearing the pointer, so the rest of the match can
// call `_effects` without a check. The balls are told as well, since they were handed the previous
// effects.
void Game::SetEffects(MatchEffects* effects) {
    _effects = effects ? effects : &_loggedEffects;
    if (_connections.balls) _connections.balls->SetMatch(this, _effects);
}

void Game::SetHaptics(platform::Haptics* haptics) {
    _haptics = haptics ? haptics : &_desktopHaptics;
    // Before the profile is loaded the player's vibration choice is unknown; InitProfile applies
    // it then to whichever haptics are set.
    if (_profileLoaded) _haptics->SetEnabled(PlayerProfile.settings.isVibrationOn);
}

// Passes the camera on to the cinematic effect and the aiming helper too, so that the camera Start
// takes from the quality setter reaches them and not just this class.
void Game::SetMainCamera(engine::SceneCamera* camera) {
    _mainCamera = camera;
    if (CinematicEffect* effect = _cinematicEffect.Get()) effect->SetMainCamera(camera);
    if (AimingHelper* aim = _aimHelper.Get()) aim->SetView(camera, engine::ScreenMetrics{}.size);
}

void Game::SetCinematicEffect(CinematicEffect* effect) {
    _cinematicEffect = effect;
    if (!effect) return;
    effect->SetMatch(this);
    // SetMainCamera reaches only an effect that is already set, so the current camera is handed
    // over here. The two setters can therefore be called in either order.
    effect->SetMainCamera(_mainCamera.Get());
}

void Game::Awake() {
    engine::SceneSingleton<Game>::Awake();
    _awake = true;
    FindSceneParts();
    if (_connected) Create();
}

// Looks up the parts the match works with. A part that was set beforehand is kept, and only empty
// places are searched for. A missing part is logged or left empty, and the code that uses it
// checks for null.
void Game::FindSceneParts() {
    engine::Scene* scene = Object().GetScene();
    if (!scene) return;
    if (!_aimHelper) _aimHelper = scene->FindObjectOfType<AimingHelper>();
    if (!_cinematicEffect) SetCinematicEffect(scene->FindObjectOfType<CinematicEffect>());
    if (!_cinematicEffect) spdlog::info("[Game] no CinematicEffect in the scene; every throw plays from the camera stand");
    if (PlayerInput* input = scene->FindObjectOfType<PlayerInput>()) input->SetTarget(this);
    if (!_vfx) _vfx = scene->FindObjectOfType<VFXController>();
    if (VFXController* vfx = _vfx.Get()) {
        vfx->SetMatch(this);
        // Effects chosen through SetEffects win. The scene's VFXController comes next, and any
        // other MatchEffects is taken only when the logging fallback is still in place after that.
        if (_effects == &_loggedEffects) _effects = vfx;
    }
    if (_effects == &_loggedEffects)
        if (MatchEffects* effects = scene->FindObjectOfType<MatchEffects>()) _effects = effects;
    // The quality setter owns the main camera and hands it over on the first frame.
    if (!_quality) _quality = scene->FindObjectOfType<QualitySetter>();
    if (!_mainCamera && !_quality) SetMainCamera(scene->FindObjectOfType<engine::SceneCamera>());
    if (!_aimHelper) spdlog::warn("[Game] no AimingHelper in the scene; throws cannot be aimed");
}

// The creation steps, once the component is awake and connected.
void Game::Create() {
    // Connect, Awake and Start can each lead here. The flag makes the steps run once, so the
    // profile is loaded and the deck system built a single time.
    if (_created) return;
    _created = true;
    if (VFXController* vfx = _vfx.Get(); vfx && _connections.services)
        vfx->SetLocalisation(_connections.services->localisation.get());
    if (_connections.services && _connections.services->analytics) _connections.services->analytics->StartGame();
    LogLoadingEvent("awake Remote Setting init");
    // A provider passed in through the connections is used as it comes; only the shared instance
    // is initialised here. Remote() makes the same choice for every later read.
    if (!_connections.remote) RemoteSettingProvider::Instance().Init();
    LogLoadingEvent("awake Init profile");
    InitProfile();
    // Built from the loaded inventory, so InitProfile must have run. The scoring system and the
    // ball collection below are then given this same deck system.
    _deckSystem = std::make_unique<DeckSystem>(PlayerProfile.inventory);
    _scoringSystem.SetDeckSystem(_deckSystem.get());
    // Builds a ball collection only when the connections brought no balls and there are a
    // catalogue and a scene to build from. It is then stored as the connection's balls, so the
    // rest of the match has one place to ask, whichever way they came.
    if (!_connections.balls && _connections.catalogue && Object().GetScene()) {
        _ballCollection = std::make_unique<CollectionBalls>(_connections.catalogue, *Object().GetScene(), GetEngine().Templates());
        _ballCollection->Collection().SetDeckSystem(_deckSystem.get());
        if (_connections.services && _connections.services->analytics)
            _ballCollection->Collection().SetAnalytics(_connections.services->analytics.get());
        if (_connections.services) _ballCollection->Collection().SetIconAtlas(_connections.services->sprites);
        _ballCollection->Collection().SetIconPainter(&GetEngine().Tasks());
        _connections.balls = _ballCollection.get();
        _connections.balls->SetMatch(this, _effects);
    }
    // The rewards and quest systems are services of their own (GameServices); the match only
    // reports the steps in their place.
    LogLoadingEvent("awake Init RewardsSystem");
    LogLoadingEvent("awake Init QuestSystem");
    LogLoadingEvent("awake TryUpdatePlayersQuests");
    if (_connections.services && _connections.services->quests) _connections.services->quests->TryUpdatePlayersQuests();
    // `currentLevel` is a working copy. EndLevel raises the profile's number first, and this one
    // follows in NextLevel.
    currentLevel = PlayerProfile.currentLevel;
    // The provider is constructed on a reference to the source, so the source has to be made first
    // and stay in place while the provider is used.
    _settingsSource = std::make_unique<SettingsSource>(*this);
    _settingsProvider = std::make_unique<GameSettingsProvider>(*_settingsSource, &Remote());
}

void Game::InitProfile() {
    if (_profileLoaded) return;
    if (_profileFile) {
        _profileFile->LoadOrCreate(_connections.startLevel);
        PlayerProfile = _profileFile->PlayerProfile();
    } else {
        // A scene without a data directory (a dev scene, a test) plays on a new profile it never saves.
        profile::PosixFileSystem unused;
        PlayerProfile = profile::ProfileSaveLoad(std::filesystem::path(), unused, _connections.starterBall).CreateProfile();
        spdlog::info("[Game] no data directory: playing on a new profile that is not saved");
    }
    _profileLoaded = true;
    _haptics->SetEnabled(PlayerProfile.settings.isVibrationOn);
    if (AimingHelper* aim = _aimHelper.Get()) aim->SetProfile(&PlayerProfile);
}

void Game::SaveProfile() {
    if (!_profileLoaded || !_profileFile) return;
    _profileFile->PlayerProfile() = PlayerProfile;
    if (!_profileFile->Save()) spdlog::warn("[Game] the profile was not saved; the last good one stays");
}

// --- First frame -----------------------------------------------------------------------------

void Game::Start() {
    if (!_created) {
        // Never connected (a scene built without its builder): play on an unsaved profile.
        _connected = true;
        Create();
    }
    LogLoadingEvent("Setup quality");
    if (QualitySetter* quality = _quality.Get()) {
        quality->SetPlayerProfile(&PlayerProfile);
        quality->SetupQuality();
        if (quality->Camera()) SetMainCamera(quality->Camera());
    }
    // A quality setter without its camera (logged by it) leaves the scene's first camera.
    if (engine::Scene* scene = Object().GetScene(); !_mainCamera && _quality && scene)
        SetMainCamera(scene->FindObjectOfType<engine::SceneCamera>());
    if (!_mainCamera) spdlog::info("[Game] no camera in the scene; ring points set no view");
    LogLoadingEvent("Load balls");
    if (_connections.balls) _connections.balls->LoadBalls();
    LogLoadingEvent("Get balls config");
    _ball = _connections.balls ? _connections.balls->GetBallForRing(0) : nullptr;
    LogLoadingEvent("Disable rigid body");
    if (_ball && _ball->Rigidbody()) _ball->Rigidbody()->SetKinematic(true);
    LogLoadingEvent("Zavo validation init");
    if (_connections.services && _connections.services->timeServer) _connections.services->timeServer->Init();
    LogLoadingEvent("Ads controller init");
    if (_connections.services && _connections.services->ads) _connections.services->ads->Init();
    // The remote scoring goes in before the first level is built, so that level's goal and
    // its first goal's points follow the remote values as every later level's do.
    InstallScoringByRarity();
    StartGame();
    LogLoadingEvent("Push start panel");
    PushStartPanel();
    ScheduleGiftNotification();
    if (_connections.services && _connections.services->leaderBoard) {
        _connections.services->leaderBoard->Init();
        _connections.services->leaderBoard->SetSettingsProvider(_settingsProvider.get());
    }
    if (IAnalytics* analytics = _connections.services ? _connections.services->analytics.get() : nullptr) {
        const RemoteSettingProvider& remote = Remote();
        analytics->LogCinematicLevelModule(remote.LevelModuleForCinematic());
        analytics->LogSlowMoIsOnForCinematic(remote.SlowMoForCinematic());
        analytics->LogRemoteSettingsMark(remote.Mark());
    }
}

// Every ball type gets the remote scoring of its rarity (common, rare, epic).
void Game::InstallScoringByRarity() {
    if (_connections.levelFactory) {
        const RemoteSettingProvider& remote = Remote();
        _connections.levelFactory->OverrideLevelScoringConfig(remote.RandomLevelConfigFirstTargetScore(),
                                                              remote.RandomLevelConfigScoringCoeff(),
                                                              remote.RandomLevelConfigScoringDeltaCoeff());
    }
    // The remote numbers are read once into three configs. A remote value that changes later
    // reaches the scoring only if this method runs again.
    const RemoteSettingProvider& r = Remote();
    ScoringConfig common, rare, epic;
    common.perfectCoeff = r.CommonPerfectCoeff();
    common.startedLevel = r.CommonStartedLevel();
    common.bouncingCoeff = r.CommonBouncingCoeff();
    common.bouncingStarterScore = r.CommonBouncingStarterScore();
    common.perfectComboBonusCoeff = r.CommonPerfectComboBonusCoeff();
    common.perfectStarterScore = r.CommonPerfectStarterScore();
    rare.perfectCoeff = r.RarePerfectCoeff();
    rare.startedLevel = r.RareStartedLevel();
    rare.bouncingCoeff = r.RareBouncingCoeff();
    rare.bouncingStarterScore = r.RareBouncingStarterScore();
    rare.perfectComboBonusCoeff = r.RarePerfectComboBonusCoeff();
    rare.perfectStarterScore = r.RarePerfectStarterScore();
    epic.perfectCoeff = r.EpicPerfectCoeff();
    epic.startedLevel = r.EpicStartedLevel();
    epic.bouncingCoeff = r.EpicBouncingCoeff();
    epic.bouncingStarterScore = r.EpicBouncingStarterScore();
    epic.perfectComboBonusCoeff = r.EpicPerfectComboBonusCoeff();
    epic.perfectStarterScore = r.EpicPerfectStarterScore();
    // Walks every named ball type, not just the balls in the deck, so a ball that joins the deck
    // later already has its scoring.
    for (const auto& [wire, name] : profile::EnumNames<profile::BallType>()) {
        const auto type = profile::FromWire<profile::BallType>(wire);
        // A type outside the catalogue scores as a common ball: every thrown type needs points.
        const std::optional<profile::Rarity> rarity =
            _connections.balls ? _connections.balls->GetBallRarity(type) : std::optional<profile::Rarity>();
        switch (rarity.value_or(profile::Rarity::Common)) {
            case profile::Rarity::Rare: _scoringSystem.OverrideScoringNode(type, rare); break;
            case profile::Rarity::Epic: _scoringSystem.OverrideScoringNode(type, epic); break;
            default: _scoringSystem.OverrideScoringNode(type, common); break;
        }
    }
}

void Game::StartGame() {
    LogLoadingEvent("Aim helper init");
    if (AimingHelper* aim = _aimHelper.Get()) {
        aim->SetEffects(_effects);
        aim->Initialize();
    }
    StartLevel();
    if (isPlaying && _level) {
        Play();
    } else {
        _state = State::Pause;
    }
    if (IAnalytics* analytics = Analytics()) {
        if (PlayerProfile.isAutoMirroring) analytics->SendIsMirroring();
        else analytics->SendNoMirroring();
    }
}

void Game::PushStartPanel() {
    // Consent and the hard tutorial; the roulette, deck and daily-bonus steps come with the level flow.
    if (_connections.services && _connections.services->match) {
        _connections.services->match->PushStartPanel();
    } else {
        spdlog::info("[Game] no way to the panels in this scene; no start panel");
    }
}

// --- Levels and ring points ------------------------------------------------------------------

void Game::StartLevel() {
    ILevelFactory* factory = _connections.levelFactory;
    if (!factory) {
        spdlog::info("[Game] no level factory in this scene; no level starts");
        return;
    }
    // A preloaded level is taken as it is, whatever `currentLevel` says. The number is used only
    // when a level has to be built on the spot.
    Level* level = factory->IsPreloaded() ? factory->StartPreloadedLevel() : factory->StartLevelImmediate(currentLevel);
    if (!level) {
        spdlog::error("[Game] the factory has no level {}; nothing to play", currentLevel);
        return;
    }
    StartLevel(*level);
}

void Game::StartLevel(Level& level) {
    if (_ball && _ball->Rigidbody()) _ball->Rigidbody()->SetKinematic(true);
    if (_connections.balls) _ball = _connections.balls->GetBallForRing(0);
    if (AimingHelper* aim = _aimHelper.Get()) aim->SetBall(_ball ? _ball->Rigidbody() : nullptr);
    _continueUsed = 0;
    _level = &level;
    _pointsCount = 0;
    _scoringSystem.Reset();
    GetTime().SetTimeScale(1.0);
    if (CinematicEffect* effect = _cinematicEffect.Get()) effect->SetActive(false);
    if (auto* streamed = dynamic_cast<InfiniteLevel*>(&level); streamed && _ball)
        streamed->LinkBallCollider(_ball->NetCollider());
    _ringChangeRoutine.Stop();
    _ringLinks.clear();
    for (int i = 0; i < level.Length(); ++i)
        if (RingPoint* ring = level.GetRingByIndex(i)) PreprocessRing(*ring, i);
    level.ActivateGraphics(_mainCamera.Get());
    if (_ball && _ball->Rigidbody()) _ball->Rigidbody()->SetKinematic(true);
    _state = State::Aim;
    if (RingPoint* first = level.GetRingByIndex(0)) {
        SetupRingPoint(*first, 0);
    } else {
        spdlog::error("[Game] level {} has no ring point 0", level.levelIndex);
    }
    if (AimingHelper* aim = _aimHelper.Get()) aim->SaveAimStartPosition();
    StopCinematic();
    _shootOnLevelCount = 0;
    if (IAnalytics* analytics = Analytics()) analytics->StartLevel(level.levelIndex);
    spdlog::info("[Game] level {} started: {} ring points, goal {}", level.levelIndex, level.Length(), level.ScoreToComplete());
}

// Prepares a station to be played as ring `pointIndex`: resets it, shows the right ball on its
// stand and connects its reports. It runs for each ring at level start and again for the rings of
// a segment that is streamed in, where a pooled station may come back under a new index.
void Game::PreprocessRing(RingPoint& ring, int pointIndex) {
    ring.FullReset();
    MatchBall* ball = _connections.balls ? _connections.balls->GetBallForRing(pointIndex) : nullptr;
    if (ball) _connections.balls->ShowOnStand(ring, *ball);
    ring.ClearBallCollision();
    ring.SetMatch(this, _rules);
    ring.SetGoalEffects(_effects);
    LinkRing(ring, pointIndex);
    // The prediction's destructible hits: the ring point keeps this listener across FullReset,
    // so it is made once per ring point.
    if (RingLink& link = _ringLinks[&ring]; !link.precompute.IsSubscribed())
        link.precompute = ring.OnDestructiblePrecompute().Subscribe([this](const Goal& goal, RingDestructible&) {
            // GetPoints only looks up the worth. A predicted hit must not advance the perfect
            // series, as the throw has not been made yet.
            if (AimingHelper* aim = _aimHelper.Get()) aim->OnDestructiblePrecompute(_scoringSystem.GetPoints(goal));
        });
    ring.SetCinematicEffect(nullptr);
    if (engine::SceneObject* stand = ring.CameraTemplate()) stand->SetActive(false);   // it only marks a pose
    // Invoked last, so listeners receive a ring that is already reset, linked and given its rules.
    OnProcessRing.Invoke(ring);
}

// The ring point reports its goals and misses as ring `pointIndex`. A station reused for a later
// index (a level that plays on past its length) is linked again, dropping the old link.
void Game::LinkRing(RingPoint& ring, int pointIndex) {
    RingLink& link = _ringLinks[&ring];
    link.index = pointIndex;
    // The index is captured by value, so the ring goes on reporting under this number until it is
    // linked again. Assigning the new subscription replaces the one held before.
    link.goal = ring.OnGoal().Subscribe([this, pointIndex](const Goal& goal) { OnGoal(pointIndex, goal); });
    link.fail = ring.OnFail().Subscribe([this, pointIndex] { OnFail(pointIndex); });
    // Target hits carry no index of their own; OnDestructibleDestroy logs them under the ring
    // being played.
    link.destructible =
        ring.OnDestructibleDestroy().Subscribe([this](const Goal& goal, RingDestructible& d) { OnDestructibleDestroy(goal, d); });
}

// Stops the ball and moves it to the ring's stand. A ring without a stand still stops the ball,
// but leaves it where it is.
void Game::PlaceBallOnStand(RingPoint& ring, bool forceTrails) {
    if (!_ball) return;
    engine::RigidBody* body = _ball->Rigidbody();
    if (body && !body->IsKinematic()) body->SetKinematic(true);   // which stops it
    if (const engine::SceneObject* stand = ring.BallStand())
        _ball->MoveTo(stand->GetTransform().Position(), stand->GetTransform().Rotation(), forceTrails);
}

// Makes a ring the current one at once, with the camera jumping to its stand. Level start, the
// free retry and Continue use it; moving on after a goal goes through SmoothSetRingPoint, which
// does the same work spread over time.
void Game::SetupRingPoint(RingPoint& ring, int pointIndex) {
    // The player aims from the stand at normal speed, whatever the last throw's cinematic left.
    StopCinematic();
    // Stays true between the two events below, while camera, ball and index may belong to
    // different rings.
    _isRingPointSetup = true;
    OnStartRingPointChange.Invoke();
    if (engine::SceneCamera* camera = _mainCamera.Get(); camera && ring.CameraTemplate()) {
        const engine::Transform& stand = ring.CameraTemplate()->GetTransform();
        camera->GetTransform().SetPose(stand.Position(), stand.Rotation());
    }
    PlaceBallOnStand(ring, false);
    if (engine::SceneObject* stand = ring.BallStand()) stand->SetActive(false);
    ring.Reset(true, true);
    if (RingPointMutator* mutator = ring.GetRingPointMutator()) mutator->Activate();
    if (_ball && _ball->NetCollider()) ring.LinkBallCollision(*_ball->NetCollider());
    _ringPointIndx = pointIndex;
    _effects->CheckEnrageVFX(_scoringSystem.PerfectSeriesLength());
    _isRingPointSetup = false;
    OnRingPointChanged.Invoke(false);
    if (CinematicEffect* effect = _cinematicEffect.Get()) effect->SetActive(false);
    if (!TutorialIsFinished()) ring.InitTutorial(ring.GetBallType());
}

// Moves the match on to the next ring after a goal: waits, glides the camera over, then swaps
// ball, state and index and opens the ring for aiming. PassRingPoint keeps the routine in
// `_ringChangeRoutine` so that StartLevel can stop it halfway.
engine::Routine Game::SmoothSetRingPoint(RingPoint* ringPoint, int pointIndex) {
    // The ring may be destroyed while the routine sleeps. The Ref turns empty then, which is why
    // it is checked after the waits and the routine gives up instead of using a dead pointer.
    engine::Ref<RingPoint> ring = ringPoint;
    _isRingPointSetup = true;
    OnStartRingPointChange.Invoke();
    co_await engine::WaitGameSeconds(_cameraMoveDelay);
    if (!ring) co_return;
    // Kept in a local for now: `_ball` remains the thrown ball during the camera move, while the
    // next one already shows on its stand.
    MatchBall* ballForRing = _connections.balls ? _connections.balls->GetBallForRing(pointIndex) : _ball;
    if (ballForRing && _connections.balls) _connections.balls->ShowOnStand(*ring, *ballForRing);

    // A station carrying the cinematic camera is reached at that camera's resting pose, the one
    // it took from the stand; where its track left it is no place to aim from.
    glm::vec3 toPosition{0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (const CinematicEffect* effect = ring->GetCinematicEffect()) {
        effect->CameraRestPose(toPosition, toRotation);
    } else if (const engine::SceneObject* stand = ring->CameraTemplate()) {
        toPosition = stand->GetTransform().Position();
        toRotation = stand->GetTransform().Rotation();
    }
    if (CinematicEffect* effect = _cinematicEffect.Get()) effect->SetActive(false);
    if (engine::SceneCamera* camera = _mainCamera.Get(); camera && (ring->GetCinematicEffect() || ring->CameraTemplate())) {
        const glm::vec3 fromPosition = camera->GetTransform().Position();
        const glm::quat fromRotation = camera->GetTransform().Rotation();
        const double start = GetTime().GameTime();
        const double end = start + _cameraMoveTime;
        // Worked example: with a start of 10.0 and a move time of 0.5, the frame at 10.125 has t =
        // 0.25. With a move time of 0 the body never runs, so there is no division by zero and the
        // camera goes straight to the end pose.
        while (GetTime().GameTime() < end) {
            const auto t = static_cast<float>((GetTime().GameTime() - start) / (end - start));
            const float move = _cameraMoveCurve.Evaluate(t);
            // Position and rotation follow separate curves. The position is not clamped, so a
            // curve that rises above 1 carries the camera past the target before it settles.
            camera->GetTransform().SetPose(fromPosition + (toPosition - fromPosition) * move,
                                           glm::slerp(fromRotation, toRotation, _cameraRotateCurve.Evaluate(t)));
            co_await engine::NextFrame();
        }
        // The last frame of the loop usually falls short of t = 1, so the exact pose is set once
        // more at the end.
        camera->GetTransform().SetPose(toPosition, toRotation);
    }
    if (!ring) co_return;

    // A station reached again under a new index reports as that index from now on.
    if (auto link = _ringLinks.find(ring.Get()); link == _ringLinks.end() || link->second.index != pointIndex)
        LinkRing(*ring, pointIndex);
    // The throw that scored is over: normal time and the normal physics step for the next aim.
    StopCinematic();
    if (!TutorialIsFinished()) {
        ring->InitTutorial(_connections.balls ? _connections.balls->GetBallTypeForRing(pointIndex) : ring->GetBallType());
    }
    SetAimState();
    // The swap waits until the camera has arrived. Changed any earlier, `_ball` would no longer
    // mean the ball that is still falling from the last throw.
    _ball = ballForRing;
    if (AimingHelper* aim = _aimHelper.Get()) aim->SetBall(_ball ? _ball->Rigidbody() : nullptr);
    SetAimState();
    PlaceBallOnStand(*ring, false);
    if (AimingHelper* aim = _aimHelper.Get()) {
        aim->checkMirroringAim = true;
        // Taken after PlaceBallOnStand, so the saved start is the new ball's place on this stand.
        aim->SaveAimStartPosition();
    }
    ring->Reset(true, false);
    if (RingPointMutator* mutator = ring->GetRingPointMutator()) mutator->Activate();
    // Changed only now because StopCinematic works through CurrentRingPoint: with the old index it
    // takes the effect off the ring just scored.
    _ringPointIndx = pointIndex;
    _effects->CheckEnrageVFX(_scoringSystem.PerfectSeriesLength());
    _isRingPointSetup = false;
    OnRingPointChanged.Invoke(false);
    if (CinematicEffect* effect = _cinematicEffect.Get()) effect->SetActive(false);
    // The ball was moved to the stand in this same frame. One physics step passes before the stand
    // is hidden and the ball is linked to the ring's collision.
    co_await engine::NextPhysicsStep();
    if (!ring) co_return;
    if (engine::SceneObject* stand = ring->BallStand()) stand->SetActive(false);
    if (RingPointMutator* mutator = ring->GetRingPointMutator()) mutator->ActivateHiding();
    if (_ball && _ball->NetCollider()) ring->LinkBallCollision(*_ball->NetCollider());
}

// --- Play and the throw ----------------------------------------------------------------------

void Game::Play() {
    if (!_level) {
        spdlog::info("[Game] Play: no level to play yet");
        return;
    }
    spdlog::info("[Game] Play: level {}", _level->levelIndex);
    if (_connections.services && _connections.services->quests) _connections.services->quests->QuestsAvailable();
    LogHandBallsOnPlayStart();
    PushPanel("HUDPanel");
    if (RingPoint* first = _level->GetRingByIndex(0))
        if (RingPointMutator* mutator = first->GetRingPointMutator()) mutator->ActivateHiding();
    _state = State::Aim;
    if (_level->levelIndex == 2) {
        PlayerProfile.system.isSecondLevelFirstTimeStarted = true;
        // In Thrift-style records an optional field counts as present only when its __isset flag
        // is raised, so value and flag change together here, in EndLevel and in NextLevel. Restart
        // reads this value to choose its panel.
        PlayerProfile.system.__isset.isSecondLevelFirstTimeStarted = true;
    }
}

void Game::Update() {
    if (_state == State::Shoot) {
        // A decided shot may swing the net again (see Shoot).
        RingPoint* ring = CurrentRingPoint();
        engine::Cloth* net = ring ? ring->RingNet() : nullptr;
        // Linked only once the ring has settled the shot and only while the net has no ball, so
        // the work happens once per throw and not on every frame.
        if (net && ring->IsComplete() && !net->SphereBall() && _ball && _ball->NetCollider())
            net->LinkBall(*_ball->NetCollider());
        return;
    }
    AimingHelper* aim = _aimHelper.Get();
    RingPoint* ring = CurrentRingPoint();
    if (!aim) return;
    // The aim is redrawn from the current drag on each frame outside Shoot. When no aim is shown,
    // the helper is reset instead, so no old trajectory stays on screen.
    if (showAim && ring) {
        aim->ShowAim(glm::vec3(direction, 0.0f), distance, *ring, _power, _state);
    } else {
        aim->Reset();
    }
}

void Game::SetAimState() {
    if (AimingHelper* aim = _aimHelper.Get()) aim->SetAimState();
    _state = State::Aim;
}

void Game::SetShootState() {
    HideTutorialHand();
    // Forces and launch speeds do not move a kinematic body, so the ball has to be freed before
    // Shoot launches it. SkipRing calls this method too, and there the ball simply drops.
    if (_ball && _ball->Rigidbody()) _ball->Rigidbody()->SetKinematic(false);
    _state = State::Shoot;
    if (AimingHelper* aim = _aimHelper.Get()) aim->DisableTrajectoryRenderer();
}

void Game::Shoot() {
    // Only a ball waiting on its stand is thrown: in Pause no shot is taken, in Shoot one is in
    // flight, in Lose a miss is being settled.
    if (_state != State::Aim) return;
    AimingHelper* aim = _aimHelper.Get();
    RingPoint* ring = CurrentRingPoint();
    if (!aim || !ring || !_ball || !_ball->Rigidbody()) {
        spdlog::warn("[Game] nothing to throw: {}", !aim ? "no aiming helper" : !ring ? "no ring point" : "no ball");
        return;
    }
    if (distance <= aim->MinimalDistanceToshowTrajectory()) {
        _ball->MoveTo(aim->StartAimPosition(), _ball->Object().GetTransform().Rotation(), false);
        aim->DisableTrajectoryRenderer();
        RestartTutorialHandTimer();
        return;
    }
    _ball->SetFailTimer(true);
    aim->PreComputeShoot(*ring, glm::vec3(direction, 0.0f), distance, _power, _state);
    // The cinematic is chosen from the prediction; when it will slow the throw down, the throw is
    // predicted again with the steps it will really get, and that outcome is the one graded.
    SetupSlowMotionIfNeeded(_ringPointIndx);
    if (const CinematicEffect* effect = ring->GetCinematicEffect(); effect && RemoteSettingProvider::Instance().SlowMoForCinematic())
        aim->PreComputeShoot(*ring, glm::vec3(direction, 0.0f), distance, _power, _state, effect);
    _stats.CountPrediction(RingPoint::PreComputedGoal);
    RingPointMutator* mutator = ring->GetRingPointMutator();
    if (ring->IsMoving() || (mutator && mutator->IsHiding())) ++_stats.mutatedThrows;
    SetShootState();
    if (mutator) mutator->DeactivateHiding();
    // The net stands still in a prediction, so until the shot is decided it lets the ball
    // through here too: a net that pushed the ball could turn a predicted goal into a miss.
    if (engine::Cloth* net = ring->RingNet()) net->ClearBalls();
    ring->Reset(false, false);

    const bool isLeft = AimingHelper::IsCameraLeft(*ring);
    const glm::vec3 shot = AimingHelper::ShotDirection(*ring, direction, isLeft, aim->isMirroringAim);
    const glm::quat rotation = AimingHelper::ShotRotation(shot);
    const glm::vec3 launch = aim->CalcAimPosition(shot, distance, _state);
    AimingHelper::Launch(*_ball->Rigidbody(), launch, shot, distance, _power);
    _effects->PlayKickVFX(launch, rotation);
    match_sounds::Throw(GetEngine(), launch);
    if (CinematicEffect* effect = ring->GetCinematicEffect())
        effect->Play(&_ball->Object(), isLeft, Remote().SlowMoForCinematic());
    _haptics->Medium();
    ++_shootOnLevelCount;
    ++_stats.throws;
}

// Decides from the prediction whether the cinematic camera follows this throw, and attaches the
// effect to the ring if so. Shoot and OnGoal later find it through the ring, so an unattached
// effect means an ordinary throw.
void Game::SetupSlowMotionIfNeeded(int pointIndex) {
    CinematicEffect* effect = _cinematicEffect.Get();
    Level* level = _level.Get();
    RingPoint* ring = level ? level->GetRingByIndex(pointIndex) : nullptr;
    if (!effect || !ring) return;
    const std::optional<GoalType> predicted = RingPoint::PreComputedGoal;
    bool finishesLevel = false;
    if (predicted) {
        const profile::BallType ballType =
            _connections.balls ? _connections.balls->GetBallTypeForRing(pointIndex) : ring->GetBallType();
        const AimingHelper* aim = _aimHelper.Get();
        // Wide sums: a level that never ends has the largest int as its target.
        const std::int64_t points = std::int64_t{aim ? aim->PrecomputedPoints() : 0} + _pointsCount +
                                    _scoringSystem.GetPoints(Goal{*predicted, ballType});
        // With 30 points so far, 10 precomputed by the aiming helper and 5 for the predicted goal,
        // the sum of 45 finishes a level whose goal is 45. GetPoints leaves the series untouched,
        // as OnGoal does the real counting.
        finishesLevel = points >= level->ScoreToComplete();
    }
    // Two separate gates: this one weighs the setting against the predicted outcome, the next one
    // asks whether this level shows cinematics at all.
    if (!CinematicWanted(playSlowMotionType, predicted.has_value(), finishesLevel)) return;
    if (!LevelShowsCinematic(level->levelIndex, Remote().LevelModuleForCinematic())) return;
    // Must come before the two calls below. StopCinematic takes the effect off the current ring
    // and stops it, which would undo them.
    StopCinematic();
    effect->SetActive(true);
    ring->SetCinematicEffect(effect);
    spdlog::info("[Game] the cinematic camera follows the throw at ring point {}", pointIndex);
}

// Only the current ring lets go of the effect, so call this before `_ringPointIndx` moves on. It
// may be called when nothing is playing.
void Game::StopCinematic() {
    if (RingPoint* ring = CurrentRingPoint()) ring->SetCinematicEffect(nullptr);
    if (CinematicEffect* effect = _cinematicEffect.Get()) effect->Stop(false);
}

// --- Goals and misses ------------------------------------------------------------------------

void Game::OnGoal(int pointIndex, const Goal& goal) {
    if (_ball) _ball->SetFailTimer(false);
    _goalPointIdx = pointIndex;
    _goalLevelIdx = _level ? _level->levelIndex : -1;
    _haptics->Success();
    if (pointIndex == 0) SendFirstShotFailCount();
    // The slow-motion shot is graded as it was predicted.
    Goal graded = goal;
    std::optional<GoalType> wentIn;
    if (const RingPoint* ring = _level ? _level->GetRingByIndex(pointIndex) : nullptr) {
        CinematicEffect* effect = ring->GetCinematicEffect();
        if (effect && effect->IsPlay() && RingPoint::PreComputedGoal) graded.goalType = *RingPoint::PreComputedGoal;
        // The climax is the hoop it went through, its houses coloured and its labels rising,
        // not the ball rolling off down the road.
        if (effect && effect->IsPlay() && ring->GetRing()) effect->TurnTo(&ring->GetRing()->Object());
        wentIn = ring->StepGrade();
    }
    const int points = _scoringSystem.NextGoal(graded);
    _pointsCount += points;
    if (_connections.services && _connections.services->quests) _connections.services->quests->CheckMoney(points);
    if (graded.goalType != GoalType::Perfect) _effects->CheckEnrageVFX(0);
    _stats.CountGoal(graded.goalType, wentIn);
    spdlog::info("[Game] goal at ring point {}: {} points, {} in all", pointIndex, points, _pointsCount);
    PassRingPoint(pointIndex);
}

// A target beside the hoop knocked down: its points without advancing the perfect series. It
// never ends the level by itself; the next goal does.
void Game::OnDestructibleDestroy(const Goal& goal, RingDestructible& destructible) {
    const int points = _scoringSystem.GetPoints(goal);
    _pointsCount += points;
    if (_connections.services && _connections.services->quests) _connections.services->quests->CheckMoney(points);
    _haptics->Vibrate();
    if (IAnalytics* analytics = Analytics())
        analytics->LogDestructibleDestroy(destructible.Object().Name(), _level ? _level->levelIndex : currentLevel,
                                          _ringPointIndx);
    spdlog::info("[Game] a target destroyed at ring point {}: {} points, {} in all", _ringPointIndx, points, _pointsCount);
}

// The level ends when the score suffices; otherwise the camera moves on to the next ring point.
void Game::PassRingPoint(int pointIndex) {
    if (!_level) return;
    // Streamed before the next ring is looked up, since `pointIndex + 1` may lie in the segment
    // that joins now.
    StreamNextSegment(pointIndex);
    if (_pointsCount >= _level->ScoreToComplete()) {
        EndLevel();
        return;
    }
    RingPoint* next = _level->GetRingByIndex(pointIndex + 1);
    if (!next) {
        spdlog::error("[Game] level {} has no ring point {} and its score is not reached", _level->levelIndex, pointIndex + 1);
        return;
    }
    // The routine is kept so that StartLevel can stop it; a restart during the camera move depends
    // on that.
    _ringChangeRoutine = StartRoutine(SmoothSetRingPoint(next, pointIndex + 1));
}

// Segment s (rings 2s and 2s + 1) joins the street once the ring before it is passed; from the
// third segment on, the oldest goes back to the pool.
void Game::StreamNextSegment(int pointIndex) {
    // The rings come in pairs and only the second of a pair triggers the next segment: passing 1,
    // 3 or 5 streams one, passing 0, 2 or 4 does not.
    if (pointIndex % 2 == 0) return;
    auto* streamed = dynamic_cast<InfiniteLevel*>(_level.Get());
    if (!streamed) return;
    // False at ring 1 and true from ring 3 on, when the oldest segment may be given back.
    LevelSegment* segment = streamed->NextSegment(pointIndex > 2);
    if (!segment) {
        spdlog::error("[Game] level {} streamed no segment after ring point {}", streamed->levelIndex, pointIndex);
        return;
    }
    // This `s` is one higher than the one in the comment above the method: a value of 3 prepares
    // the pair as rings 4 and 5.
    const int s = streamed->CurrentSegment();
    if (RingPoint* first = segment->FirstRingPoint()) PreprocessRing(*first, 2 * s - 2);
    if (RingPoint* second = segment->SecondRingPoint()) PreprocessRing(*second, 2 * s - 1);
}

// For a fail that names no ring; it counts against the ring being played, so the wrong-ring check
// in OnFail does not drop it.
void Game::Fail() { OnFail(_ringPointIndx); }

void Game::OnFail(int pointIndex) {
    const int levelIndex = _level ? _level->levelIndex : -1;
    if (_goalLevelIdx == levelIndex && pointIndex == _goalPointIdx) return;   // the scored ball falling on
    // A ball that overshoots into another station's fail volume is not a miss here; checked
    // before anything changes, so the ball in flight is still judged by its own ring point.
    if (pointIndex != _ringPointIndx) {
        spdlog::debug("[Game] a fail from ring point {} while ring point {} plays is ignored", pointIndex, _ringPointIndx);
        return;
    }
    if (_ball) _ball->SetFailTimer(false);
    _state = State::Lose;
    _scoringSystem.Reset();
    _stats.CountMiss();
    if (IAnalytics* analytics = Analytics())
        analytics->LoseGame(levelIndex, _ringPointIndx, _pointsCount, _shootOnLevelCount);
    if (playSlowMotionType == SlowMotionParameter::OnlyLastRing || playSlowMotionType == SlowMotionParameter::AllGoalShoots)
        StopCinematic();
    RingPoint* ring = CurrentRingPoint();
    if (pointIndex > 0 && TutorialIsFinished()) {
        match_sounds::Lose(GetEngine());
        HideTutorialHand();
        const CinematicEffect* effect = ring ? ring->GetCinematicEffect() : nullptr;
        const bool cinematicPlays = effect && effect->IsPlay();
        if (!cinematicPlays && _ringPointIndx + 1 < Remote().MinimalRingNumberToShowRestartScreen()) {
            Restart(true);
        } else {
            ShowContinuePanel(_ringPointIndx);
        }
        return;
    }
    // A free retry: every miss on ring point 0, and every miss before the tutorial is finished.
    ++_firstRingShotFailCount;
    if (_ball) _effects->PlayFailVFX(_ball->Object());
    RingPoint::PreComputedGoal.reset();
    SetAimState();
    if (ring) {
        SetupRingPoint(*ring, pointIndex);
        if (RingPointMutator* mutator = ring->GetRingPointMutator()) mutator->ActivateHiding();
    }
    if (AimingHelper* aim = _aimHelper.Get()) {
        aim->SaveAimStartPosition();
        aim->checkMirroringAim = true;
    }
    if (IAnalytics* analytics = Analytics()) analytics->FirstShotFail();
}

void Game::ShowContinuePanel(int ringIndex) {
    // Counted per ring index and kept through restarts of the level, so repeated misses on the
    // same ring add up until NextLevel clears them.
    const int loses = ++_ringLoses[ringIndex];
    const RemoteSettingProvider& remote = Remote();
    IAds* ads = _connections.services ? _connections.services->ads.get() : nullptr;
    const bool continuesLeft = _continueUsed < remote.MaxContinueOnOneLevel();
    const char* panel = "LosePanel";
    // The offers are tried from best to least: skipping the ring, then continuing, then the plain
    // lose panel. With a skip count of 3, the third miss on one ring is the first that can offer
    // the skip. Both offers need a finished tutorial, an available video and a continue left.
    if (TutorialIsFinished() && remote.ShowSkipPanel() && loses >= remote.FailCountToShowSkipPanel() && ads &&
        ads->IsVideoADSAvailable(ADSType::InGameSkip) && continuesLeft) {
        panel = "SkipPanel";
    } else if (TutorialIsFinished() && ads && ads->IsVideoADSAvailable(ADSType::RestartVideo) && continuesLeft) {
        panel = "ContinuePanel";
    }
    if (!PushPanel(panel)) {
        // Without the panel the player could never leave the miss: the level starts over.
        spdlog::info("[Game] no {} to offer; the level starts over", panel);
        Restart(false);
    }
}

// Lets the player try the missed ring again with the points kept. The series stays reset, as
// OnFail has already cleared it.
void Game::Continue() {
    _goalPointIdx = _goalLevelIdx = -1;
    // Measured against MaxContinueOnOneLevel in ShowContinuePanel; StartLevel sets it back to 0.
    ++_continueUsed;
    ++_stats.continues;
    PushPanel("HUDPanel");
    SetAimState();
    if (RingPoint* ring = CurrentRingPoint()) SetupRingPoint(*ring, _ringPointIndx);
    if (_connections.services && _connections.services->quests) _connections.services->quests->CheckUseContinue();
    if (AimingHelper* aim = _aimHelper.Get()) {
        aim->SaveAimStartPosition();
        aim->checkMirroringAim = true;
    }
}

void Game::SkipRing() {
    SetShootState();
    if (_ball) _ball->SetFailTimer(false);
    _goalPointIdx = _ringPointIndx;
    _goalLevelIdx = _level ? _level->levelIndex : -1;
    if (_ringPointIndx == 0) SendFirstShotFailCount();
    ++_stats.skips;
    PassRingPoint(_ringPointIndx);
}

// --- Level end, restart, next ----------------------------------------------------------------

void Game::EndLevel() {
    PlayerProfile.currentLevel = currentLevel + 1;
    PlayerProfile.__isset.currentLevel = true;
    PlayerProfile.system.tutorialIsFinished = true;
    PlayerProfile.system.__isset.tutorialIsFinished = true;
    PlayerProfile.system.unrolledRolls += 1;
    PlayerProfile.system.__isset.unrolledRolls = true;
    SaveProfile();
    ++_stats.levelsWon;
    // A level won on a cinematic shot lets the slow-motion goal play out before the win panel.
    const RingPoint* ring = CurrentRingPoint();
    const CinematicEffect* effect = ring ? ring->GetCinematicEffect() : nullptr;
    StartRoutine(ShowWinScreen(effect ? effect->AdditionalTimaAfterGoal() : 0.0f));
    if (IAnalytics* analytics = Analytics())
        analytics->WinGame(_level ? _level->levelIndex : currentLevel, _ringPointIndx, _pointsCount, _shootOnLevelCount);
    spdlog::info("[Game] level {} won with {} points", currentLevel, _pointsCount);
}

engine::Routine Game::ShowWinScreen(float delay) {
    needShowRateUS = true;
    IsWaitingEndRond = true;
    co_await engine::WaitGameSeconds(delay);
    if (ILevelFactory* factory = _connections.levelFactory) {
        factory->PreloadLevel(currentLevel + 1);
        co_await engine::WaitUntil([factory] { return factory->IsPreloaded(); });
    }
    PushPanel("WinPanel");
    match_sounds::Win(GetEngine());
    if (_connections.services && _connections.services->leaderBoard)
        _connections.services->leaderBoard->SendScore(currentLevel + 1, LeaderBoard::Main);
    IsWaitingEndRond = false;
}

// Plays the same level again from its first ring. `pushPanel` is true after an early miss, where
// the player goes back to a start panel, and false when a lose panel could not be shown.
void Game::Restart(bool pushPanel) {
    isPlaying = true;
    ++_stats.restarts;
    if (_connections.services && _connections.services->ads)
        _connections.services->ads->ShowOrSkipInterstitial(ADSInterstitialType::LoseInterstitial);
    if (_connections.services && _connections.services->quests) _connections.services->quests->TryUpdatePlayersQuests();
    if (Level* level = _level.Get()) {
        // A streamed street is built again from its start, the same as the first time.
        if (auto* streamed = dynamic_cast<InfiniteLevel*>(level)) streamed->Restart();
        // For a streamed level this must follow its own restart, because StartLevel resets and
        // links the rings it finds in place.
        StartLevel(*level);
    }
    _pointsCount = 0;
    if (pushPanel) {
        IDailyBonus* dailyBonus = _connections.services ? _connections.services->dailyBonus.get() : nullptr;
        // The panel depends on progress. Without a finished tutorial play goes straight to the
        // HUD; a player who is below level 3 and has not started the second level gets PlayPanel
        // with no bonus check; everyone else is offered the daily bonus first, with PlayPanel if
        // none is shown.
        if (!TutorialIsFinished()) {
            PushPanel("HUDPanel");
        } else if (!PlayerProfile.system.isSecondLevelFirstTimeStarted && PlayerProfile.currentLevel < 3) {
            PushPanel("PlayPanel");
        } else if (!dailyBonus || !dailyBonus->TryToShowDailyBonus()) {
            PushPanel("PlayPanel");
        }
    }
    GetTime().SetTimeScale(1.0);
    // The level index is the same after a restart, so a mark left from ring 2 would make OnFail
    // swallow a real miss at ring 2 in the new run.
    _goalPointIdx = _goalLevelIdx = -1;
}

void Game::NextLevel() {
    isPlaying = true;
    // Catches up with the number EndLevel has already stored, so writing it to the profile again
    // does not skip a level.
    currentLevel += 1;
    PlayerProfile.currentLevel = currentLevel;
    PlayerProfile.__isset.currentLevel = true;
    if (_connections.services && _connections.services->quests) _connections.services->quests->TryUpdatePlayersQuests();
    SaveProfile();
    if (_connections.services && _connections.services->ads)
        _connections.services->ads->ShowOrSkipInterstitial(ADSInterstitialType::WinInterstitial);
    // ShowWinScreen waited for this preload before showing its panel.
    if (ILevelFactory* factory = _connections.levelFactory; factory && factory->IsPreloaded())
        if (Level* level = factory->StartPreloadedLevel()) StartLevel(*level);
    if (TutorialIsFinished()) ScheduleGiftNotification();
    GetTime().SetTimeScale(1.0);
    _goalPointIdx = _goalLevelIdx = -1;
    // The counts are kept by ring index alone, so ring 3 of the new level would otherwise inherit
    // the misses of ring 3 in the last one.
    _ringLoses.clear();
}

// Brings the rings and the ball in play into line with the balls chosen now. The state is left at
// Pause, so no throw is taken until Play or a new ring sets Aim.
void Game::UpdateBalls() {
    _state = State::Pause;
    if (!_connections.balls || !_level) return;
    _connections.balls->LoadBalls();
    for (int i = 0; i < _level->Length(); ++i) {
        RingPoint* ring = _level->GetRingByIndex(i);
        MatchBall* ball = _connections.balls->GetBallForRing(i);
        if (!ring || !ball) continue;
        _connections.balls->ShowOnStand(*ring, *ball);
        // The old link is cleared before the new one, so each ring answers to the ball it shows
        // and not to the one it had before.
        ring->ClearBallCollision();
        if (ball->NetCollider()) ring->LinkBallCollision(*ball->NetCollider());
    }
    if (_ball) {
        if (engine::RigidBody* body = _ball->Rigidbody()) body->SetKinematic(true);
        // The outgoing ball is parked before `_ball` changes. If the same ball is chosen again,
        // PlaceBallOnStand brings it back below.
        _ball->MoveTo(kOutOfSight, _ball->Object().GetTransform().Rotation(), false);
    }
    _ball = _connections.balls->GetBallForRing(_ringPointIndx);
    if (AimingHelper* aim = _aimHelper.Get()) aim->SetBall(_ball ? _ball->Rigidbody() : nullptr);
    if (RingPoint* ring = CurrentRingPoint()) {
        PlaceBallOnStand(*ring, false);
        if (RingPointMutator* mutator = ring->GetRingPointMutator()) mutator->ResetTutorial();
    }
}

// --- Slow motion, pause ----------------------------------------------------------------------

void Game::MakeSlowMotion(const engine::Curve& curve, float duration) {
    // A playing cinematic controls the pace of its throw, so another slow motion is dropped and
    // not queued.
    if (const CinematicEffect* effect = _cinematicEffect.Get(); effect && effect->IsPlay()) return;
    // A slow motion that replaces a running one scales the step from before either, and puts
    // that one back: noting the slowed step would leave physics on it after both had ended.
    if (!_slowMotionRoutine.IsRunning()) _fixedStepBeforeSlowMotion = GetTime().FixedDeltaTime();
    // Only one routine may write the clock; two at once would overwrite each other's scale on
    // every frame.
    _slowMotionRoutine.Stop();
    _slowMotionRoutine = StartRoutine(SlowMotionAsync(curve, duration));
}

// The curve is taken by value because the coroutine runs on after MakeSlowMotion has returned; a
// reference could then point to a curve that is gone.
engine::Routine Game::SlowMotionAsync(engine::Curve curve, float duration) {
    engine::Time& time = GetTime();
    // Measured in real time, because game time runs at the scale set here: a curve that touched 0
    // would stop its own clock and never end.
    const double start = time.RealTime();
    const double end = start + duration;
    const double fixedStep = _fixedStepBeforeSlowMotion;
    while (time.RealTime() < end) {
        // The curve is read over 0 to 1. The physics step shrinks with the scale: a step of 0.02
        // at scale 0.25 becomes 0.005, so motion stays smooth when slowed. A duration of 0 skips
        // the loop and goes straight to the restored values.
        const double scale = curve.Evaluate(static_cast<float>((time.RealTime() - start) / (end - start)));
        time.SetTimeScale(std::max(0.0, scale));
        // A stopped clock keeps its step: a step of 0 is no step.
        if (scale > 0.0) time.SetFixedDeltaTime(scale * fixedStep);
        co_await engine::NextFrame();
    }
    time.SetTimeScale(1.0);
    time.SetFixedDeltaTime(fixedStep);
}

// Stops only the clock. `_state` is left alone, so a throw in flight goes on from where it was
// once UnPause sets the scale to 1.
void Game::Pause() { GetTime().SetTimeScale(0.0); }

void Game::UnPause() { GetTime().SetTimeScale(1.0); }

void Game::SkipQuestUpdateTime() {
    if (_connections.services && _connections.services->quests) _connections.services->quests->SkipUpdateTime();
}

void Game::OnApplicationPause(bool paused) {
    if (paused) SaveProfile();
    if (IAnalytics* analytics = Analytics()) analytics->OnApplicationPause(paused);
}

void Game::OnApplicationQuit() { SaveProfile(); }

void Game::OnDestroy() {
    SaveProfile();
    // The leaderboard outlives the match; its answers came from this profile.
    if (_connections.services && _connections.services->leaderBoard) _connections.services->leaderBoard->SetSettingsProvider(nullptr);
    if (VFXController* vfx = _vfx.Get()) vfx->SetMatch(nullptr);   // it may outlive this controller
}

// --- Helpers ---------------------------------------------------------------------------------

bool Game::PushPanel(const char* className) {
    // Noted before the checks, so it holds the name even when the panel cannot be shown. The false
    // returned in that case is what lets ShowContinuePanel restart the level instead.
    _lastPanelRequested = className;
    UIController* ui = UIController::Instance();
    if (!ui || !ui->GetPanel(className)) {
        spdlog::info("[Game] no {} in this scene", className);
        return false;
    }
    return ui->PushPanel(className) != nullptr;
}

void Game::HideTutorialHand() const {
    if (UIController* ui = UIController::Instance(); ui && ui->topPanels.tutorial) ui->topPanels.tutorial->HideTutorial();
}

void Game::RestartTutorialHandTimer() const {
    if (UIController* ui = UIController::Instance(); ui && ui->topPanels.tutorial) ui->topPanels.tutorial->StartTimerForTutorial();
}

bool Game::TutorialIsFinished() const { return PlayerProfile.system.tutorialIsFinished; }

// The one place that chooses between the connected provider and the shared instance, in step with
// Create, which initialises only the latter.
const RemoteSettingProvider& Game::Remote() const {
    return _connections.remote ? *_connections.remote : RemoteSettingProvider::Instance();
}

void Game::ScheduleGiftNotification() const {
    if (!_connections.services || !_connections.services->notifications) return;
    _connections.services->notifications->ScheduleGiftNotification(
        profile::ProfileExtensions::GetTimeOfNextUpdateInSec(PlayerProfile.system.market));
}

// The free retries on ring point 0 since its last goal or skip.
void Game::SendFirstShotFailCount() {
    if (IAnalytics* analytics = Analytics())
        analytics->SendFirstShotFailCountBeforeGoal(_firstRingShotFailCount, currentLevel);
    _firstRingShotFailCount = 0;
}

void Game::LogHandBallsOnPlayStart() const {
    if (IAnalytics* analytics = Analytics()) analytics->LogHandBallsOnPlayStart(PlayerProfile.inventory.activeDeck.cards);
}

IAnalytics* Game::Analytics() const { return _connections.services ? _connections.services->analytics.get() : nullptr; }

void Game::LogLoadingEvent(const char* step) const {
    if (_connections.services && _connections.services->analytics) _connections.services->analytics->LogLoadingEvent(step);
}

engine::SceneObject* Game::BallInPlay() const { return _ball ? &_ball->Object() : nullptr; }

// Null when the balls came in through the connections, as Create then builds no collection of its
// own.
BallCollection* Game::GetBallCollection() const { return _ballCollection ? &_ballCollection->Collection() : nullptr; }

// Looked up anew each time from the level and `_ringPointIndx`, so the result changes as soon as
// either does. Callers have to expect null, for instance before a level has started.
RingPoint* Game::CurrentRingPoint() const {
    Level* level = _level.Get();
    return level ? level->GetRingByIndex(_ringPointIndx) : nullptr;
}

int Game::CurrentStage() const { return _level ? _level->levelIndex : 0; }

int Game::RingPointsCount() const { return _level ? _level->Length() : 0; }

// The share of the level's goal reached so far: 30 of 120 points give 0.25, and 150 of 120 are
// held at 1. A goal of 0 or less, or no level, counts as full, which also avoids dividing by zero.
float Game::ProgressValue() const {
    const int target = _level ? _level->ScoreToComplete() : 0;
    if (target <= 0) return 1.0f;
    return std::clamp(static_cast<float>(_pointsCount) / static_cast<float>(target), 0.0f, 1.0f);
}

int Game::RingLoses(int ringIndex) const {
    // Uses find because this method is const; the index operator would insert an entry for a ring
    // that was never missed.
    const auto found = _ringLoses.find(ringIndex);
    return found == _ringLoses.end() ? 0 : found->second;
}

// The fixed colour serves until a level has started and can give its own.
glm::vec4 Game::LevelColor() const { return _level ? _level->PaintingColor() : glm::vec4(1.0f, 0.55f, 0.25f, 1.0f); }
