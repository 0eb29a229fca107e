#include "engine/assets/ResourceStore.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest reads well.
std::string WithoutExceptionId(const std::string& message) {
    // The id is cut only when the message starts with the known prefix, so "] " elsewhere in
    // another message does no harm.
    const auto end = message.find("] ");
    return message.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? message.substr(end + 2) : message;
}

} // namespace

ResourceStore::ResourceStore(std::filesystem::path root, BackgroundTasks& tasks) : _root(std::move(root)), _tasks(tasks) {}

std::optional<std::filesystem::path> ResourceStore::Resolve(std::string_view path, std::string* problem) const {
    auto fail = [&](std::string text) -> std::optional<std::filesystem::path> {
        if (problem) *problem = std::move(text);
        return std::nullopt;
    };
    const std::filesystem::path relative(path);
    if (path.empty()) return fail("an empty resource path");
    if (relative.is_absolute()) return fail("resource paths are relative to the assets folder");
    // Any ".." part is refused, even in "A/../B", which would end up inside the root again.
    for (const auto& part : relative)
        if (part == "..") return fail("resource paths may not leave the assets folder");

    // Passing an error_code makes is_regular_file report trouble as false instead of throwing.
    std::error_code error;
    std::filesystem::path withJson = _root / relative;
    // Appends rather than replacing an extension: "Config.v2" is looked up as "Config.v2.json" and
    // only then as "Config.v2".
    withJson += ".json";
    if (std::filesystem::is_regular_file(withJson, error)) return withJson;
    const std::filesystem::path exact = _root / relative;
    if (std::filesystem::is_regular_file(exact, error)) return exact;
    return fail("no file " + withJson.generic_string());
}

// Static and limited to its own arguments, so it can run on a worker without touching the store.
// Problems travel back as text for Accept to log.
ResourceStore::Parsed ResourceStore::ParseFile(std::string path, std::filesystem::path file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, file.generic_string() + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    auto document = std::make_shared<JsonDocument>();
    document->path = std::move(path);
    document->file = file;
    try {
        document->json = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        return {nullptr, file.generic_string() + ": " + WithoutExceptionId(e.what())};
    }
    return {std::move(document), {}};
}

std::shared_ptr<const JsonDocument> ResourceStore::Accept(const std::string& path, Parsed parsed) {
    if (!parsed.document) {
        spdlog::error("[Resources] {}", parsed.problem);
        _json[path] = nullptr;   // a broken file is read (and logged) once, until Clear
        return nullptr;
    }
    _json[path] = parsed.document;
    return parsed.document;
}

std::shared_ptr<const JsonDocument> ResourceStore::LoadJson(std::string_view path) {
    const std::string key(path);
    if (auto cached = _json.find(key); cached != _json.end()) return cached->second;
    std::string problem;
    const auto file = Resolve(path, &problem);
    if (!file) {
        spdlog::warn("[Resources] missing resource \"{}\": {}", key, problem);
        return nullptr;
    }
    return Accept(key, ParseFile(key, *file));
}

void ResourceStore::LoadJsonAsync(std::string path, std::function<void(std::shared_ptr<const JsonDocument>)> then) {
    if (auto cached = _json.find(path); cached != _json.end()) {
        // Posted instead of called directly, so a cached document also reaches `then` through the
        // task system.
        _tasks.Post([then = std::move(then), document = cached->second] { then(document); });
        return;
    }
    std::string problem;
    const auto file = Resolve(path, &problem);
    if (!file) {
        _tasks.Post([then = std::move(then), path, problem] {
            spdlog::warn("[Resources] missing resource \"{}\": {}", path, problem);
            then(nullptr);
        });
        return;
    }
    // The work captures copies of the path and file, while the delivery captures `this`; the store
    // must still exist when it runs.
    _tasks.Run<Parsed>([path, file = *file] { return ParseFile(path, file); },
                       [this, path, then = std::move(then)](Parsed parsed) { then(Accept(path, std::move(parsed))); });
}

std::shared_ptr<ResourceRequest<JsonDocument>> ResourceStore::LoadJsonAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<JsonDocument>>(std::string(path));
    LoadJsonAsync(std::string(path), [request](std::shared_ptr<const JsonDocument> document) { request->Finish(std::move(document)); });
    return request;
}

// Both caches must go together, since a typed load looks in _typed before it asks for the
// document. Documents already handed out live on through their shared pointers.
void ResourceStore::Clear() {
    _json.clear();
    _typed.clear();
}

} // namespace engine
