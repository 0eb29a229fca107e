/*
 * Runs the boot as one coroutine spread over many frames. It loads the game scene beside the boot
 * scene but holds its activation back until the services are initialised and the templates warmed
 * up. Releasing the hold lets the load complete, and the completion handler then switches the
 * active scene and unloads the boot scene.
 */
#include "core/Initialize.h"

#include "engine/assets/JsonReader.h"
#include "engine/loop/Engine.h"
#include "services/Ads.h"
#include "services/LeaderBoard.h"

#include <spdlog/spdlog.h>

void Initialize::Connect(Configs configs, ILeaderBoard* leaderBoard, IAds* ads) {
    _configs = configs;
    _leaderBoard = leaderBoard;
    _ads = ads;
}

void Initialize::Configure(const engine::JsonReader& fields) {
    // The first problem stops the reading; the template library reports it and builds nothing.
    if (!fields.Optional("gameSceneBuildIndex", gameSceneBuildIndex)) return;
    // Without this index the reading ends here and the template list is not read.
    if (!fields.Required("initSceneBuildIndex", initSceneBuildIndex)) return;
    fields.Optional("spawnedGameObjects", spawnedGameObjects);
}

void Initialize::Start() { StartRoutine(Boot()); }

engine::Routine Initialize::Boot() {
    _progress = 0.0f;
    engine::SceneManager& scenes = GetEngine().Scenes();
    spdlog::info("[Initialize] loading the game scene (build index {})", gameSceneBuildIndex);
    // Additive, so the boot scene and this coroutine live on while the game scene loads.
    _gameSceneLoad = scenes.LoadSceneAsync(gameSceneBuildIndex, engine::LoadSceneMode::Additive);
    _gameSceneLoad->SetAllowSceneActivation(false);
    _gameSceneLoaded = _gameSceneLoad->Completed.Subscribe([this] { OnGameSceneLoaded(); });
    // The load fills the first part of the bar, scaled by 0.8: a load at 0.5 shows 0.4.
    while (_gameSceneLoad->Progress() < 0.8f) {
        _progress = _gameSceneLoad->Progress() * 0.8f;
        co_await engine::NextFrame();
    }

    // A null service is skipped; otherwise the boot waits here until its initialisation ends.
    if (_leaderBoard) co_await _leaderBoard->InitAsync();

    const std::size_t count = spawnedGameObjects.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The instance lives for one frame and is then destroyed. It is held through a Ref because
        // it may already be gone after the wait. With three templates the progress goes 0.8, 0.9,
        // 1.0.
        const engine::Ref<engine::SceneObject> instance = Object().GetScene()->Instantiate(
            spawnedGameObjects[i], {nullptr, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
        // With one template the step i / (count - 1) would divide by zero; it counts as done.
        const float done = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        _progress = 0.8f + done * 0.2f;
        co_await engine::NextFrame();
        if (instance) GetEngine().Destroy(*instance);
    }

    if (_ads) co_await _ads->InitAsync();

    spdlog::info("[Initialize] boot done; the game scene may start");
    _gameSceneLoad->SetAllowSceneActivation(true);
}

void Initialize::OnGameSceneLoaded() {
    engine::SceneManager& scenes = GetEngine().Scenes();
    // The game scene becomes active before the boot scene is unloaded, so the active scene is not
    // the one going away.
    if (engine::Scene* game = _gameSceneLoad->GetScene()) scenes.SetActiveScene(*game);
    spdlog::info("[Initialize] the game scene is active; closing the boot scene (build index {})", initSceneBuildIndex);
    if (engine::Scene* boot = scenes.FindScene(initSceneBuildIndex)) scenes.UnloadSceneAsync(*boot);
}
