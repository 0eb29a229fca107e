#include "core/SceneMatchView.h"

#include <spdlog/spdlog.h>

#include "collection/BallCollection.h"
#include "core/Game.h"
#include "core/SceneLevelFactory.h"
#include "core/TutorialAim.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "levels/Level.h"
#include "levels/LevelFactory.h"
#include "levels/LevelGroups.h"
#include "gameplay/AimingHelper.h"
#include "settings/GameSettingsProvider.h"

namespace {

LevelCard CardOf(const Level& level) {
    LevelCard card;
    card.boardColors = level.BoardColor();
    card.silhouette = level.GetSilhouette();
    card.levelIndex = level.levelIndex;
    // A positive count stored in the level wins; with 0 or less the group end is worked out from
    // the level's index instead.
    card.groupEnd = level.levelsInGroup > 0 ? level.levelsInGroup : LevelGroups::GetLevelsCountInGroup(level.levelIndex);
    card.goal = level.ScoreToComplete();
    card.cityName = level.CityNameKey();
    return card;
}

std::string SpriteName(BallCollection* collection, profile::BallType type) {
    // Without a collection the name is empty, so callers may pass a null pointer.
    return collection ? collection->BallSpriteName(type) : std::string();
}

}  // namespace

// Finds the factory through the SceneLevelFactory in the match's scene, where each link may be
// missing. It tests IsConfigured() itself rather than going through Ready(), so a panel's question
// does not log an unready factory. The scene is searched again on each call.
LevelFactory* SceneMatchView::Factory(const Game& game) {
    engine::Scene* scene = game.Object().GetScene();
    SceneLevelFactory* levels = scene ? scene->FindObjectOfType<SceneLevelFactory>() : nullptr;
    LevelFactory* factory = levels ? levels->Factory() : nullptr;
    return factory && factory->IsConfigured() ? factory : nullptr;
}

bool SceneMatchView::HasMatch() const { return Game::Instance() != nullptr; }

MatchState SceneMatchView::GameState() const {
    const Game* game = Game::Instance();
    return game ? game->GameState() : MatchState::Pause;
}

int SceneMatchView::PointsCount() const {
    const Game* game = Game::Instance();
    return game ? game->PointsCount() : 0;
}

float SceneMatchView::ProgressValue() const {
    const Game* game = Game::Instance();
    // A match without a level has no goal to measure the points against, so both are checked
    // before the match is asked.
    return game && game->GetLevel() ? game->ProgressValue() : 0.0f;
}

// The number is a static of Game and can be read with no instance, so it does not fall back to a
// neutral value.
int SceneMatchView::CurrentLevel() const { return Game::currentLevel; }

int SceneMatchView::CurrentRingPointIndx() const {
    const Game* game = Game::Instance();
    return game ? game->CurrentRingPointIndx() : 0;
}

std::optional<LevelCard> SceneMatchView::CurrentLevelCard() const {
    const Game* game = Game::Instance();
    const Level* level = game ? game->GetLevel() : nullptr;
    // The match can exist without a level, which gives no card just as having no match does.
    if (!level) return std::nullopt;
    return CardOf(*level);
}

std::optional<LevelCard> SceneMatchView::LevelCardFor(int levelIndex) const {
    const Game* game = Game::Instance();
    if (!game) return std::nullopt;
    // The level already built (the one played, or the next one waiting) knows its own card.
    if (const Level* level = game->GetLevel(); level && level->levelIndex == levelIndex) return CardOf(*level);
    LevelFactory* factory = Factory(*game);
    if (!factory) return std::nullopt;
    // The waiting level is used only if its index is the one asked for. With level 7 preloaded, a
    // request for 8 goes on to the cache and then to the presets.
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
    // Just one card is kept, and both the level index and the factory must agree for it to be used
    // again. Requests for 5, 5 and 6 build a card for the first 5 and for 6; going back to 5
    // builds it anew. Anything new that a card depends on has to join this key, or panels would go
    // on showing the old card.
    _cached = card;
    _cachedFactory = factory;
    return card;
}

int SceneMatchView::GetLevelsCountInGroup(int levelIndex) const { return LevelGroups::GetLevelsCountInGroup(levelIndex); }

bool SceneMatchView::ShowAim() const {
    const Game* game = Game::Instance();
    return game && game->showAim;
}

glm::vec2 SceneMatchView::DragStartPosition() const {
    const Game* game = Game::Instance();
    return game ? game->dragStartPosition : glm::vec2(0.0f);
}

std::optional<PullHint> SceneMatchView::TutorialPull(glm::vec2 screenSize, float dpi) const {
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

std::string SceneMatchView::BallSpriteForRing(int ringIndex) const {
    const Game* game = Game::Instance();
    BallCollection* collection = game ? game->GetBallCollection() : nullptr;
    if (!collection) return {};
    // The ring index leads to a ball type first and the type to a sprite name, the same last step
    // GetBallSprite() takes.
    return SpriteName(collection, collection->GetBallTypeForRing(ringIndex));
}

profile::BallType SceneMatchView::GetRandomBall() {
    const Game* game = Game::Instance();
    if (BallCollection* collection = game ? game->GetBallCollection() : nullptr) return collection->GetRandomBall();
    return profile::BallType::Ball01_Starter;
}

std::string SceneMatchView::GetBallSprite(profile::BallType type) const {
    const Game* game = Game::Instance();
    return SpriteName(game ? game->GetBallCollection() : nullptr, type);
}

void SceneMatchView::Continue() {
    // Returns with the call, so the line below is logged only when there is no match; SkipRing()
    // and UpdateBalls() work the same way.
    if (Game* game = Game::Instance()) return game->Continue();
    spdlog::info("[Game] Continue: no match in this scene");
}

void SceneMatchView::SkipRing() {
    if (Game* game = Game::Instance()) return game->SkipRing();
    spdlog::info("[Game] SkipRing: no match in this scene");
}

void SceneMatchView::UpdateBalls() {
    if (Game* game = Game::Instance()) return game->UpdateBalls();
    spdlog::info("[Game] UpdateBalls: no match in this scene");
}

bool SceneMatchView::TakeNeedShowRateUS() {
    Game* game = Game::Instance();
    // No match and a lowered flag both answer false, and neither changes anything.
    if (!game || !game->needShowRateUS) return false;
    // Clearing the flag here makes each request count once: the first call after the match raises
    // it gives true, the next gives false until it is raised again.
    game->needShowRateUS = false;
    return true;
}

bool SceneMatchView::IsInGameSkipButtonActive() const {
    const Game* game = Game::Instance();
    const GameSettingsProvider* settings = game ? game->SettingsProvider() : nullptr;
    // A missing match or settings provider leaves the pointer null, and the button then counts as
    // inactive.
    return settings && settings->IsInGameSkipButtonActive();
}
