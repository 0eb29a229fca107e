#pragma once

#include "engine/assets/JsonReader.h"
#include "profile/Enums.h"

#include <glm/vec4.hpp>

#include <string>

// Readers for the catalogue's own value types: enumerations by their names ("Ball01_Starter",
// "Epic"), colours as "#RRGGBB" or "#RRGGBBAA".
namespace collection_json {

template <class E>
bool ReadEnumName(const engine::JsonReader& reader, E& out) {
    if (!reader.Value().is_string()) return reader.Fail("must be a name");
    const std::string name = reader.Value().get<std::string>();
    for (const auto& [value, text] : profile::EnumNames<E>()) {
        if (name == text) {
            out = profile::FromWire<E>(value);
            return true;
        }
    }
    return reader.Fail("\"" + name + "\" is not a known name");
}

bool ReadColor(const engine::JsonReader& reader, glm::vec4& out);

} // namespace collection_json
