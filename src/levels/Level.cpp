/*
 * Keeps the ordered segment list of a street and the look and goals that the factory sets on it.
 * Segments enter through AddSegment or CollectChildSegments, and ring lookups count through them
 * two at a time. ActivateGraphics later hands the stored look to the scene and the camera.
 */
#include "levels/Level.h"

#include "engine/localisation/Localisation.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "levels/LevelSegment.h"

RingPoint* Level::GetRingByIndex(int index) const {
    // The sign is tested first because -1 / 2 is 0 in C++ and would pick segment 0. Ring 5 gives
    // segment 2 and, being odd, its second ring.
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

void Level::CollectChildSegments() {
    _segments.clear();
    // The lambda receives itself as an argument so that it can recurse into children that are not
    // segments.
    const auto visit = [&](const auto& self, const engine::SceneObject& object) -> void {
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            engine::SceneObject& child = object.Child(i);
            if (auto* segment = child.GetComponent<LevelSegment>()) {
                _segments.emplace_back(segment);
                continue;  // a segment's own children are its scenery
            }
            self(self, child);
        }
    };
    visit(visit, Object());
}

const std::string& Level::CityName(const engine::Localisation& localisation) const {
    return localisation.Translate(_cityNameTranslationKey);
}

void Level::SetPaintingColor(glm::vec4 color, const LevelBoardColors& boardColors) {
    _paintingColor = color;
    _boardColor = boardColors;
}

void Level::ActivateGraphics(engine::SceneCamera* mainCamera) const {
    // Without a scene or an environment in it the fog is left alone, but the camera still gets its
    // colour.
    if (engine::Scene* scene = Object().GetScene()) {
        if (auto* environment = scene->FindObjectOfType<engine::SceneEnvironment>()) {
            environment->environment.fog.color = _graphics.fogColor;
        }
    }
    if (mainCamera) mainCamera->clearColor = _graphics.cameraClearColor;
}
