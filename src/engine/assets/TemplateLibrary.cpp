#include "engine/assets/TemplateLibrary.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/ResourceStore.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"

#include <spdlog/spdlog.h>

namespace engine {

bool ReadJson(const JsonReader& reader, TemplatePtr& out) {
    std::string path;
    if (!ReadJson(reader, path)) return false;
    TemplateLibrary* library = reader.Assets().templates;
    if (!library) return reader.Fail("names a template, but no template library is at hand");
    // This check must precede Get: a template still being read is not in _loaded yet, so Get would
    // start reading it again and recurse without end. If A holds B and B holds A, reading B stops
    // here.
    if (library->IsLoading(path)) return reader.Fail("names the template \"" + path + "\", which contains itself");
    TemplatePtr found = library->Get(path);
    if (!found) return reader.Fail("names the template \"" + path + "\", which could not be loaded");
    out = std::move(found);
    return true;
}

TemplateLibrary::TemplateLibrary(Engine& engine) : _engine(engine) {}

void TemplateLibrary::Register(std::string name, TemplateBuilder build) {
    if (_builders.find(name) != _builders.end()) {
        spdlog::error("[Templates] a builder named \"{}\" is registered twice; the first one stays", name);
        return;
    }
    auto made = std::make_shared<Template>();
    // The root object takes the part after the last slash, so "Templates/Ball" gives "Ball"; a
    // name without a slash is used whole.
    const auto slash = name.find_last_of('/');
    made->_name = slash == std::string::npos ? name : name.substr(slash + 1);
    made->_path = name;
    made->_builder = std::move(build);
    _builders.emplace(std::move(name), std::move(made));
}

// Builders are looked up first, so one hides a JSON file of the same path. A failed load is stored
// as null too, so it is not retried or logged again until Clear.
TemplatePtr TemplateLibrary::Get(std::string_view path) {
    if (auto builder = _builders.find(path); builder != _builders.end()) return builder->second;
    if (auto loaded = _loaded.find(path); loaded != _loaded.end()) return loaded->second;
    const std::string key(path);
    TemplatePtr made = Load(key);
    _loaded.emplace(key, made);
    return made;
}

std::shared_ptr<ResourceRequest<Template>> TemplateLibrary::GetAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<Template>>(std::string(path));
    const auto builder = _builders.find(path);
    const auto loaded = _loaded.find(path);
    if (builder != _builders.end() || loaded != _loaded.end()) {
        TemplatePtr known = builder != _builders.end() ? builder->second : loaded->second;
        _engine.Tasks().Post([request, known] { request->Finish(known); });
        return request;
    }
    // Only this template's own document is read in the background. Its nodes, and nested templates
    // not yet loaded, are handled by Get inside the delivery callback.
    _engine.Resources().LoadJsonAsync(std::string(path), [this, request, key = std::string(path)](
                                                             std::shared_ptr<const JsonDocument> document) {
        if (!document) {   // the store logged why
            _loaded.emplace(key, nullptr);
            request->Finish(nullptr);
            return;
        }
        request->Finish(Get(key));   // reads the cached document
    });
    return request;
}

// Builders stay registered. The parsed documents stay in the resource store, so picking up changed
// files also needs the store's Clear.
void TemplateLibrary::Clear() { _loaded.clear(); }

TemplatePtr TemplateLibrary::Load(const std::string& path) {
    const auto document = _engine.Resources().LoadJson(path);   // logs a missing file or bad syntax
    if (!document) return nullptr;
    auto made = std::make_shared<Template>();
    made->_path = path;
    made->_file = document->file.generic_string();
    JsonReader reader(document->json, made->_file, _engine.Assets());
    _loading.insert(path);
    const bool read = ReadNode(reader, made->_root, false);
    _loading.erase(path);
    if (!read) {
        spdlog::error("[Templates] {}", reader.Error());
        return nullptr;
    }
    made->_name = made->_root.name;
    return made;
}

bool TemplateLibrary::ReadNode(const JsonReader& reader, Template::Node& node, bool isChild) {
    if (!reader.ExpectObject()) return false;
    if (isChild && reader.Has("template")) {
        bool optional = false;
        if (!reader.Optional("optional", optional)) return false;
        if (optional && !LoadOptionalInstance(reader, node)) return true;
        if (!node.nested && !reader.Required("template", node.nested)) return false;
        if (reader.Has("components")) return reader.FailAt("components", "cannot be given to an instance of a template");
        if (reader.Has("children")) return reader.FailAt("children", "cannot be given to an instance of a template");
    } else if (!reader.Required("name", node.name)) {
        return false;
    }
    node.hasName = reader.Has("name");
    node.hasTag = reader.Has("tag");
    node.hasActive = reader.Has("active");
    node.hasPosition = reader.Has("position");
    node.hasRotation = reader.Has("rotation");
    node.hasScale = reader.Has("scale");
    if (!reader.Optional("name", node.name) || !reader.Optional("tag", node.tag) ||
        !reader.Optional("active", node.active) || !reader.Optional("position", node.position) ||
        !reader.Optional("rotation", node.rotation) || !reader.Optional("scale", node.scale))
        return false;
    if (node.nested) return true;

    if (reader.Has("components")) {
        const JsonReader list = reader.At("components");
        if (!list.IsArray()) return list.Fail("must be an array");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const JsonReader fields = list.At(i);
            std::string type;
            if (!fields.Required("type", type)) return false;
            if (!_engine.Components().Contains(type)) return fields.At("type").Fail("names no registered component type");
            // Configure it once now, so bad fields refuse the template before any object exists.
            SceneObject scratch(_engine, node.name);
            _engine.Components().Create(type, scratch)->Configure(fields);
            if (fields.Failed()) return false;
            node.components.push_back({type, fields.Value(), fields.KeyPath()});
        }
    }
    if (reader.Has("children")) {
        const JsonReader list = reader.At("children");
        if (!list.IsArray()) return list.Fail("must be an array");
        node.children.resize(list.Size());
        for (std::size_t i = 0; i < list.Size(); ++i)
            if (!ReadNode(list.At(i), node.children[i], true)) return false;
    }
    return true;
}

bool TemplateLibrary::LoadOptionalInstance(const JsonReader& reader, Template::Node& node) {
    std::string path;
    if (!reader.Required("template", path)) return true;   // the caller fails on the same key
    if (IsLoading(path)) return true;                      // a template inside itself is no option
    node.nested = Get(path);
    if (node.nested) return true;
    node.leftOut = true;
    spdlog::error("[Templates] {}: \"{}\" is left out: its template \"{}\" could not be loaded", reader.File(),
                  reader.KeyPath(), path);
    return false;
}

// The caller owns the returned tree. A null template, a builder throwing a std::exception or a
// failing node gives null, and the partly built tree is destroyed with `root`.
std::unique_ptr<SceneObject> TemplateLibrary::Build(const TemplatePtr& from) {
    if (!from) return nullptr;
    auto root = std::make_unique<SceneObject>(_engine, from->Name());
    if (from->_builder) {
        try {
            from->_builder(*root);
        } catch (const std::exception& e) {
            spdlog::error("[Templates] the builder \"{}\" failed: {}", from->Path(), e.what());
            return nullptr;
        }
    } else if (!BuildNode(*root, from->_root, *from)) {
        return nullptr;
    }
    // Set only after success. Nested instances were given their own template by their own Build
    // call, while plain children are not marked here.
    root->_template = from;
    return root;
}

bool TemplateLibrary::BuildNode(SceneObject& object, const Template::Node& node, const Template& owner) {
    object._name = node.name;
    object._tag = node.tag;
    object._activeSelf = node.active;
    object.GetTransform().SetLocalPose(node.position, node.rotation);
    object.GetTransform().SetLocalScale(node.scale);
    for (const auto& entry : node.components) {
        Component* component = _engine.Components().Create(entry.type, object);
        const JsonReader fields(entry.fields, owner._file, _engine.Assets(), entry.keyPath);
        component->Configure(fields);
        if (fields.Failed()) {
            spdlog::error("[Templates] {}", fields.Error());
            return false;
        }
    }
    for (const auto& childNode : node.children) {
        if (childNode.leftOut) continue;
        if (!childNode.nested) {
            if (!BuildNode(object.CreateChild(childNode.name), childNode, owner)) return false;
            continue;
        }
        auto instance = Build(childNode.nested);
        if (!instance) return false;
        if (childNode.hasName) instance->_name = childNode.name;
        if (childNode.hasTag) instance->_tag = childNode.tag;
        if (childNode.hasActive) instance->_activeSelf = childNode.active;
        Transform& pose = instance->GetTransform();
        if (childNode.hasPosition) pose.SetLocalPosition(childNode.position);
        if (childNode.hasRotation) pose.SetLocalRotation(childNode.rotation);
        if (childNode.hasScale) pose.SetLocalScale(childNode.scale);
        object.AddChildTree(std::move(instance));
    }
    return true;
}

} // namespace engine
