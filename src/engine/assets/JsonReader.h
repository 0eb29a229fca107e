#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ResourceStore;
class TemplateLibrary;

// What a reader may load while it reads (curves and templates named by resource path).
struct AssetContext {
    ResourceStore* resources = nullptr;
    TemplateLibrary* templates = nullptr;
};

// Reads a JSON document into typed fields, remembering where it is ("components[1].speed") so
// the first problem becomes one line naming the file and the key. Readers made with At() share
// that first problem with the reader they came from.
//
//     bool Spin::ReadJson(const engine::JsonReader& r) {
//         return r.Required("speed", speed) && r.Optional("axis", axis);
//     }
//
// Types read: bool, whole numbers (int, std::int64_t), float, double, std::string, glm::vec2/3/4
// (arrays of numbers), glm::quat (Euler angles in degrees, [x, y, z], see EulerDegrees),
// std::vector of any of these, any type with a member `bool ReadJson(const JsonReader&)`, and any
// type with a free `bool ReadJson(const engine::JsonReader&, T&)` found by argument lookup.
class JsonReader {
public:
    // `file` names the document in error lines; `keyPath` is where `root` sits in it.
    JsonReader(const nlohmann::json& root, std::string file, AssetContext assets = {}, std::string keyPath = {});

    const nlohmann::json& Value() const { return *_node; }
    const std::string& KeyPath() const { return _path; }
    const std::string& File() const { return _shared->file; }
    const AssetContext& Assets() const { return _shared->assets; }

    bool IsObject() const { return _node->is_object(); }
    bool IsArray() const { return _node->is_array(); }
    bool Has(std::string_view key) const;
    std::size_t Size() const { return _node->is_array() || _node->is_object() ? _node->size() : 0; }
    // Precondition: Has(key), respectively IsArray() and index < Size().
    JsonReader At(std::string_view key) const;
    JsonReader At(std::size_t index) const;

    // A missing key is a problem for Required; Optional leaves `out` as it was.
    template <class T>
    bool Required(std::string_view key, T& out) const;
    template <class T>
    bool Optional(std::string_view key, T& out) const;
    // Reads this node itself.
    template <class T>
    bool Read(T& out) const;

    // Records a problem with this node (only the first problem of a document is kept) and
    // returns false, so readers can `return reader.Fail("must be ...")`.
    bool Fail(std::string_view problem) const;
    // A problem with `key` of this object, such as its absence.
    bool FailAt(std::string_view key, std::string_view problem) const;
    // Fails unless this node is an object.
    bool ExpectObject() const;

    bool Failed() const { return !_shared->error.empty(); }
    // `<file>: "<key>" <problem>` for the first problem; empty when there was none.
    const std::string& Error() const { return _shared->error; }

private:
    struct Shared {
        std::string file;
        AssetContext assets;
        std::string error;
    };
    JsonReader(const nlohmann::json& node, std::string path, std::shared_ptr<Shared> shared)
        : _node(&node), _path(std::move(path)), _shared(std::move(shared)) {}
    std::string ChildPath(std::string_view key) const;

    const nlohmann::json* _node;
    std::string _path;
    std::shared_ptr<Shared> _shared;
};

bool ReadJson(const JsonReader& reader, bool& out);
bool ReadJson(const JsonReader& reader, int& out);
bool ReadJson(const JsonReader& reader, std::int64_t& out);
bool ReadJson(const JsonReader& reader, float& out);
bool ReadJson(const JsonReader& reader, double& out);
bool ReadJson(const JsonReader& reader, std::string& out);
bool ReadJson(const JsonReader& reader, glm::vec2& out);
bool ReadJson(const JsonReader& reader, glm::vec3& out);
bool ReadJson(const JsonReader& reader, glm::vec4& out);
bool ReadJson(const JsonReader& reader, glm::quat& out);

template <class T>
bool ReadJson(const JsonReader& reader, std::vector<T>& out) {
    if (!reader.IsArray()) return reader.Fail("must be an array");
    std::vector<T> values(reader.Size());
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!reader.At(i).Read(values[i])) return false;
    out = std::move(values);
    return true;
}

// One of `names` (a JSON string) as its value; any other text fails, listing the names.
template <class Enum, std::size_t N>
bool ReadName(const JsonReader& reader, Enum& out, const std::array<std::pair<std::string_view, Enum>, N>& names) {
    std::string text;
    if (!ReadJson(reader, text)) return false;
    for (const auto& [name, value] : names) {
        if (name == text) {
            out = value;
            return true;
        }
    }
    std::string known;
    for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    return reader.Fail("must be one of " + known);
}

// The same for an optional key: left as it was when the key is absent.
template <class Enum, std::size_t N>
bool OptionalName(const JsonReader& reader, std::string_view key, Enum& out,
                  const std::array<std::pair<std::string_view, Enum>, N>& names) {
    return !reader.Has(key) || ReadName(reader.At(key), out, names);
}

template <class T>
bool JsonReader::Read(T& out) const {
    if constexpr (requires(T& value, const JsonReader& reader) {
                      { value.ReadJson(reader) } -> std::convertible_to<bool>;
                  })
        return out.ReadJson(*this);
    else
        return ReadJson(*this, out);
}

template <class T>
bool JsonReader::Required(std::string_view key, T& out) const {
    if (!ExpectObject()) return false;
    if (!Has(key)) return FailAt(key, "is missing");
    return At(key).Read(out);
}

template <class T>
bool JsonReader::Optional(std::string_view key, T& out) const {
    if (!ExpectObject()) return false;
    if (!Has(key)) return true;
    return At(key).Read(out);
}

} // namespace engine
