/*
 * Chooses and loads what a level is made of: city, layout, graphics and target score. Indices
 * inside the preset list use their own entry, and others wrap around the end-game lists.
 * GetLevelParams loads at once, while LoadLevelParamsAsync spreads the work over frames; both take
 * their paths from ChoosePaths and leave the result in _levelParams. An asset that fails to load
 * is replaced by the first entry of its list, which is why Validate treats a broken first entry as
 * a problem.
 */
#include "levels/LevelsProgression.h"

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GlobalRandom.h"
#include "levels/LevelJson.h"

namespace {

// Keeps the result in [0, count) for negative indices too: with count 5, 7 gives 2, and -1 gives
// -1 + 5 = 4. The count must not be 0, so callers check for an empty list first.
std::size_t Wrap(int index, std::size_t count) {
    const auto n = static_cast<long long>(count);
    return static_cast<std::size_t>(((index % n) + n) % n);
}

// GraphicsByIndex returns a reference, so its default has to be an object that outlives the call.
const GraphicsPreset kDefaultGraphics{};

// Null when both paths fail. If the fallback is the path that has just failed, it is not tried
// again.
template <class T>
std::shared_ptr<const T> LoadWithFallback(engine::ResourceStore& resources, const std::string& path,
                                          const std::string& fallback, int index, const char* kind) {
    if (auto loaded = resources.Load<T>(path)) return loaded;
    spdlog::error("[LevelsProgression] {} \"{}\" of level {} is missing; using \"{}\"", kind, path, index, fallback);
    return fallback == path ? nullptr : resources.Load<T>(fallback);
}

// Waits frame by frame for a background load of `path`, then of `fallback` when it failed.
template <class T>
engine::Routine AwaitWithFallback(engine::ResourceStore& resources, std::string path, std::string fallback, int index,
                                  const char* kind, std::shared_ptr<const T>& out) {
    // The reference out is written after suspensions, so the caller must keep its target alive
    // until the routine ends. The paths are taken by value for the same reason.
    auto request = resources.LoadAsync<T>(path);
    while (!request->IsDone()) co_await engine::NextFrame();
    out = request->Result();
    if (out || fallback == path) co_return;
    spdlog::error("[LevelsProgression] {} \"{}\" of level {} is missing; using \"{}\"", kind, path, index, fallback);
    request = resources.LoadAsync<T>(fallback);
    while (!request->IsDone()) co_await engine::NextFrame();
    // Still null when the fallback fails as well.
    out = request->Result();
}

} // namespace

bool LevelPreset::ReadJson(const engine::JsonReader& reader) {
    return reader.Required("segmentConfig", segmentConfig) && reader.Required("generationParams", generationParams) &&
           reader.Optional("graphicPreset", graphicPreset);
}

bool OverriddenLevelParams::ReadJson(const engine::JsonReader& reader) {
    return reader.Required("levelIndex", levelIndex) && reader.Required("overriddenLevel", overriddenLevel);
}

bool LevelsProgression::ReadJson(const engine::JsonReader& reader) {
    // Presets may be left out: each level then comes from the end-game lists.
    return reader.Required("endGameRandomConfig", endGameRandomConfig) && reader.Optional("presets", presets) &&
           reader.Optional("overridden", overridden);
}

std::vector<std::string> LevelsProgression::Validate(engine::ResourceStore& resources,
                                                     engine::TemplateLibrary& templates) const {
    // Problems are collected rather than stopping at the first, so one run reports them together.
    // Faults that a fallback covers are only logged.
    std::vector<std::string> problems;
    const RandomLevelsConfig& endGame = endGameRandomConfig;
    if (endGame.segmentConfigs.empty()) problems.push_back("the end-game list of cities is empty");
    if (endGame.generationParams.empty()) problems.push_back("the end-game list of layouts is empty");
    if (endGame.graphicPresets.size() < 2)
        spdlog::warn("[LevelsProgression] {} graphics preset(s): background loads cannot vary the look",
                     endGame.graphicPresets.size());
    // Each list's first entry is the fallback of the others: it must load; the rest may fail.
    const auto check = [&](const std::string& rawPath, bool isFallback, bool isCity, const std::string& where) {
        // Loads go by the stripped name, while messages show the name as the configuration spells
        // it.
        const std::string path = StripAssetSuffix(rawPath);
        const bool loads = isCity ? resources.Load<CityPreset>(path) != nullptr
                                  : resources.Load<LevelGenerationParams>(path) != nullptr;
        if (loads) return;
        if (isFallback) {
            problems.push_back(where + " \"" + rawPath + "\" does not load, and it is its list's fallback");
        } else {
            spdlog::warn("[LevelsProgression] {} \"{}\" does not load; its levels use the list's first entry", where,
                         rawPath);
        }
    };
    for (std::size_t i = 0; i < presets.size(); ++i) {
        check(presets[i].segmentConfig, i == 0, true, "preset " + std::to_string(i) + " city");
        check(presets[i].generationParams, i == 0, false, "preset " + std::to_string(i) + " layout");
    }
    for (std::size_t i = 0; i < endGame.segmentConfigs.size(); ++i)
        check(endGame.segmentConfigs[i], i == 0, true, "end-game city " + std::to_string(i));
    for (std::size_t i = 0; i < endGame.generationParams.size(); ++i)
        check(endGame.generationParams[i], i == 0, false, "end-game layout " + std::to_string(i));
    // An authored level has no fallback, so each one must load.
    for (const OverriddenLevelParams& entry : overridden) {
        if (!templates.Get(StripAssetSuffix(entry.overriddenLevel)))
            problems.push_back("authored level " + std::to_string(entry.levelIndex) + " \"" + entry.overriddenLevel +
                               "\" does not load");
    }
    return problems;
}

bool LevelsProgression::IsLevelOverridden(int index) const {
    for (const OverriddenLevelParams& entry : overridden)
        if (entry.levelIndex == index) return true;
    return false;
}

engine::TemplatePtr LevelsProgression::GetOverriddenLevel(int index, engine::TemplateLibrary& templates) const {
    spdlog::info("[LevelsProgression] authored level {}", index);
    for (const OverriddenLevelParams& entry : overridden) {
        // With duplicate entries for a level, the first in the list wins.
        if (entry.levelIndex != index) continue;
        const std::string path = StripAssetSuffix(entry.overriddenLevel);
        spdlog::info("[LevelsProgression] loading {}", path);
        return templates.Get(path);
    }
    return nullptr;
}

LevelsProgression::Paths LevelsProgression::ChoosePaths(int index) const {
    // The paths stay empty when the index is outside the presets and either end-game list is
    // empty. Callers test paths.city before loading.
    Paths paths;
    if (index >= 0 && static_cast<std::size_t>(index) < presets.size()) {
        paths.city = presets[static_cast<std::size_t>(index)].segmentConfig;
        paths.generation = presets[static_cast<std::size_t>(index)].generationParams;
        paths.cityFallback = presets.front().segmentConfig;
        paths.generationFallback = presets.front().generationParams;
    } else if (!endGameRandomConfig.segmentConfigs.empty() && !endGameRandomConfig.generationParams.empty()) {
        // Each list wraps by its own length, without subtracting the number of presets: at index
        // 10, 4 cities and 3 layouts give cities[2] and layouts[1].
        const auto& cities = endGameRandomConfig.segmentConfigs;
        const auto& layouts = endGameRandomConfig.generationParams;
        paths.city = cities[Wrap(index, cities.size())];
        paths.generation = layouts[Wrap(index, layouts.size())];
        paths.cityFallback = cities.front();
        paths.generationFallback = layouts.front();
    }
    // Stripping the fallbacks too lets the loaders see that "City.asset" and "City" are the same
    // asset and skip a second try.
    for (std::string* path : {&paths.city, &paths.generation, &paths.cityFallback, &paths.generationFallback})
        *path = StripAssetSuffix(*path);
    return paths;
}

const GraphicsPreset& LevelsProgression::GraphicsByIndex(int index) const {
    const auto& list = endGameRandomConfig.graphicPresets;
    return list.empty() ? kDefaultGraphics : list[Wrap(index, list.size())];
}

// The result itself is never null, but its city and generation are when nothing could be loaded,
// so check them before building.
std::shared_ptr<LevelConstructor> LevelsProgression::GetLevelParams(int index, engine::ResourceStore& resources) {
    const Paths paths = ChoosePaths(index);
    auto params = std::make_shared<LevelConstructor>();
    if (!paths.city.empty()) {
        params->city = LoadWithFallback<CityPreset>(resources, paths.city, paths.cityFallback, index, "city");
        params->generation = LoadWithFallback<LevelGenerationParams>(resources, paths.generation,
                                                                     paths.generationFallback, index, "layout");
    }
    params->graphics = GraphicsByIndex(index);
    params->targetScore = endGameRandomConfig.GetTargetScore(index);
    // The member shares the returned object; it is not a copy.
    _levelParams = params;
    return params;
}

engine::Routine LevelsProgression::LoadLevelParamsAsync(int index, engine::ResourceStore& resources) {
    auto params = std::make_shared<LevelConstructor>();
    // Published before anything is loaded, so _levelParams is incomplete until the routine ends.
    // The local pointer keeps this object alive even if another call replaces the member
    // meanwhile.
    _levelParams = params;
    const Paths paths = ChoosePaths(index);
    if (paths.city.empty()) co_return;
    co_await AwaitWithFallback<CityPreset>(resources, paths.city, paths.cityFallback, index, "city", params->city);
    const auto& list = endGameRandomConfig.graphicPresets;
    // Unlike GetLevelParams, this draws the look at random, and the draw changes
    // _prevGraphicIndex.
    params->graphics = list.empty() ? kDefaultGraphics : list[static_cast<std::size_t>(GetGraphicsIndex())];
    co_await AwaitWithFallback<LevelGenerationParams>(resources, paths.generation, paths.generationFallback, index,
                                                      "layout", params->generation);
    // Worked out after the waits, so scoring values overridden during loading still count.
    params->targetScore = endGameRandomConfig.GetTargetScore(index);
}

int LevelsProgression::GetGraphicsIndex() {
    const int count = static_cast<int>(endGameRandomConfig.graphicPresets.size());
    // With one preset (or none) there is nothing else to draw: redrawing would never end.
    if (count < 2) return _prevGraphicIndex = 0;
    int index = 0;
    do {
        // Cutting off the fraction and taking the remainder gives an index: with 3 presets, 47.9
        // becomes 47 and then 2. If 2 was also the previous index, the loop draws again, so two
        // draws in a row differ.
        index = static_cast<int>(engine::GlobalRandom::Range(0.0, 100.0)) % count;
    } while (index == _prevGraphicIndex);
    return _prevGraphicIndex = index;
}

int LevelsProgression::GetScoreForCompleteLevel(int index, int scoreToFinishFirstLevel) const {
    // The formula starts at level 2; level 1 and anything below it take the caller's score.
    return index > 1 ? endGameRandomConfig.GetTargetScore(index) : scoreToFinishFirstLevel;
}

void LevelsProgression::OverrideLevelScoringConfig(int firstTargetScore, float scoringCoeff, float scoringDeltaCoeff) {
    // Affects goals worked out from now on; a LevelConstructor already filled keeps its
    // targetScore.
    endGameRandomConfig.firstTargetScore = firstTargetScore;
    endGameRandomConfig.scoringCoeff = scoringCoeff;
    endGameRandomConfig.scoringDeltaCoeff = scoringDeltaCoeff;
}
