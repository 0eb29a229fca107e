#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "levels/GeneratedLevel.h"
#include "levels/LevelConstructor.h"
#include "levels/LevelMutatorsConfig.h"
#include "levels/MutatorsRoller.h"
#include "levels/RandomWrapper.h"
#include "levels/SegmentParam.h"

class GameObjectPool;
class RingMutatorsLink;

namespace engine {
class Collider;
}

// A streamed street that never ends by itself: a few segments ahead of the player, each drawn
// from the city preset, its rings' mutators rolled, placed one random step beyond the one before;
// segments the player has passed go back to the object pool.
//
// With the match controller's calls the segments out of the pool are the one being played, the
// one before it and two ahead:
//   start            segments 0, 1, 2          (rings 0-5)
//   goal on ring 1   + segment 3
//   goal on ring 3   segment 0 back, + segment 4
//   goal on ring 5   segment 1 back, + segment 5, ...
// Ring indices keep pointing into the full play list; segments given back stay in it.
//
// Draws of one new segment, in order: one integer of `_rand` (template; none for a tutorial
// segment), the roller's draws for the first ring and then the second, three floats of `_rand`
// (placement). GenerateLevelStart reseeds both with the level index.
class InfiniteLevel : public GeneratedLevel {
public:
    // Segment instances keep the scale of their template. Our physics builds hinge anchors and
    // cloth nets from their own settings, not from the object's scale, so a street scaled down
    // would get the rigid parts small and the joints and nets full size: templates are authored
    // at play size instead.
    static constexpr float kSegmentInstanceScale = 1.0f;

    // Where segments come from and where their rings' parameters go; before set-up.
    void Link(GameObjectPool* pool, std::shared_ptr<const LevelMutatorsConfig> mutatorsConfig,
              RingMutatorsLink& mutators);

    void SetSegmentsCollectionAndLevelIndex(std::shared_ptr<LevelConstructor> levelParameters, int index);
    // The same, prewarming one template per frame; PreloadIsDone() tells when it ended.
    engine::Routine SetSegmentsCollectionAsyc(std::shared_ptr<LevelConstructor> levelParameters, int levelIndex);
    bool PreloadIsDone() const { return _preloadIsDone; }

    void GenerateLevelStart();
    LevelSegment* NextSegment(bool removeLastSegment);
    int CurrentSegment() const { return _currentSegment; }
    void Restart();
    void UnloadLevel() override;

    const CityPreset* City() const { return _levelParameters ? _levelParameters->city.get() : nullptr; }
    void LinkBallCollider(engine::Collider* ballSphereCollider);
    engine::Collider* BallCollider() const;

    // Segments out of the pool right now, oldest first.
    int LiveSegmentCount() const { return static_cast<int>(_loadedSegments.size()) - _lastSegment; }
    const std::vector<SegmentParam>& SegmentParams() const { return _segmentParams; }
    const std::vector<engine::Ref<LevelSegment>>& LoadedSegments() const { return _loadedSegments; }

private:
    void BeginSetup(std::shared_ptr<LevelConstructor> levelParameters, int index);
    bool PrewarmNeeded(const engine::TemplatePtr& segment) const;
    void Prewarm(const engine::TemplatePtr& segment);
    LevelSegment* AddNewSegment(int level, int s);
    LevelSegment* GetLevelSegment(int level, int s);
    int GetUnusedIndex();
    LevelSegment* CreateSegment(const engine::TemplatePtr& segmentTemplate);
    void GiveBack(int loadedIndex);

    int _levelIndex = 0;
    std::shared_ptr<LevelConstructor> _levelParameters;
    int _currentSegment = 0;
    std::vector<SegmentParam> _segmentParams;
    std::vector<engine::Ref<LevelSegment>> _loadedSegments;
    int _lastSegment = 0;
    glm::vec3 _lastPosition{0.0f};
    RandomWrapper _rand{NewGameRandom()};
    std::shared_ptr<const LevelMutatorsConfig> _mutatorsConfig;
    std::unique_ptr<MutatorsRoller> _mutatorsRoller = std::make_unique<MutatorsRoller>(nullptr);
    bool _preloadIsDone = true;
    engine::Ref<engine::Collider> _ballSphereCollider;
    engine::Ref<GameObjectPool> _pool;
    RingMutatorsLink* _mutators = nullptr;
};
