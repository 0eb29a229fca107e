#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace engine {
class JsonReader;
}

// Colours in level assets are written "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColor(const engine::JsonReader& reader, std::string_view key, glm::vec4& out);
bool ReadHexColor(const engine::JsonReader& reader, std::string_view key, glm::vec3& out);

// Resource names may carry the editor's ".asset" or ".prefab" ending; loads go without it.
std::string StripAssetSuffix(std::string_view path);
