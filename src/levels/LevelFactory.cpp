/*
 * Builds, preloads and unloads levels from a progression, a visual and a mutator configuration;
 * StartLevelImmediate and PreloadLevel refuse to work until UseConfiguration has accepted them. A
 * level comes from an authored template or from parameters, which make either an InfiniteLevel fed
 * by the object pool or a finite street of instantiated sections. StartLevelImmediate builds in
 * one call, while PreloadLevel spreads the work over frames and leaves its result in
 * _preloadedLevel and _isPreloaded for the next StartLevelImmediate. StartPreloadedLevel then
 * unloads the level played before.
 */
#include "levels/LevelFactory.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameObjectPool.h"
#include "levels/GeneratedLevel.h"
#include "levels/InfiniteLevel.h"
#include "levels/LevelGroups.h"
#include "levels/LevelSegment.h"
#include "levels/RingMutatorsLink.h"
#include "settings/RemoteSettingProvider.h"

namespace {

// Drops the sign and the fraction, so -41.7 gives 41. Magnitudes too large for an int are capped
// first, because casting them would be undefined behaviour.
int TruncAbs(float value) {
    const float magnitude = std::fabs(value);
    return magnitude >= 2147483647.0f ? 2147483647 : static_cast<int>(magnitude);
}

} // namespace

// The first levels' goal is held as a function, so the remote setting is read each time it is
// needed rather than once at construction.
LevelFactory::LevelFactory()
    : scoreToFinishFirstLevel([] { return RemoteSettingProvider::Instance().ScoreToFinishFirstLevel(); }),
      _rand(NewGameRandom()) {}

// Takes over the paths only; loading waits for Awake.
void LevelFactory::Configure(const engine::JsonReader& fields) {
    engine::Component::Configure(fields);
    fields.Optional("progression", _assets.progression);
    fields.Optional("visualConfig", _assets.visualConfig);
    fields.Optional("mutatorsConfig", _assets.mutatorsConfig);
    _loadOnAwake = true;
}

void LevelFactory::Awake() {
    // A configuration already accepted before Awake is kept and not replaced by the one from the
    // fields.
    if (_loadOnAwake && !_configured) LoadConfiguration(_assets);
}

bool LevelFactory::LoadConfiguration(const LevelFactoryAssets& assets) {
    _assets = assets;
    engine::ResourceStore& resources = GetEngine().Resources();
    auto progression = resources.Load<LevelsProgression>(assets.progression);
    auto visual = resources.Load<VisualConfig>(assets.visualConfig);
    auto mutators = resources.Load<LevelMutatorsConfig>(assets.mutatorsConfig);
    // A missing mutator configuration is only worth a warning, whereas UseConfiguration refuses to
    // go on without the other two.
    if (!mutators)
        spdlog::warn("[LevelFactory] no usable ring mutator configuration at \"{}\"; streets roll no mutators",
                     assets.mutatorsConfig);
    return UseConfiguration(std::move(progression), std::move(visual), std::move(mutators));
}

bool LevelFactory::UseConfiguration(std::shared_ptr<const LevelsProgression> progression,
                                    std::shared_ptr<const VisualConfig> visualConfig,
                                    std::shared_ptr<const LevelMutatorsConfig> mutatorsConfig) {
    // Reset before the checks, so a refused configuration also ends the use of an earlier one
    // until a later call succeeds. The members are assigned only after the last check, so a
    // refusal never mixes old and new.
    _configured = false;
    if (!progression || !visualConfig) {
        spdlog::error("[LevelFactory] no level can be built: the {} is missing", progression ? "visual configuration"
                                                                                          : "level progression");
        return false;
    }
    // GetVisualPresetByLevelIndex takes remainders by both list sizes, so an empty list would mean
    // a division by zero there.
    if (visualConfig->availableColors.empty() || visualConfig->silhouette.empty()) {
        spdlog::error("[LevelFactory] no level can be built: the visual configuration needs colours and silhouettes");
        return false;
    }
    const std::vector<std::string> problems = progression->Validate(GetEngine().Resources(), GetEngine().Templates());
    for (const std::string& problem : problems) spdlog::error("[LevelFactory] level progression: {}", problem);
    if (!problems.empty()) return false;
    // A refused mutator configuration is dropped and the rest goes on; streets are then built
    // without mutators.
    if (mutatorsConfig) {
        if (const std::string problem = mutatorsConfig->CheckDrawsEnd(); !problem.empty()) {
            spdlog::error("[LevelFactory] ring mutator configuration refused: {}; streets roll no mutators", problem);
            mutatorsConfig = nullptr;
        }
    }
    // Copied rather than shared, so that OverrideLevelScoringConfig changes this factory's
    // progression and not the loaded asset.
    _progression = *progression;
    _visualConfig = std::move(visualConfig);
    _mutatorsConfig = std::move(mutatorsConfig);
    _ringMutators.SetPresets(BoardMovePreset(), BoarHidingPreset());
    _configured = true;
    return true;
}

// Levels take these over when they are created, so call it before building. With null mutators,
// new infinite levels use the factory's own _ringMutators.
void LevelFactory::Link(GameObjectPool* pool, RingMutatorsLink* mutators) {
    _pool = pool;
    _mutators = mutators;
}

void LevelFactory::SetRingSpeedMultiplicator(std::function<float(MoveType)> speedMultiplicator) {
    _ringMutators.SetSpeedMultiplicator(std::move(speedMultiplicator));
}

GameObjectPool* LevelFactory::Pool() const {
    if (GameObjectPool* pool = _pool.Get()) return pool;
    return GameObjectPool::Instance();
}

// --- queries of the panels

int LevelFactory::GetLevelsCountInGroup(int levelIndex) const { return LevelGroups::GetLevelsCountInGroup(levelIndex); }

int LevelFactory::GetPreviousGroupEnd(int levelIndex) const { return LevelGroups::GetPreviousGroupEnd(levelIndex); }

// Changes the name once per round of n levels, n being the number of end game segment
// configurations. With n 4 and 3 names, levels 0-3 take name 0, levels 4-7 name 1 and level 12
// name 0 again. The city is the progression's own: a tutorial city put in by ProcessLevelParams
// does not affect the name.
std::string LevelFactory::GetCityNameByIndex(int index) {
    if (!_configured) return {};
    auto params = _progression.GetLevelParams(index, GetEngine().Resources());
    if (!params->city || params->city->availableCityName.empty()) return {};
    const int n = std::max<int>(1, static_cast<int>(_progression.endGameRandomConfig.segmentConfigs.size()));
    const int m = static_cast<int>(params->city->availableCityName.size());
    // Adding m before the second remainder keeps negative indices in range: with n 4 and m 3,
    // index -8 gives -2, then 1.
    const int slot = ((index / n) % m + m) % m;
    return params->city->availableCityName[static_cast<std::size_t>(slot)];
}

// Derives the look from the index alone, so a level looks the same on each visit while neighbours
// vary. With 4 silhouettes and 5 colour sets, index 0 gives silhouette 0 and colours 944 % 5 = 4;
// index 1 gives 162 % 4 = 2 and 893 % 5 = 3. Both formulas scale with the silhouette count, so
// adding a silhouette also shifts the colours.
CityVisualPreset LevelFactory::GetVisualPresetByLevelIndex(int index) const {
    CityVisualPreset visual;
    if (!_visualConfig) return visual;
    const int s = static_cast<int>(_visualConfig->silhouette.size());
    const int c = static_cast<int>(_visualConfig->availableColors.size());
    const float i = static_cast<float>(index);
    const float scale = static_cast<float>(s);
    visual.silhouette = _visualConfig->silhouette[static_cast<std::size_t>(TruncAbs(std::sin(i * 0.33f) * 125.0f * scale) % s)];
    visual.colors = _visualConfig->availableColors[static_cast<std::size_t>(TruncAbs(std::cos(i * 0.33f) * 236.0f * scale) % c)];
    return visual;
}

int LevelFactory::GetScoreForCompleteLevel(int levelIndex) const {
    const int value = _progression.GetScoreForCompleteLevel(levelIndex, scoreToFinishFirstLevel());
    spdlog::info("Score for complete level [{}] = {}", levelIndex, value);
    return value;
}

void LevelFactory::OverrideLevelScoringConfig(int firstTargetScore, float scoringCoeff, float scoringDeltaCoeff) {
    _progression.OverrideLevelScoringConfig(firstTargetScore, scoringCoeff, scoringDeltaCoeff);
}

// --- building

void LevelFactory::SetLevelColor(Level& level, const CityVisualPreset& visual) const {
    level.SetSilhouette(visual.silhouette);
    level.SetPaintingColor(visual.colors.fillingColor, visual.colors.boardColors);
}

// Only the graphics come from the level's parameters; name, goal and colours are looked up by
// index, so authored and generated levels share this step. Both goals are stored because
// Level::ScoreToComplete picks between them by levelIndex.
void LevelFactory::DecorateLevel(Level& level, int index, const GraphicsPreset& graphics) {
    level.SetCityNameLocalizationKey(GetCityNameByIndex(index));
    level.SetGraphicsPreset(graphics);
    level.SetTargetScore(GetScoreForCompleteLevel(index));
    level.SetFirstLevelScore(scoreToFinishFirstLevel());
    SetLevelColor(level, GetVisualPresetByLevelIndex(index));
}

// Swaps in the tutorial city, if the mutator configuration names one for this index. It has to run
// before the level is built, as the sections are drawn from params.city.
void LevelFactory::ProcessLevelParams(LevelConstructor& params, int index) {
    if (!_mutatorsConfig) return;
    const std::optional<std::string> path = _mutatorsConfig->GetOverriddenCityPreset(index);
    if (!path || path->empty()) return;
    if (auto city = GetEngine().Resources().Load<CityPreset>(*path)) {
        params.city = std::move(city);
    } else {
        spdlog::error("[LevelFactory] tutorial city \"{}\" of level {} is missing; the level keeps its own", *path, index);
    }
}

// Returns null when the template, the scene or the Level component is missing, and the callers
// then build a generated level instead.
Level* LevelFactory::InstantiateOverridden(int index, bool active) {
    engine::TemplatePtr authored = _progression.GetOverriddenLevel(index, GetEngine().Templates());
    engine::Scene* scene = Object().GetScene();
    engine::SceneObject* object = nullptr;
    if (authored && scene) {
        engine::InstantiateOptions options;
        options.parent = &Object();
        object = scene->Instantiate(authored, options);
    }
    Level* level = object ? object->GetComponent<Level>() : nullptr;
    if (!level) {
        spdlog::error("[LevelFactory] authored level {} did not build; a generated one serves", index);
        // The half-built object would otherwise stay in the scene below the factory.
        if (object) GetEngine().DestroyImmediate(*object);
        return nullptr;
    }
    if (!active) object->SetActive(false);
    // An authored level brings its segments along as children, so the list is gathered from the
    // tree instead of through AddSegment.
    level->CollectChildSegments();
    return level;
}

InfiniteLevel& LevelFactory::NewInfiniteLevel(bool active) {
    engine::SceneObject& object = Object().CreateChild("InfiniteLevel");
    object.SetActive(active);
    auto& level = object.AddComponent<InfiniteLevel>();
    // Linked before any set-up: without a pool PrewarmNeeded answers false and CreateSegment
    // yields no segments.
    level.Link(Pool(), _mutatorsConfig, _mutators ? *_mutators : _ringMutators);
    return level;
}

GeneratedLevel& LevelFactory::NewFiniteLevel(bool active) {
    engine::SceneObject& object = Object().CreateChild("GeneratedLevel");
    object.SetActive(active);
    return object.AddComponent<GeneratedLevel>();
}

// Draws templates from a bag without putting them back, so with 3 templates and a fresh bag each
// turns up once in the first 3 sections. The bag carries over from level to level and is not reset
// by the seed, so what an earlier level left in it influences the next street.
void LevelFactory::AddSection(GeneratedLevel& level, const CityPreset& city, glm::vec3& position) {
    const int n = static_cast<int>(city.availableSegments.size());
    // The bag outlives levels: indices a bigger city left behind do not fit this one.
    if (std::erase_if(_segIndexes, [n](int k) { return k >= n; }) > 0)
        spdlog::info("[LevelFactory] section indices of a larger city dropped for level {}", level.levelIndex);
    if (_segIndexes.empty())
        for (int k = 0; k < n; ++k) _segIndexes.push_back(k);
    const std::size_t pick = static_cast<std::size_t>(_rand.Range(0, static_cast<int>(_segIndexes.size())));
    const int k = _segIndexes[pick];
    _segIndexes.erase(_segIndexes.begin() + static_cast<std::ptrdiff_t>(pick));
    engine::InstantiateOptions options;
    options.parent = &level.Object();
    options.position = position;
    options.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Placed at the position as it stands, before the step is added, so the first section lies at
    // the origin.
    if (engine::SceneObject* object = level.Object().GetScene()->Instantiate(city.availableSegments[static_cast<std::size_t>(k)], options)) {
        object->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (auto* segment = object->GetComponent<LevelSegment>()) level.AddSegment(*segment);
    }
    // Drawn even if the section did not instantiate, which leaves a gap in the street but keeps
    // the later draws in step.
    const float dx = _rand.Range(city.dxMin, city.dxMax);
    const float dy = _rand.Range(city.dyMin, city.dyMax);
    const float dz = _rand.Range(city.dzMin, city.dzMax);
    position += glm::vec3(dx, dy, dz);
}

// Seeds by index before anything is drawn. An infinite level goes through set-up, start and
// decoration in that order, since GenerateLevelStart needs the city that set-up stores.
Level* LevelFactory::CreateLevelByParameters(const std::shared_ptr<LevelConstructor>& params, int index) {
    _rand.SetSeed(index);
    if (!params || !params->city || !params->generation) {
        _lastGeneratedLevel = nullptr;
        return nullptr;
    }
    if (params->generation->isInfinite) {
        InfiniteLevel& level = NewInfiniteLevel(true);
        level.SetSegmentsCollectionAndLevelIndex(params, index);
        level.GenerateLevelStart();
        DecorateLevel(level, index, params->graphics);
        // Infinite levels are not entered in _loadedLevels, so UnloadAllUnusedLevels does not
        // visit them.
        _preloadedLevel = &level;
        _lastGeneratedLevel = &level;
        return &level;
    }
    GeneratedLevel& level = NewFiniteLevel(true);
    level.levelIndex = index;
    _lastGeneratedLevel = &level;
    _loadedLevels.emplace_back(&level);
    glm::vec3 position(0.0f);
    for (int i = 0; i < params->generation->length; ++i) AddSection(level, *params->city, position);
    // A finite street ends on its goal like any other level.
    DecorateLevel(level, index, params->graphics);
    return &level;
}

Level* LevelFactory::StartLevelImmediate(int index) {
    if (!_configured) {
        spdlog::error("[LevelFactory] level {} cannot start: no usable configuration", index);
        return nullptr;
    }
    // A finished preload is used whatever index is passed, so callers must preload the very level
    // they start next. The flag is cleared so that it serves once.
    if (_isPreloaded) {
        _isPreloaded = false;
        return StartPreloadedLevel();
    }
    Level* level = nullptr;
    if (_progression.IsLevelOverridden(index)) {
        level = InstantiateOverridden(index, true);
        if (level) {
            auto params = _progression.GetLevelParams(index, GetEngine().Resources());
            DecorateLevel(*level, index, params->graphics);
            _loadedLevels.emplace_back(level);
        }
    }
    // Reached both by levels without an override and by authored ones that failed to build.
    if (!level) {
        auto params = _progression.GetLevelParams(index, GetEngine().Resources());
        ProcessLevelParams(*params, index);
        level = CreateLevelByParameters(params, index);
    }
    _currentPlayingLevel = level;
    if (!level) {
        spdlog::error("[LevelFactory] level {} could not be built", index);
        return nullptr;
    }
    level->levelIndex = index;
    level->levelsInGroup = GetLevelsCountInGroup(index);
    // Needed for infinite levels, whose set-up ends by switching their object off.
    level->Object().SetActive(true);
    return level;
}

void LevelFactory::PreloadLevel(int index) {
    // Remembered before the reset, because it tells a routine that has its level ready from one
    // interrupted halfway; only the latter earns the warning.
    const bool previousDone = _isPreloaded;
    _isPreloaded = false;
    if (!_configured) {
        spdlog::error("[LevelFactory] level {} cannot be preloaded: no usable configuration", index);
        return;
    }
    if (_preload.IsRunning()) {
        // A routine that finished its level only waits out its last frame.
        if (!previousDone) spdlog::warn("[LevelFactory] a preload was still running when level {} was asked for; it stops", index);
        // Two preloads at once would both write _preloadedLevel and share _rand, so the old one is
        // stopped first.
        _preload.Stop();
    }
    _preload = StartRoutine(PreloadRoutine(index));
}

engine::Routine LevelFactory::PreloadRoutine(int index) {
    Level* level = nullptr;
    if (_progression.IsLevelOverridden(index)) {
        co_await engine::NextFrame();   // the template load gets a frame of its own
        level = InstantiateOverridden(index, false);
        if (level) {
            _preloadedLevel = level;
            auto params = _progression.GetLevelParams(index, GetEngine().Resources());
            DecorateLevel(*level, index, params->graphics);
            _loadedLevels.emplace_back(level);
        }
    }
    if (!level) {
        co_await _progression.LoadLevelParamsAsync(index, GetEngine().Resources());
        std::shared_ptr<LevelConstructor> params = _progression.GetLoadedLevelParams();
        ProcessLevelParams(*params, index);
        // The async build returns nothing and reports through _preloadedLevel. Clearing it first
        // keeps a failed build from passing off an earlier level as the new one.
        _preloadedLevel = nullptr;
        co_await CreateLevelByParametersAsync(params, index);
        level = _preloadedLevel.Get();
    }
    if (!level) {
        spdlog::error("[LevelFactory] level {} could not be preloaded", index);
        co_return;
    }
    level->levelIndex = index;
    level->levelsInGroup = GetLevelsCountInGroup(index);
    // Set only once index and group size are filled in, since StartLevelImmediate hands the level
    // out as it is when it sees this flag.
    _isPreloaded = true;
    co_await engine::NextFrame();
}

// Does the work of CreateLevelByParameters on an inactive object, with one prewarmed template or
// one section per frame. The parameters are taken by value so that they live on while the routine
// is suspended.
engine::Routine LevelFactory::CreateLevelByParametersAsync(std::shared_ptr<LevelConstructor> params, int index) {
    _rand.SetSeed(index);
    if (!params || !params->city || !params->generation) {
        _lastGeneratedLevel = nullptr;
        co_return;
    }
    if (params->generation->isInfinite) {
        // Held as a Ref because the level can be destroyed while the routine waits; it is tested
        // again after the wait before being used.
        engine::Ref<InfiniteLevel> level = &NewInfiniteLevel(false);
        co_await level->SetSegmentsCollectionAsyc(params, index);
        if (!level) co_return;
        level->GenerateLevelStart();
        DecorateLevel(*level, index, params->graphics);
        _lastGeneratedLevel = level.Get();
        _preloadedLevel = level.Get();
        co_return;
    }
    engine::Ref<GeneratedLevel> level = &NewFiniteLevel(false);
    level->levelIndex = index;
    _lastGeneratedLevel = level.Get();
    _preloadedLevel = level.Get();
    _loadedLevels.emplace_back(level.Get());
    co_await engine::NextFrame();
    glm::vec3 position(0.0f);
    // Testing the level on each round ends the loop if it was destroyed during the last frame.
    for (int i = 0; i < params->generation->length && level; ++i) {
        AddSection(*level, *params->city, position);
        co_await engine::NextFrame();
    }
    if (level) DecorateLevel(*level, index, params->graphics);
}

Level* LevelFactory::StartPreloadedLevel() {
    Level* preloaded = _preloadedLevel.Get();
    // The old level goes while _preloadedLevel still names the new one, which lets UnloadLevel
    // spare the templates both need. The comparison stops a level from being unloaded just before
    // it is started.
    if (Level* current = _currentPlayingLevel.Get(); current && current != preloaded) UnloadLevel(*current);
    _currentPlayingLevel = preloaded;
    if (!preloaded) {
        spdlog::error("[LevelFactory] no preloaded level to start");
        return nullptr;
    }
    preloaded->Object().SetActive(true);
    return preloaded;
}

void LevelFactory::UnloadLevel(Level& level) {
    // Segments return to the pool first, as they hang below the object destroyed at the end and
    // have to be idle before their templates are dropped.
    level.UnloadLevel();
    if (auto* streamed = dynamic_cast<InfiniteLevel*>(&level); streamed && streamed->City()) {
        const auto* next = dynamic_cast<InfiniteLevel*>(_preloadedLevel.Get());
        GameObjectPool* pool = Pool();
        for (const engine::TemplatePtr& segment : streamed->City()->availableSegments) {
            // If the old city lists A, B and C and the preloaded one B and D, then A and C leave
            // the pool and B stays for reuse.
            const bool stillNeeded = next && next->City() && next->City()->ListsSegment(segment);
            if (!stillNeeded && pool) pool->RemoveFromPool(segment);
        }
    }
    GetEngine().DestroyImmediate(level.Object());
}

// Unloads the finite and authored levels that are neither being played nor preloaded. The list is
// left unchanged during the loop; dead references are swept out afterwards, including those of
// levels destroyed elsewhere.
void LevelFactory::UnloadAllUnusedLevels() {
    for (const engine::Ref<Level>& entry : _loadedLevels) {
        Level* level = entry.Get();
        if (level && level != _currentPlayingLevel.Get() && level != _preloadedLevel.Get()) UnloadLevel(*level);
    }
    std::erase_if(_loadedLevels, [](const engine::Ref<Level>& entry) { return !entry; });
}
