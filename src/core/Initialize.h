#pragma once

#include "core/Configs.h"
#include "engine/assets/Template.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneOperation.h"

#include <memory>
#include <vector>

class IAds;
class ILeaderBoard;

// The component of the boot scene: loads the game scene in the background behind a progress
// value, initialises the leaderboard and ads, warms up templates, then lets the game scene start
// and closes the boot scene.
class Initialize : public engine::Component {
public:
    int gameSceneBuildIndex = 1;
    int initSceneBuildIndex = 0;
    std::vector<engine::TemplatePtr> spawnedGameObjects;   // instantiated once during boot, to warm them up

    // Boot progress 0..1, for the loading screen.
    float Progress() const { return _progress; }

    // The boot scene's builder hands over what the template cannot say.
    void Connect(Configs configs, ILeaderBoard* leaderBoard, IAds* ads);
    // "gameSceneBuildIndex" (optional), "initSceneBuildIndex", "spawnedGameObjects" (optional,
    // template paths).
    void Configure(const engine::JsonReader& fields) override;

protected:
    void Start() override;

private:
    engine::Routine Boot();
    void OnGameSceneLoaded();

    Configs _configs;
    ILeaderBoard* _leaderBoard = nullptr;
    IAds* _ads = nullptr;
    float _progress = 0.0f;
    std::shared_ptr<engine::SceneOperation> _gameSceneLoad;
    engine::Subscription _gameSceneLoaded;
};
