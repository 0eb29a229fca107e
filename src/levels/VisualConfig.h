#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class JsonReader;
}

// Colours of the level information board.
struct LevelBoardColors {
    glm::vec4 background{1.0f};
    glm::vec4 silhouette{1.0f};
    glm::vec4 name{1.0f};
    glm::vec4 goal{1.0f};
    glm::vec4 border{1.0f};

    bool ReadJson(const engine::JsonReader& reader);
};

// The paint a goal gives the houses, and the board colours that go with it.
struct ColorPreset {
    glm::vec4 fillingColor{1.0f, 0.55f, 0.25f, 1.0f};
    LevelBoardColors boardColors;

    bool ReadJson(const engine::JsonReader& reader);
};

// A city skyline as a shape the panels draw: blocks standing on a base line, each
// (left, width, height) in a frame 1 wide and 1 high, with an optional pointed roof.
struct Silhouette {
    struct Block {
        float left = 0.0f;
        float width = 0.1f;
        float height = 0.5f;
        float roof = 0.0f;   // height of a pointed roof above the block, 0 for flat

        bool ReadJson(const engine::JsonReader& reader);
    };
    std::string name;
    std::vector<Block> blocks;

    bool ReadJson(const engine::JsonReader& reader);
};

// What levels may look like on the progress board: colour presets and skylines. Both lists are
// non-empty (a load that finds one empty is refused).
struct VisualConfig {
    std::vector<ColorPreset> availableColors;
    std::vector<Silhouette> silhouette;

    bool ReadJson(const engine::JsonReader& reader);
};

// One level's pick, made at run time and never saved.
struct CityVisualPreset {
    ColorPreset colors;
    Silhouette silhouette;
};
