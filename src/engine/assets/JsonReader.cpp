/*
 * Walks a parsed JSON document and converts its nodes to C++ values, checking each node's type
 * before converting it. A reader is a light view: a pointer to a node, the key path leading there,
 * and a block shared with the readers derived from it. That block holds the file name, the asset
 * context and the first error, so a failure deep in a nested read is visible from the reader that
 * started it. Readers don't own the JSON, which must outlive them.
 */
#include "engine/assets/JsonReader.h"

#include "engine/scene/Transform.h"

#include <limits>

namespace engine {

JsonReader::JsonReader(const nlohmann::json& root, std::string file, AssetContext assets, std::string keyPath)
    : _node(&root), _path(std::move(keyPath)), _shared(std::make_shared<Shared>(Shared{std::move(file), assets, {}})) {}

bool JsonReader::Has(std::string_view key) const { return _node->is_object() && _node->contains(key); }

std::string JsonReader::ChildPath(std::string_view key) const {
    return _path.empty() ? std::string(key) : _path + "." + std::string(key);
}

JsonReader JsonReader::At(std::string_view key) const {
    // With a missing key, find returns the end iterator, which must not be dereferenced; hence the
    // Has precondition.
    return JsonReader(_node->find(key).value(), ChildPath(key), _shared);
}

JsonReader JsonReader::At(std::size_t index) const {
    return JsonReader((*_node)[index], _path + "[" + std::to_string(index) + "]", _shared);
}

bool JsonReader::Fail(std::string_view problem) const {
    // The innermost reader usually fails first and knows the most, so a later, more general
    // complaint from a caller must not replace its message.
    if (_shared->error.empty()) {
        _shared->error = _path.empty() ? _shared->file + ": " + std::string(problem)
                                       : _shared->file + ": \"" + _path + "\" " + std::string(problem);
    }
    return false;
}

bool JsonReader::FailAt(std::string_view key, std::string_view problem) const {
    // Builds the child's path by hand, because At cannot be used for a key that may be absent.
    if (_shared->error.empty()) _shared->error = _shared->file + ": \"" + ChildPath(key) + "\" " + std::string(problem);
    return false;
}

bool JsonReader::ExpectObject() const { return _node->is_object() || Fail("must be an object"); }

bool ReadJson(const JsonReader& reader, bool& out) {
    if (!reader.Value().is_boolean()) return reader.Fail("must be true or false");
    out = reader.Value().get<bool>();
    return true;
}

namespace {

template <class Int>
bool ReadWhole(const JsonReader& reader, Int& out) {
    const auto& value = reader.Value();
    // Unsigned comes first because is_number_integer is also true for unsigned values; a number
    // above the int64 maximum would otherwise be misread as signed. Reading 3000000000 into an int
    // stops here as too large.
    if (value.is_number_unsigned()) {
        const auto whole = value.get<std::uint64_t>();
        if (whole > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return reader.Fail("is too large");
        out = static_cast<Int>(whole);
        return true;
    }
    if (value.is_number_integer()) {
        const auto whole = value.get<std::int64_t>();
        if (whole < static_cast<std::int64_t>(std::numeric_limits<Int>::min())) return reader.Fail("is too small");
        if (whole > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) return reader.Fail("is too large");
        out = static_cast<Int>(whole);
        return true;
    }
    // Numbers stored as floating point end up here as well, so 2.0 is refused where 2 is accepted.
    return reader.Fail("must be a whole number");
}

template <int N, class Vec>
bool ReadNumbers(const JsonReader& reader, Vec& out) {
    const auto& value = reader.Value();
    if (!value.is_array() || value.size() != N) return reader.Fail("must be an array of " + std::to_string(N) + " numbers");
    // Collected in a local, so a bad element halfway through leaves `out` unchanged.
    Vec read{};
    for (int i = 0; i < N; ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number())
            return reader.At(static_cast<std::size_t>(i)).Fail("must be a number");
        read[i] = value[static_cast<std::size_t>(i)].get<float>();
    }
    out = read;
    return true;
}

} // namespace

bool ReadJson(const JsonReader& reader, int& out) { return ReadWhole(reader, out); }
bool ReadJson(const JsonReader& reader, std::int64_t& out) { return ReadWhole(reader, out); }

bool ReadJson(const JsonReader& reader, double& out) {
    if (!reader.Value().is_number()) return reader.Fail("must be a number");
    out = reader.Value().get<double>();
    return true;
}

bool ReadJson(const JsonReader& reader, float& out) {
    double value = 0.0;
    if (!ReadJson(reader, value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadJson(const JsonReader& reader, std::string& out) {
    if (!reader.Value().is_string()) return reader.Fail("must be a text");
    out = reader.Value().get<std::string>();
    return true;
}

bool ReadJson(const JsonReader& reader, glm::vec2& out) { return ReadNumbers<2>(reader, out); }
bool ReadJson(const JsonReader& reader, glm::vec3& out) { return ReadNumbers<3>(reader, out); }
bool ReadJson(const JsonReader& reader, glm::vec4& out) { return ReadNumbers<4>(reader, out); }

// Takes three angles rather than four quaternion components, so an array of four numbers is
// refused.
bool ReadJson(const JsonReader& reader, glm::quat& out) {
    glm::vec3 degrees{0.0f};
    if (!ReadNumbers<3>(reader, degrees)) return false;
    out = EulerDegrees(degrees);
    return true;
}

} // namespace engine
