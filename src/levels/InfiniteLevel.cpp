/*
 * Streams a street by taking segments from the object pool at its front and returning them at its
 * back. Set-up stores the level's parameters and prewarms the pool, GenerateLevelStart seeds the
 * random sources and places three segments, and NextSegment then moves the street on.
 * _currentSegment is the next play list index to place, _lastSegment the oldest entry of
 * _loadedSegments not yet given back. Link must come first, because both prewarming and building
 * draw on the pool.
 */
#include "levels/InfiniteLevel.h"

#include <spdlog/spdlog.h>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/RingPoint.h"
#include "levels/LevelSegment.h"
#include "levels/RingMutatorsLink.h"

// The roller is rebuilt around the new configuration. The mutators link is kept as a plain
// pointer, so it must outlive this level or be replaced by another Link.
void InfiniteLevel::Link(GameObjectPool* pool, std::shared_ptr<const LevelMutatorsConfig> mutatorsConfig,
                         RingMutatorsLink& mutators) {
    _pool = pool;
    _mutatorsConfig = std::move(mutatorsConfig);
    _mutatorsRoller = std::make_unique<MutatorsRoller>(_mutatorsConfig);
    _mutators = &mutators;
}

void InfiniteLevel::LinkBallCollider(engine::Collider* ballSphereCollider) { _ballSphereCollider = ballSphereCollider; }

engine::Collider* InfiniteLevel::BallCollider() const { return _ballSphereCollider.Get(); }

void InfiniteLevel::BeginSetup(std::shared_ptr<LevelConstructor> levelParameters, int index) {
    _currentSegment = 0;
    _levelIndex = index;
    _levelParameters = std::move(levelParameters);
    _preloadIsDone = false;
    _lastPosition = glm::vec3(0.0f);
    _lastSegment = 0;
    Object().SetActive(true);
}

bool InfiniteLevel::PrewarmNeeded(const engine::TemplatePtr& segment) const {
    return _pool && segment && !_pool->InPool(segment);
}

// Creates one instance and releases it at once, which leaves it idle in the pool for
// CreateSegment. It uses _pool unchecked, so PrewarmNeeded has to be asked first.
void InfiniteLevel::Prewarm(const engine::TemplatePtr& segment) {
    engine::SceneObject* instance = _pool->Create(segment);
    if (!instance) return;
    instance->GetTransform().SetLocalScale(glm::vec3(kSegmentInstanceScale));
    instance->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _pool->Release(*instance);
}

void InfiniteLevel::SetSegmentsCollectionAndLevelIndex(std::shared_ptr<LevelConstructor> levelParameters, int index) {
    BeginSetup(std::move(levelParameters), index);
    if (const CityPreset* city = City())
        for (const engine::TemplatePtr& segment : city->availableSegments)
            if (PrewarmNeeded(segment)) Prewarm(segment);
    Object().SetActive(false);
    _preloadIsDone = true;
}

engine::Routine InfiniteLevel::SetSegmentsCollectionAsyc(std::shared_ptr<LevelConstructor> levelParameters,
                                                         int levelIndex) {
    BeginSetup(std::move(levelParameters), levelIndex);
    // The city stays alive through the parameters this level holds.
    if (const CityPreset* city = City()) {
        for (const engine::TemplatePtr& segment : city->availableSegments) {
            if (!PrewarmNeeded(segment)) continue;  // known templates cost no frame
            Prewarm(segment);
            co_await engine::NextFrame();
        }
    }
    Object().SetActive(false);
    _preloadIsDone = true;
}

// Seeding by level index makes the draws repeatable: the same level with the same presets starts
// from the same sequence. Segments 0, 1 and 2 are placed here, so the next one is 3.
void InfiniteLevel::GenerateLevelStart() {
    _mutatorsRoller->SetLevel(_levelIndex);
    _rand.SetSeed(_levelIndex);
    for (int s = 0; s < 3; ++s) AddNewSegment(_levelIndex, s);
    _currentSegment = 3;
}

LevelSegment* InfiniteLevel::AddNewSegment(int level, int s) {
    LevelSegment* segment = GetLevelSegment(level, s);
    const CityPreset* city = City();
    if (city) {
        // The step is added before placing, so segment 0 already stands one step from the origin.
        // With dz fixed at -12 and the other axes at 0, segments 0, 1 and 2 stand at z -12, -24
        // and -36.
        const float dx = _rand.Range(city->dxMin, city->dxMax);
        const float dy = _rand.Range(city->dyMin, city->dyMax);
        const float dz = _rand.Range(city->dzMin, city->dzMax);
        _lastPosition += glm::vec3(dx, dy, dz);
    }
    if (!segment) return nullptr;
    segment->GetTransform().SetPosition(_lastPosition);
    // Its rings are rolled only where they stand: a roll may make the physics build the scene's
    // bodies and nets, and a net built before the jump here is left hanging where it was.
    const SegmentParam& param = _segmentParams[static_cast<std::size_t>(s)];
    segment->SetMutatorParams(param.ring01params, param.ring02params,
                              _mutators ? *_mutators : LoggedRingMutators::Shared());
    _loadedSegments.emplace_back(segment);
    _segments.emplace_back(segment);
    if (RingPoint* ring = segment->FirstRingPoint()) ring->SmoothPhysic();
    if (RingPoint* ring = segment->SecondRingPoint()) ring->SmoothPhysic();
    return segment;
}

LevelSegment* InfiniteLevel::GetLevelSegment(int level, int s) {
    const CityPreset* city = City();
    if (!city || city->availableSegments.empty()) {
        spdlog::error("[InfiniteLevel] level {} has no city to build segment {} from", level, s);
        return nullptr;
    }
    // Entries of the play list outlive Restart, so a replay finds its template and mutators here
    // and draws neither again. Only an index beyond the list gets a new entry, with a tutorial
    // override going before the city's own templates.
    if (static_cast<int>(_segmentParams.size()) <= s) {
        engine::TemplatePtr tutorial = _mutatorsConfig ? _mutatorsConfig->GetOverriddenSegment(level, s) : nullptr;
        if (tutorial) {
            _segmentParams.emplace_back(SegmentParam::kSpecialOverridenSegmentIndex, tutorial, *_mutatorsRoller);
        } else {
            const int k = GetUnusedIndex();
            _segmentParams.emplace_back(k, city->availableSegments[static_cast<std::size_t>(k)], *_mutatorsRoller);
        }
    }
    LevelSegment* segment = CreateSegment(_segmentParams[static_cast<std::size_t>(s)].SegmentPrefab());
    if (!segment) return nullptr;
    segment->Object().SetParent(&Object(), true);
    return segment;
}

// Starts at a random template and walks round the list to the first with an idle instance, which
// spares building a new one. With 4 templates and start 3 it tries 3, 0, 1, 2. If none is idle the
// random start stands. The city must list at least one segment; GetLevelSegment checks that
// beforehand.
int InfiniteLevel::GetUnusedIndex() {
    const int n = static_cast<int>(City()->availableSegments.size());
    const int start = _rand.Range(0, n);
    for (int i = 0; i < n; ++i) {
        const int k = (start + i) % n;
        if (_pool && _pool->AmountObjectsInPool(City()->availableSegments[static_cast<std::size_t>(k)]) > 0) return k;
    }
    return start;
}

LevelSegment* InfiniteLevel::CreateSegment(const engine::TemplatePtr& segmentTemplate) {
    if (!_pool) {
        spdlog::error("[InfiniteLevel] no object pool to take segments from");
        return nullptr;
    }
    // Counted before Create, which may use up the idle instance. Zero means the instance is new
    // and still needs its scale; a prewarmed one got it in Prewarm.
    const int idle = _pool->AmountObjectsInPool(segmentTemplate);
    engine::SceneObject* instance = _pool->Create(segmentTemplate);
    if (!instance) return nullptr;
    if (idle == 0) instance->GetTransform().SetLocalScale(glm::vec3(kSegmentInstanceScale));
    auto* segment = instance->GetComponent<LevelSegment>();
    if (!segment) {
        spdlog::error("[InfiniteLevel] template {} has no LevelSegment", segmentTemplate->Path());
        _pool->Release(*instance);
    }
    return segment;
}

// The entry stays in _loadedSegments; the caller moves _lastSegment on or clears the list, or the
// same segment would be released again.
void InfiniteLevel::GiveBack(int loadedIndex) {
    LevelSegment* segment = _loadedSegments[static_cast<std::size_t>(loadedIndex)].Get();
    if (segment && _pool) _pool->Release(segment->Object());
}

// Gives back at most one segment per call. With _lastSegment 0 and _currentSegment 4, a removing
// call releases segment 0, adds segment 4 and leaves the two at 1 and 5.
LevelSegment* InfiniteLevel::NextSegment(bool removeLastSegment) {
    if (removeLastSegment && _lastSegment < static_cast<int>(_loadedSegments.size())) {
        GiveBack(_lastSegment);
        ++_lastSegment;
    }
    LevelSegment* segment = AddNewSegment(_levelIndex, _currentSegment);
    ++_currentSegment;
    return segment;
}

void InfiniteLevel::Restart() {
    // Begins at _lastSegment because earlier entries are already back in the pool.
    for (int i = _lastSegment; i < static_cast<int>(_loadedSegments.size()); ++i) GiveBack(i);
    _segments.clear();
    _lastSegment = 0;
    _loadedSegments.clear();
    // Rebuilt where it first stood, not one street further on after every restart.
    _lastPosition = glm::vec3(0.0f);
    GenerateLevelStart();
}

void InfiniteLevel::UnloadLevel() {
    // Moves _lastSegment itself to the end, so LiveSegmentCount drops to 0 and a second call
    // releases nothing.
    for (; _lastSegment < static_cast<int>(_loadedSegments.size()); ++_lastSegment) GiveBack(_lastSegment);
    _segments.clear();
}
