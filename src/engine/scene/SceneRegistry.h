#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Fills a freshly opened, still inactive scene with its objects. No object of the scene is
// awake until the builder returns.
using SceneBuilder = std::function<void(Scene&)>;

// The scenes a run can open: by build index (the game's own scenes: 0 boot, 1 game) and by
// name (every scene, including development scenes that have no build index).
class SceneRegistry {
public:
    struct Entry {
        int buildIndex;   // -1 for scenes opened by name only
        std::string name;
        SceneBuilder build;
    };

    // Refused (logged) when the index or the name is taken, or the index is negative.
    bool Register(int buildIndex, std::string name, SceneBuilder build);
    // A scene without a build index, opened by name ("--scene NAME").
    bool RegisterNamed(std::string name, SceneBuilder build);

    const Entry* Find(int buildIndex) const;
    const Entry* Find(std::string_view name) const;
    // Every registered name, sorted.
    std::vector<std::string> Names() const;

private:
    bool Add(int buildIndex, std::string name, SceneBuilder build);
    std::map<std::string, Entry, std::less<>> _byName;
    std::map<int, std::string> _nameByIndex;
};

} // namespace engine
