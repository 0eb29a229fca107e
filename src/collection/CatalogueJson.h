#pragma once

#include "engine/assets/JsonReader.h"
#include "profile/Enums.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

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

// "[BallsCollectionConfig] <problem>; it is left out", as an error.
void LogLeftOut(const std::string& problem);

// Reads the array `key` entry by entry: an entry with a problem is one error line (naming the
// file and its key) and is left out, so one broken ball or set costs only itself. False (the
// reader's problem) only when `key` is missing or not an array.
template <class T>
bool ReadEachOrLeaveOut(const engine::JsonReader& reader, std::string_view key, std::vector<T>& out) {
    if (!reader.Has(key)) return reader.FailAt(key, "is missing");
    const engine::JsonReader list = reader.At(key);
    if (!list.IsArray()) return list.Fail("must be an array");
    out.clear();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        // A reader of its own, so this entry's problem does not become the whole document's.
        const engine::JsonReader entry(list.At(i).Value(), list.File(), list.Assets(), list.At(i).KeyPath());
        T value;
        if (entry.Read(value)) {
            out.push_back(std::move(value));
        } else {
            LogLeftOut(entry.Error());
        }
    }
    return true;
}

} // namespace collection_json
