#pragma once

#include "platform/RemoteSettingsService.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A remote-settings document: one JSON object of key -> value.
namespace platform {

// Documents (and HTTP answers) above this size are refused whole.
inline constexpr std::size_t kMaxRemoteDocumentBytes = 1024 * 1024;

struct ParsedRemoteDocument {
    std::optional<nlohmann::json> values;   // an object; none when the text is refused
    std::string problem;                    // why it was refused
};

// Parses without letting an exception out. Numbers no double can hold (1e999) and the non-JSON
// words NaN and Infinity that some writers emit spoil only their own value: each becomes a value
// the typed reads report as out of range, and the rest of the document is read.
ParsedRemoteDocument ParseRemoteDocument(std::string_view text);

// Typed reads of `values` (an object), as RemoteSettingsService describes them. Whole numbers
// must fit in 32 bits; a number with a fraction is not whole; floats must fit in single precision.
RemoteValue<std::int32_t> ReadRemoteInt(const nlohmann::json& values, std::string_view key, std::int32_t defaultValue);
RemoteValue<float> ReadRemoteFloat(const nlohmann::json& values, std::string_view key, float defaultValue);
RemoteValue<bool> ReadRemoteBool(const nlohmann::json& values, std::string_view key, bool defaultValue);
RemoteValue<std::string> ReadRemoteString(const nlohmann::json& values, std::string_view key, std::string_view defaultValue);

} // namespace platform
