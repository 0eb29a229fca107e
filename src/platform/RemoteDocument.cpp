/*
 * Turns the text of a settings document into a JSON object and reads single values out of it as a
 * wanted type. Before parsing, number tokens that JSON or a double cannot hold are rewritten as
 * small marker objects, so the parser accepts them; the int and float reads recognise a marker and
 * report its token. An absent key gives the default with no problem text, an unusable value gives
 * the default with a reason.
 */
#include "platform/RemoteDocument.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {
namespace {

// What a number no double can hold is replaced by before parsing.
constexpr const char* kNonFiniteKey = "$nonFinite";

// Letters count, so 1e+5 and Infinity are each taken as one token.
bool IsTokenChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; }

bool IsNonFiniteWord(std::string_view token) {
    return token == "NaN" || token == "-NaN" || token == "+NaN" || token == "Infinity" || token == "-Infinity" ||
           token == "+Infinity";
}

// strtod needs a terminated string, hence the copy. The check on `end` leaves malformed tokens
// such as 1e999x for the parser to refuse; 1e-999 underflows instead of becoming infinite, so it
// stays as it is.
bool OverflowsDouble(std::string_view token) {
    const std::string copy(token);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isinf(value);
}

// Rewrites non-finite number tokens outside strings as {"$nonFinite": "<token>"}.
std::string ReplaceNonFiniteNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) {
                out += text[i + 1];
                i += 2;
                continue;
            }
            if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        // Each of these starting characters is also a token character, so `end` moves past `i` and
        // the loop advances.
        if (c == '-' || c == '+' || c == 'N' || c == 'I' || std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t end = i;
            while (end < text.size() && IsTokenChar(text[end])) ++end;
            const std::string_view token = text.substr(i, end - i);
            if (IsNonFiniteWord(token) || OverflowsDouble(token)) {
                // For example, {"a":1e999} becomes {"a":{"$nonFinite":"1e999"}}. A token holds
                // only letters, digits, signs and dots, so it needs no escaping.
                out += "{\"";
                out += kNonFiniteKey;
                out += "\":\"";
                out += token;
                out += "\"}";
            } else {
                out += token;
            }
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::string KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a flag";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        default: return "a number";
    }
}

// The token of a value the parser could not hold, or null.
const nlohmann::json* NonFiniteToken(const nlohmann::json& value) {
    // Matches the shape ReplaceNonFiniteNumbers writes: a single member holding a string.
    if (!value.is_object() || value.size() != 1) return nullptr;
    const auto it = value.find(kNonFiniteKey);
    return it != value.end() && it->is_string() ? &*it : nullptr;
}

// The result points into `values`, so use it only while that document is unchanged. A key holding
// JSON null is found, and the typed reads report it as a problem, not as absent.
const nlohmann::json* Find(const nlohmann::json& values, std::string_view key) {
    if (!values.is_object()) return nullptr;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

template <class T>
RemoteValue<T> Problem(T defaultValue, std::string problem) {
    return RemoteValue<T>{std::move(defaultValue), false, std::move(problem)};
}

} // namespace

ParsedRemoteDocument ParseRemoteDocument(std::string_view text) {
    // The limit applies to the raw text, before the rewrite can lengthen it; exactly 1,048,576
    // bytes still pass.
    if (text.size() > kMaxRemoteDocumentBytes)
        return {std::nullopt, "is " + std::to_string(text.size()) + " bytes, over the limit of " +
                                  std::to_string(kMaxRemoteDocumentBytes)};
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(ReplaceNonFiniteNumbers(text));
    } catch (const nlohmann::json::exception& e) {
        return {std::nullopt, std::string("is not JSON (") + e.what() + ")"};
    }
    if (!document.is_object()) return {std::nullopt, "is " + KindOf(document) + ", not an object of key -> value"};
    return {std::move(document), {}};
}

RemoteValue<std::int32_t> ReadRemoteInt(const nlohmann::json& values, std::string_view key, std::int32_t defaultValue) {
    const nlohmann::json* value = Find(values, key);
    if (!value) return {defaultValue, false, {}};
    if (const nlohmann::json* token = NonFiniteToken(*value))
        return Problem(defaultValue, token->get<std::string>() + " is out of range");
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too. Testing unsigned first matters: read as int64_t, 18446744073709551615 would wrap to -1
    // and pass the range check.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) return Problem(defaultValue, value->dump() + " is out of range");
        return {static_cast<std::int32_t>(number), true, {}};
    }
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number < kMin || number > kMax) return Problem(defaultValue, value->dump() + " is out of range");
        return {static_cast<std::int32_t>(number), true, {}};
    }
    // 3.0 and 1e3 are accepted as 3 and 1000, while 2.5 is refused. The range test must come
    // before the cast, because converting an out-of-range double to an integer is undefined.
    if (value->is_number_float()) {
        const double number = value->get<double>();
        if (number != std::floor(number)) return Problem(defaultValue, value->dump() + " is not a whole number");
        if (number < kMin || number > kMax) return Problem(defaultValue, value->dump() + " is out of range");
        return {static_cast<std::int32_t>(number), true, {}};
    }
    return Problem(defaultValue, "is " + KindOf(*value) + ", not a whole number");
}

RemoteValue<float> ReadRemoteFloat(const nlohmann::json& values, std::string_view key, float defaultValue) {
    const nlohmann::json* value = Find(values, key);
    if (!value) return {defaultValue, false, {}};
    if (const nlohmann::json* token = NonFiniteToken(*value))
        return Problem(defaultValue, token->get<std::string>() + " is out of range");
    if (!value->is_number()) return Problem(defaultValue, "is " + KindOf(*value) + ", not a number");
    const double number = value->get<double>();
    // A double can hold 1e39 but a float, which ends near 3.4e38, cannot, so the size is tested
    // before narrowing.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return Problem(defaultValue, value->dump() + " is out of range");
    return {static_cast<float>(number), true, {}};
}

RemoteValue<bool> ReadRemoteBool(const nlohmann::json& values, std::string_view key, bool defaultValue) {
    const nlohmann::json* value = Find(values, key);
    if (!value) return {defaultValue, false, {}};
    // Nothing is converted: 0, 1 and the text "true" are all refused.
    if (!value->is_boolean()) return Problem(defaultValue, "is " + KindOf(*value) + ", not true or false");
    return {value->get<bool>(), true, {}};
}

RemoteValue<std::string> ReadRemoteString(const nlohmann::json& values, std::string_view key, std::string_view defaultValue) {
    const nlohmann::json* value = Find(values, key);
    if (!value) return {std::string(defaultValue), false, {}};
    if (!value->is_string()) return Problem(std::string(defaultValue), "is " + KindOf(*value) + ", not a text");
    return {value->get<std::string>(), true, {}};
}

} // namespace platform
