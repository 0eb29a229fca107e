#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "levels/GraphicsPreset.h"
#include "levels/VisualConfig.h"

class LevelSegment;
class RingPoint;

namespace engine {
class Localisation;
class SceneCamera;
}

// A street to play: its segments in play order, two stations each, and what the factory gives
// it (index, score goal, paint and board colours, skyline, look, city name). Ring i is the first
// station of segment i / 2 when i is even, the second when it is odd.
class Level : public engine::Component {
public:
    int levelIndex = 0;
    int levelsInGroup = 0;

    virtual ~Level() = default;

    virtual int Length() const { return 2 * static_cast<int>(_segments.size()); }
    // Null for an index outside the level.
    virtual RingPoint* GetRingByIndex(int index) const;
    // The first levels use the remote goal for them; later ones the factory's.
    virtual int ScoreToComplete() const;
    // Gives back what the level took from the pool (streamed levels); nothing here.
    virtual void UnloadLevel() {}

    void AddSegment(LevelSegment& segment);
    // An authored level: its segments are the LevelSegments below it, in tree order.
    void CollectChildSegments();
    const std::vector<engine::Ref<LevelSegment>>& Segments() const { return _segments; }

    glm::vec4 PaintingColor() const { return _paintingColor; }
    const LevelBoardColors& BoardColor() const { return _boardColor; }
    const Silhouette& GetSilhouette() const { return _silhouette; }
    const GraphicsPreset& Graphics() const { return _graphics; }
    const std::string& CityNameKey() const { return _cityNameTranslationKey; }
    // The city's name in the current language.
    const std::string& CityName(const engine::Localisation& localisation) const;

    void SetCityNameLocalizationKey(std::string key) { _cityNameTranslationKey = std::move(key); }
    void SetGraphicsPreset(const GraphicsPreset& preset) { _graphics = preset; }
    void SetSilhouette(const Silhouette& silhouette) { _silhouette = silhouette; }
    void SetPaintingColor(glm::vec4 color) { _paintingColor = color; }
    void SetPaintingColor(glm::vec4 color, const LevelBoardColors& boardColors);
    void SetTargetScore(int score) { _scoreToComplete = score; }
    int TargetScore() const { return _scoreToComplete; }
    // The goal of levels 0 and 1 (the remote "ScoreToFinishFirstLevel").
    void SetFirstLevelScore(int score) { _scoreToFinishFirstLevel = score; }

    // The scene's fog and the main camera's clear colour take the level's look.
    void ActivateGraphics(engine::SceneCamera* mainCamera) const;

protected:
    std::vector<engine::Ref<LevelSegment>> _segments;
    glm::vec4 _paintingColor{1.0f, 0.55f, 0.25f, 1.0f};
    LevelBoardColors _boardColor;
    Silhouette _silhouette;
    GraphicsPreset _graphics;
    std::string _cityNameTranslationKey;
    int _scoreToComplete = -1;
    int _scoreToFinishFirstLevel = 3;
};
