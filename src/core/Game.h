#pragma once

// The match controller of the game scene.
//
//   [creation]   Awake + Connect: the profile (load or create and save), the owned systems
//   [first frame] Start: camera, balls, scoring by rarity, StartGame (level, Pause or play)
//   [the match]  StartLevel, SetupRingPoint / SmoothSetRingPoint, Play, Update (aim), Shoot,
//                OnGoal (a streamed street grows a segment every second ring point),
//                OnDestructibleDestroy, OnFail (free retry, restart, continue/skip/lose),
//                SkipRing, Continue, EndLevel, Restart, NextLevel, slow motion, UpdateBalls
//   [saving]     SaveProfile at the save points (level won, next level, pause, quit, destroy)
//
// What later work owns is reached through interfaces with logging stand-ins (GameServices):
// quests, rewards, daily bonus, notifications, analytics, ads, leaderboard, time server. Panels
// are pushed by class name when the scene's UIController has them; a miss whose panel is
// missing starts the level over, so the player is never left on a miss.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/MatchStats.h"
#include "engine/scene/SceneSingleton.h"
#include "engine/assets/Curve.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "gameplay/Ball.h"
#include "gameplay/CinematicChoice.h"
#include "gameplay/Goal.h"
#include "gameplay/MatchEffects.h"
#include "gameplay/MatchState.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/RingPointRules.h"
#include "gameplay/ScoringSystem.h"
#include "gameplay/vfx/VFXMatch.h"
#include "platform/Haptics.h"
#include "core/GameActions.h"
#include "profile/Records.h"

class AimingHelper;
class BallCollection;
class CinematicEffect;
class CollectionBalls;
class DeckSystem;
class IAnalytics;
class GameSettingsProvider;
class RemoteSettingProvider;
class ILevelFactory;
class ProfileSession;
class Level;
class MatchBall;
class MatchBalls;
class QualitySetter;
class RingDestructible;
class RingPoint;
class VFXController;
struct BallsCollectionConfig;
struct GameServices;

namespace engine {
class SceneCamera;
}

// Where the game scene keeps its profile and what it reaches; every pointer may be null.
struct GameConnections {
    GameServices* services = nullptr;           // analytics, quests, ads; null: only logged
    MatchBalls* balls = nullptr;                // the balls in play
    ILevelFactory* levelFactory = nullptr;      // null: no level until one is started by hand
    std::optional<std::filesystem::path> dataDir;   // the profile's directory; none: an unsaved profile
    profile::BallType starterBall = profile::BallType::Ball01_Starter;
    // Without `balls`, the controller makes the deck's ball collection from this catalogue.
    std::shared_ptr<const BallsCollectionConfig> catalogue;
    // The remote values the match follows; null: the process's RemoteSettingProvider::Instance().
    const RemoteSettingProvider* remote = nullptr;
};

class Game : public engine::SceneSingleton<Game>,
             public RingPointMatch,
             public ShotInputTarget,
             public BallMatch,
             public VFXMatch {
public:
    using State = MatchState;
    using SlowMotionParameter = ::SlowMotionParameter;
    using TutorialParameter = ::TutorialParameter;

    static constexpr const char* CurrencySymbol = "$";
    // The level being played, from 1; outlives the scene.
    static inline int currentLevel = 1;
    // False until the first Restart or NextLevel; then StartGame goes straight into play.
    static inline bool isPlaying = false;

    // --- Set in the scene ---------------------------------------------------------------------
    SlowMotionParameter playSlowMotionType = SlowMotionParameter::OnlyLastRing;
    TutorialParameter tutorialParameter = TutorialParameter::On;

    // --- Match state others read --------------------------------------------------------------
    bool IsWaitingEndRond = false;   // from the win sequence's start until the win panel shows
    bool needShowRateUS = false;     // a level was won; the play panel decides on the rating prompt
    profile::Profile PlayerProfile;

    engine::Event<> OnStartRingPointChange;
    engine::Event<bool> OnRingPointChanged;   // cameraIsLeft
    engine::Event<RingPoint&> OnProcessRing;

    Game();
    ~Game() override;

    // The scene builder hands over what the template cannot say. Call once, before the first
    // frame; the profile is loaded as soon as the component has woken and is connected.
    void Connect(GameConnections connections);
    // The scene's VFXController is found on its own; these override what the scene holds.
    void SetEffects(MatchEffects* effects);
    void SetHaptics(platform::Haptics* haptics);
    // A scene with a QualitySetter takes its camera on the first frame instead.
    void SetMainCamera(engine::SceneCamera* camera);
    // The scene's cinematic camera, when the scene builder has it rather than the scene.
    void SetCinematicEffect(CinematicEffect* effect);

    // --- Operations other parts call ----------------------------------------------------------
    void Play() override;
    void Shoot() override;
    // The ball's fail timer: a miss on the current ring point.
    void Fail() override;
    void Continue();
    void SkipRing();
    void Restart(bool pushPanel);
    void NextLevel();
    void UpdateBalls();
    void SaveProfile();
    void InitProfile();
    void MakeSlowMotion(const engine::Curve& curve, float duration) override;
    bool SlowmotionIsPlaying() const { return _slowMotionRoutine.IsRunning(); }
    bool IsWaitingForEndRound() const { return IsWaitingEndRond; }
    void Pause();
    void UnPause();
    // Debug menu: the quest timers run out now.
    void SkipQuestUpdateTime();

    // --- The match's steps (public for the level flow and tests) -------------------------------
    void StartGame();
    // The level of the profile's index from the factory; without a factory, nothing.
    void StartLevel();
    void StartLevel(Level& level);
    void PreprocessRing(RingPoint& ring, int pointIndex);
    void SetupRingPoint(RingPoint& ring, int pointIndex);
    void OnGoal(int pointIndex, const Goal& goal);
    void OnFail(int pointIndex);
    void OnDestructibleDestroy(const Goal& goal, RingDestructible& destructible);
    void EndLevel();

    // --- Read-only ---------------------------------------------------------------------------
    State GameState() const override { return _state; }
    AimingHelper* AimHelper() const override { return _aimHelper.Get(); }
    MatchBall* Ball() const { return _ball; }
    Level* GetLevel() const { return _level.Get(); }
    engine::SceneCamera* Camera() const { return _mainCamera.Get(); }
    QualitySetter* GetQualitySetter() const { return _quality.Get(); }
    int CurrentRingPointIndx() const { return _ringPointIndx; }
    int PointsCount() const { return _pointsCount; }
    int CurrentStage() const;
    int RingPointsCount() const;
    float ProgressValue() const;
    bool isRingSetup() const { return _isRingPointSetup; }
    int FirstRingShotFailCount() const { return _firstRingShotFailCount; }
    int RingLoses(int ringIndex) const;
    int ContinueUsed() const { return _continueUsed; }
    float TimeForLucky() const { return _rules.TimeForLucky; }
    float TimeForDirtyPerfect() const { return _rules.TimeForDirtyPerfect; }
    int PerfectXToExplosion() const { return _rules.PerfectXToExplosion; }
    float Power() const { return _power; }
    ScoringSystem& GetScoringSystem() { return _scoringSystem; }
    DeckSystem* GetDeckSystem() const { return _deckSystem.get(); }
    // Null when the scene handed its own balls.
    BallCollection* GetBallCollection() const;
    const MatchStats& Stats() const { return _stats; }
    platform::Haptics& Haptics() const { return *_haptics; }
    RingPoint* CurrentRingPoint() const;
    // The scene's one cinematic camera; null when the scene has none.
    CinematicEffect* GetCinematicEffect() const { return _cinematicEffect.Get(); }
    // The scene's level factory; null when the scene has none.
    ILevelFactory* GetLevelFactory() const { return _connections.levelFactory; }
    // The game's rules on the profile and remote values; null until the controller is created.
    const GameSettingsProvider* SettingsProvider() const { return _settingsProvider.get(); }
    // The panel the match asked for last ("HUDPanel", "ContinuePanel", ...), shown or not;
    // empty before the first.
    const std::string& LastPanelRequested() const { return _lastPanelRequested; }

    // RingPointMatch
    bool IsShooting() const override { return _state == State::Shoot; }
    int PerfectX() const override { return _scoringSystem.PerfectSeriesLength(); }
    glm::vec4 LevelColor() const override;

    // VFXMatch (PerfectX above serves both)
    int GoalPoints(const Goal& goal) const override { return _scoringSystem.GetPoints(goal); }
    engine::SceneObject* BallInPlay() const override;

    // "power", "playSlowMotionType", "tutorialParameter", "timeForLucky", "timeForDirtyPerfect",
    // "perfectXToExplosion", "cameraMoveDelay", "cameraMoveTime", "cameraMoveCurve",
    // "cameraRotateCurve".
    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    class SettingsSource;

    void Create();
    void FindSceneParts();
    void InstallScoringByRarity();
    void PushStartPanel();
    bool PushPanel(const char* className);
    void ShowContinuePanel(int ringIndex);
    void SetAimState();
    void SetShootState();
    void SetupSlowMotionIfNeeded(int pointIndex);
    void StopCinematic();
    void PassRingPoint(int pointIndex);
    engine::Routine SmoothSetRingPoint(RingPoint* ring, int pointIndex);
    engine::Routine ShowWinScreen(float delay);
    engine::Routine SlowMotionAsync(engine::Curve curve, float duration);
    void PlaceBallOnStand(RingPoint& ring, bool forceTrails);
    void LinkRing(RingPoint& ring, int pointIndex);
    bool TutorialIsFinished() const;
    void HideTutorialHand() const;
    void RestartTutorialHandTimer() const;
    const RemoteSettingProvider& Remote() const;
    // A streamed level grows by one segment after every second ring point passed.
    void StreamNextSegment(int pointIndex);
    void ScheduleGiftNotification() const;
    // The scene's analytics; null in a scene built without services.
    IAnalytics* Analytics() const;
    void SendFirstShotFailCount();
    void LogLoadingEvent(const char* step) const;
    void LogHandBallsOnPlayStart() const;

    // Set in the scene.
    float _power = 10.0f;
    RingPointRules _rules;
    float _cameraMoveDelay = 0.5f;   // s of game time after a goal before the camera moves on
    float _cameraMoveTime = 1.0f;    // s of game time the move takes
    engine::Curve _cameraMoveCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Curve _cameraRotateCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // Reached.
    GameConnections _connections;
    bool _connected = false;
    bool _awake = false;
    bool _created = false;
    engine::Ref<AimingHelper> _aimHelper;
    engine::Ref<CinematicEffect> _cinematicEffect;
    engine::Ref<engine::SceneCamera> _mainCamera;
    engine::Ref<QualitySetter> _quality;
    engine::Ref<VFXController> _vfx;
    LoggedMatchEffects _loggedEffects;
    MatchEffects* _effects = &_loggedEffects;
    platform::DesktopHaptics _desktopHaptics;
    platform::Haptics* _haptics = &_desktopHaptics;
    std::unique_ptr<ProfileSession> _profileSession;   // null without a data directory
    std::unique_ptr<DeckSystem> _deckSystem;           // the rules on PlayerProfile's inventory
    std::unique_ptr<CollectionBalls> _ballCollection;  // when the scene hands no balls
    bool _profileLoaded = false;
    ScoringSystem _scoringSystem;
    std::unique_ptr<SettingsSource> _settingsSource;               // the provider's view of this match
    std::unique_ptr<GameSettingsProvider> _settingsProvider;
    std::string _lastPanelRequested;

    // The match.
    State _state = State::Pause;
    MatchBall* _ball = nullptr;
    engine::Ref<Level> _level;
    int _ringPointIndx = 0;
    int _pointsCount = 0;
    int _continueUsed = 0;
    std::map<int, int> _ringLoses;
    int _firstRingShotFailCount = 0;
    int _shootOnLevelCount = 0;
    int _goalPointIdx = -1;
    int _goalLevelIdx = -1;
    bool _isRingPointSetup = false;
    engine::RoutineHandle _slowMotionRoutine;
    double _fixedStepBeforeSlowMotion = 0.02;   // s of game time
    engine::RoutineHandle _ringChangeRoutine;
    // How each prepared ring point reports to the match: as which index, through which links.
    struct RingLink {
        int index = 0;
        engine::Subscription goal;
        engine::Subscription fail;
        engine::Subscription destructible;
        engine::Subscription precompute;   // kept across FullReset: made once per ring point
    };
    std::map<const RingPoint*, RingLink> _ringLinks;
    MatchStats _stats;
};
