#pragma once

#include "engine/assets/JsonReader.h"
#include "engine/async/BackgroundTasks.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace engine {

// A JSON file of the store, parsed.
struct JsonDocument {
    std::string path;              // resource path, "Roulette/RouletteConfig"
    std::filesystem::path file;    // where it was read
    nlohmann::json json;
};

// An asynchronous load: done once the frame loop delivered it (see BackgroundTasks for which
// frame). Result() is null after a failed load (its log line was written).
template <class T>
class ResourceRequest {
public:
    explicit ResourceRequest(std::string path) : _path(std::move(path)) {}
    const std::string& Path() const { return _path; }
    bool IsDone() const { return _done; }
    const std::shared_ptr<const T>& Result() const { return _result; }

    void Finish(std::shared_ptr<const T> result) {
        _result = std::move(result);
        _done = true;
    }

private:
    std::string _path;
    bool _done = false;
    std::shared_ptr<const T> _result;
};

// Loads resources by path relative to the assets root ("Roulette/RouletteConfig" is the file
// <root>/Roulette/RouletteConfig.json). Loads are cached: a path is read once. A missing or
// unreadable resource is one log line (an error for a broken file) and an empty (null) result,
// never an exception; a document refused as a type is refused (and logged) once, until Clear.
//
// Typed loads read the document into T (default constructible, read as JsonReader::Read does);
// a syntax error, a missing key or a wrong type is one line naming the file and the key.
// Asynchronous loads read and parse on a worker thread and are delivered on the main thread.
class ResourceStore {
public:
    ResourceStore(std::filesystem::path root, BackgroundTasks& tasks);

    const std::filesystem::path& Root() const { return _root; }
    // Lets typed loads read curves and templates named by path (the Engine sets it).
    void SetAssetContext(AssetContext assets) { _assets = assets; }

    // The file for a resource path, or nullopt with `problem` set: the path is empty, absolute or
    // leaves the root, or no file "<path>.json" (nor "<path>" itself) exists.
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::string* problem = nullptr) const;

    std::shared_ptr<const JsonDocument> LoadJson(std::string_view path);
    std::shared_ptr<ResourceRequest<JsonDocument>> LoadJsonAsync(std::string_view path);
    // As LoadJsonAsync, handing the document (null on failure) to `then` at its delivery.
    void LoadJsonAsync(std::string path, std::function<void(std::shared_ptr<const JsonDocument>)> then);

    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        const Key key{std::type_index(typeid(T)), std::string(path)};
        if (auto cached = _typed.find(key); cached != _typed.end()) return std::static_pointer_cast<const T>(cached->second);
        auto document = LoadJson(path);
        return document ? Convert<T>(key, *document) : nullptr;
    }

    template <class T>
    std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path) {
        auto request = std::make_shared<ResourceRequest<T>>(std::string(path));
        const Key key{std::type_index(typeid(T)), std::string(path)};
        if (auto cached = _typed.find(key); cached != _typed.end()) {
            auto value = std::static_pointer_cast<const T>(cached->second);
            _tasks.Post([request, value] { request->Finish(value); });
            return request;
        }
        LoadJsonAsync(std::string(path), [this, request, key](std::shared_ptr<const JsonDocument> document) {
            request->Finish(document ? Convert<T>(key, *document) : nullptr);
        });
        return request;
    }

    // Forgets every cached resource (tests; a development reload).
    void Clear();

private:
    using Key = std::pair<std::type_index, std::string>;
    struct Parsed {
        std::shared_ptr<const JsonDocument> document;
        std::string problem;   // set when the file could not be read or parsed
    };
    static Parsed ParseFile(std::string path, std::filesystem::path file);
    std::shared_ptr<const JsonDocument> Accept(const std::string& path, Parsed parsed);

    template <class T>
    std::shared_ptr<const T> Convert(const Key& key, const JsonDocument& document) {
        auto value = std::make_shared<T>();
        JsonReader reader(document.json, document.file.generic_string(), _assets);
        if (!reader.Read(*value)) {
            spdlog::error("[Resources] {}", reader.Failed() ? reader.Error() : document.file.generic_string() + ": unreadable");
            _typed[key] = nullptr;   // refused once, not read (nor logged) again until Clear
            return nullptr;
        }
        _typed[key] = value;
        return value;
    }

    std::filesystem::path _root;
    BackgroundTasks& _tasks;
    AssetContext _assets;
    std::unordered_map<std::string, std::shared_ptr<const JsonDocument>> _json;
    std::map<Key, std::shared_ptr<const void>> _typed;
};

} // namespace engine
