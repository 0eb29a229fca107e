/*
 * Keeps scene builders in a map keyed by name, with a second map that leads from a build index to
 * that name. Both registration calls end in Add(), which checks the name and the index before it
 * writes anything, so a refused scene leaves both maps as they were. A lookup by index finds the
 * name first and then goes through the name map.
 */
#include "engine/scene/SceneRegistry.h"

#include <spdlog/spdlog.h>

namespace engine {

bool SceneRegistry::Register(int buildIndex, std::string name, SceneBuilder build) {
    if (buildIndex < 0) {
        spdlog::error("[Scenes] scene \"{}\" refused: build index {} is negative", name, buildIndex);
        return false;
    }
    return Add(buildIndex, std::move(name), std::move(build));
}

// The index -1 skips both the index check and the index entry in Add(), so many named scenes can
// share it.
bool SceneRegistry::RegisterNamed(std::string name, SceneBuilder build) { return Add(-1, std::move(name), std::move(build)); }

bool SceneRegistry::Add(int buildIndex, std::string name, SceneBuilder build) {
    if (_byName.find(name) != _byName.end()) {
        spdlog::error("[Scenes] a scene named \"{}\" is registered twice; the first one stays", name);
        return false;
    }
    if (buildIndex >= 0 && _nameByIndex.count(buildIndex)) {
        spdlog::error("[Scenes] scene \"{}\" refused: build index {} belongs to \"{}\"", name, buildIndex,
                      _nameByIndex[buildIndex]);
        return false;
    }
    if (buildIndex >= 0) _nameByIndex[buildIndex] = name;
    _byName.emplace(name, Entry{buildIndex, name, std::move(build)});
    return true;
}

// Find(-1) gives null even when named scenes exist, because they have no entry in _nameByIndex.
const SceneRegistry::Entry* SceneRegistry::Find(int buildIndex) const {
    const auto name = _nameByIndex.find(buildIndex);
    return name == _nameByIndex.end() ? nullptr : Find(name->second);
}

const SceneRegistry::Entry* SceneRegistry::Find(std::string_view name) const {
    const auto found = _byName.find(name);
    // std::map keeps its nodes in place, so this pointer stays good when more scenes are
    // registered.
    return found == _byName.end() ? nullptr : &found->second;
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _byName) names.push_back(name);
    return names;
}

} // namespace engine
