#include "core/SceneMatch.h"

#include <spdlog/spdlog.h>

#include "collection/BallCollection.h"
#include "core/Game.h"
#include "core/SceneLevelFactory.h"
#include "core/StartPanel.h"
#include "core/TutorialAim.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AimingHelper.h"
#include "levels/Level.h"
#include "levels/LevelFactory.h"
#include "levels/LevelGroups.h"
#include "profile/file/ProfileFile.h"
#include "settings/GameSettingsProvider.h"
#include "settings/QualitySetter.h"

namespace {

LevelCard CardOf(const Level& level) {
    LevelCard card;
    card.boardColors = level.BoardColor();
    card.silhouette = level.GetSilhouette();
    card.levelIndex = level.levelIndex;
    card.groupEnd = level.levelsInGroup > 0 ? level.levelsInGroup : LevelGroups::GetLevelsCountInGroup(level.levelIndex);
    card.goal = level.ScoreToComplete();
    card.cityName = level.CityNameKey();
    return card;
}

std::string SpriteName(BallCollection* collection, profile::BallType type) {
    return collection ? collection->BallSpriteName(type) : std::string();
}

}  // namespace

SceneMatch::SceneMatch(SceneMatchWiring wiring) : _wiring(std::move(wiring)) {}

// --- The level being played ----------------------------------------------------------------

LevelFactory* SceneMatch::Factory(const Game& game) {
    engine::Scene* scene = game.Object().GetScene();
    SceneLevelFactory* levels = scene ? scene->FindObjectOfType<SceneLevelFactory>() : nullptr;
    LevelFactory* factory = levels ? levels->Factory() : nullptr;
    return factory && factory->IsConfigured() ? factory : nullptr;
}

bool SceneMatch::HasMatch() const { return Game::Instance() != nullptr; }

MatchState SceneMatch::GameState() const {
    const Game* game = Game::Instance();
    return game ? game->GameState() : MatchState::Pause;
}

int SceneMatch::PointsCount() const {
    const Game* game = Game::Instance();
    return game ? game->PointsCount() : 0;
}

float SceneMatch::ProgressValue() const {
    const Game* game = Game::Instance();
    return game && game->GetLevel() ? game->ProgressValue() : 0.0f;
}

int SceneMatch::CurrentLevel() const { return Game::currentLevel; }

int SceneMatch::CurrentRingPointIndx() const {
    const Game* game = Game::Instance();
    return game ? game->CurrentRingPointIndx() : 0;
}

std::optional<LevelCard> SceneMatch::CurrentLevelCard() const {
    const Game* game = Game::Instance();
    const Level* level = game ? game->GetLevel() : nullptr;
    if (!level) return std::nullopt;
    return CardOf(*level);
}

std::optional<LevelCard> SceneMatch::LevelCardFor(int levelIndex) const {
    const Game* game = Game::Instance();
    if (!game) return std::nullopt;
    // The level already built (the one played, or the next one waiting) knows its own card.
    if (const Level* level = game->GetLevel(); level && level->levelIndex == levelIndex) return CardOf(*level);
    LevelFactory* factory = Factory(*game);
    if (!factory) return std::nullopt;
    if (const Level* next = factory->IsPreloaded() ? factory->PreloadedLevel() : nullptr;
        next && next->levelIndex == levelIndex)
        return CardOf(*next);
    // Asking the factory reads the level's assets and logs; a panel asks every frame.
    if (_cached && _cachedFactory == factory && _cached->levelIndex == levelIndex) return _cached;
    const CityVisualPreset visual = factory->GetVisualPresetByLevelIndex(levelIndex);
    LevelCard card;
    card.boardColors = visual.colors.boardColors;
    card.silhouette = visual.silhouette;
    card.levelIndex = levelIndex;
    card.groupEnd = factory->GetLevelsCountInGroup(levelIndex);
    card.goal = factory->GetScoreForCompleteLevel(levelIndex);
    card.cityName = factory->GetCityNameByIndex(levelIndex);
    _cached = card;
    _cachedFactory = factory;
    return card;
}

int SceneMatch::GetLevelsCountInGroup(int levelIndex) const { return LevelGroups::GetLevelsCountInGroup(levelIndex); }

// --- The aim and the finger hint ------------------------------------------------------------

bool SceneMatch::ShowAim() const {
    const Game* game = Game::Instance();
    return game && game->showAim;
}

glm::vec2 SceneMatch::DragStartPosition() const {
    const Game* game = Game::Instance();
    return game ? game->dragStartPosition : glm::vec2(0.0f);
}

std::optional<PullHint> SceneMatch::TutorialPull(glm::vec2 screenSize, float dpi) const {
    const Game* game = Game::Instance();
    const TutorialAim* tutorial = game ? game->Object().GetComponent<TutorialAim>() : nullptr;
    const std::optional<glm::vec2> drag = tutorial ? tutorial->Drag() : std::nullopt;
    const engine::SceneCamera* camera = game ? game->Camera() : nullptr;
    const AimingHelper* aim = game ? game->AimHelper() : nullptr;
    if (!drag || !camera || !aim || !(screenSize.x > 0.0f && screenSize.y > 0.0f)) return std::nullopt;
    // The ball where the main camera shows it on that screen.
    const engine::Camera view = camera->ToCamera();
    const glm::vec4 clip = view.Projection(screenSize.x / screenSize.y) * view.View() * glm::vec4(aim->StartAimPosition(), 1.0f);
    if (clip.w < 1e-6f) return std::nullopt;   // behind the camera
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    PullHint hint;
    hint.ball = glm::vec2((ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y);
    hint.drag = *drag * engine::ScreenMetrics::UsableDpi(dpi);
    return hint;
}

TutorialParameter SceneMatch::tutorialParameter() const {
    const Game* game = Game::Instance();
    return game ? game->tutorialParameter : TutorialParameter::On;
}

bool SceneMatch::SlowmotionIsPlaying() const {
    const Game* game = Game::Instance();
    return game && game->SlowmotionIsPlaying();
}

bool SceneMatch::IsWaitingForEndRound() const {
    const Game* game = Game::Instance();
    return game && game->IsWaitingForEndRound();
}

engine::Event<bool>& SceneMatch::OnRingPointChanged() {
    if (Game* game = Game::Instance()) return game->OnRingPointChanged;
    return _ringPointChanged;
}

// --- Balls -----------------------------------------------------------------------------------

std::string SceneMatch::BallSpriteForRing(int ringIndex) const {
    const Game* game = Game::Instance();
    BallCollection* collection = game ? game->GetBallCollection() : nullptr;
    if (!collection) return {};
    return SpriteName(collection, collection->GetBallTypeForRing(ringIndex));
}

profile::BallType SceneMatch::GetRandomBall() {
    const Game* game = Game::Instance();
    if (BallCollection* collection = game ? game->GetBallCollection() : nullptr) return collection->GetRandomBall();
    return profile::BallType::Ball01_Starter;
}

std::string SceneMatch::GetBallSprite(profile::BallType type) const {
    const Game* game = Game::Instance();
    return SpriteName(game ? game->GetBallCollection() : nullptr, type);
}

void SceneMatch::UpdateBalls() {
    if (Game* game = Game::Instance()) return game->UpdateBalls();
    spdlog::info("[Game] UpdateBalls: no match in this scene");
}

// --- The match's operations and rules --------------------------------------------------------

void SceneMatch::Play() {
    if (Game* game = Game::Instance()) return game->Play();
    spdlog::info("[Game] Play: no match in this scene");
}

void SceneMatch::NextLevel() {
    if (Game* game = Game::Instance()) return game->NextLevel();
    spdlog::info("[Game] NextLevel: no match in this scene");
}

void SceneMatch::Restart(bool pushPanel) {
    if (Game* game = Game::Instance()) return game->Restart(pushPanel);
    spdlog::info("[Game] Restart (pushPanel {}): no match in this scene", pushPanel);
}

void SceneMatch::Continue() {
    if (Game* game = Game::Instance()) return game->Continue();
    spdlog::info("[Game] Continue: no match in this scene");
}

void SceneMatch::SkipRing() {
    if (Game* game = Game::Instance()) return game->SkipRing();
    spdlog::info("[Game] SkipRing: no match in this scene");
}

void SceneMatch::PushStartPanel() {
    PushFirstPanel(PlayerProfile(), _wiring.store, _wiring.gdprConfig.get(), tutorialParameter());
}

bool SceneMatch::TakeNeedShowRateUS() {
    Game* game = Game::Instance();
    if (!game || !game->needShowRateUS) return false;
    game->needShowRateUS = false;
    return true;
}

bool SceneMatch::IsInGameSkipButtonActive() const {
    const Game* game = Game::Instance();
    const GameSettingsProvider* settings = game ? game->SettingsProvider() : nullptr;
    return settings && settings->IsInGameSkipButtonActive();
}

bool SceneMatch::CanShowDailyBonusButtonOnPlayPanel() {
    const profile::Profile* player = PlayerProfile();
    if (!player) {
        spdlog::info("[Game] CanShowDailyBonusButtonOnPlayPanel: no profile, so no");
        return false;
    }
    return player->system.tutorialIsFinished && (player->system.isSecondLevelFirstTimeStarted || player->currentLevel > 2);
}

// --- The profile -----------------------------------------------------------------------------

profile::Profile* SceneMatch::PlayerProfile() {
    if (Game* game = Game::Instance()) return &game->PlayerProfile;
    return _wiring.profile ? &_wiring.profile->PlayerProfile() : nullptr;
}

void SceneMatch::SaveProfile() {
    if (Game* game = Game::Instance()) return game->SaveProfile();
    if (!_wiring.profile) {
        spdlog::info("[Game] SaveProfile: no profile loaded");
        return;
    }
    _wiring.profile->Save();
}

void SceneMatch::SetLeaderBoardSignInOfferShowed() {
    profile::Profile* player = PlayerProfile();
    if (!player) {
        spdlog::info("[Game] IsLeaderBoardSignInOfferShowed set: no profile");
        return;
    }
    player->__isset.system = true;
    player->system.__set_isLeaderBoardSignInOfferShowed(true);
}

// --- The device and the run ------------------------------------------------------------------

void SceneMatch::SetHapticsOn(bool on) {
    if (Game* game = Game::Instance()) return game->Haptics().SetEnabled(on);
    spdlog::info("[Game] haptics {}: no match in this scene", on ? "on" : "off");
}

void SceneMatch::Vibrate() {
    if (Game* game = Game::Instance()) return game->Haptics().Vibrate();
    spdlog::info("[Game] vibrate: no match in this scene");
}

void SceneMatch::SetupAntialiasing(bool on) {
    Game* game = Game::Instance();
    engine::Scene* scene = game ? game->Object().GetScene() : nullptr;
    if (QualitySetter* quality = scene ? scene->FindObjectOfType<QualitySetter>() : nullptr) {
        return quality->SetupAntialiasing(on);
    }
    spdlog::info("[QualitySetter] SetupAntialiasing({}): no quality setter in this scene", on);
}

void SceneMatch::ApplicationQuit() {
    spdlog::info("[Game] ApplicationQuit{}", _wiring.quit ? "" : ": nothing to quit");
    if (_wiring.quit) _wiring.quit();
}
