#include "levels/Level.h"

#include "engine/render/SceneCamera.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "levels/LevelSegment.h"

RingPoint* Level::GetRingByIndex(int index) const {
    if (index < 0 || index / 2 >= static_cast<int>(_segments.size())) return nullptr;
    LevelSegment* segment = _segments[static_cast<std::size_t>(index / 2)].Get();
    if (!segment) return nullptr;
    return index % 2 == 0 ? segment->FirstRingPoint() : segment->SecondRingPoint();
}

int Level::ScoreToComplete() const {
    return levelIndex > 1 ? _scoreToComplete : _scoreToFinishFirstLevel;
}

void Level::AddSegment(LevelSegment& segment) {
    _segments.emplace_back(&segment);
}

void Level::ActivateGraphics(engine::SceneCamera* mainCamera) const {
    if (engine::Scene* scene = Object().GetScene()) {
        if (auto* environment = scene->FindObjectOfType<engine::SceneEnvironment>()) {
            environment->environment.fog.color = _graphics.fogColor;
        }
    }
    if (mainCamera) mainCamera->clearColor = _graphics.cameraClearColor;
}
