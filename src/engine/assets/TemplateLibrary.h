#pragma once

#include "engine/assets/ResourceStore.h"
#include "engine/assets/Template.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class ComponentRegistry;
class Engine;
class SceneObject;

// The templates of a run: registered builders and JSON templates loaded on first use.
//
// A JSON template is checked whole when it is loaded: a syntax error, a missing key, a wrong type
// or an unknown component type (and any problem a component's Configure reports) is one error
// line naming the file and the key, and Get() gives null, so no object is created from it. Only
// an "optional" instance (see Template) is left out on its own, the rest loading. A failed
// path is not tried again (nor logged again) until Clear().
class TemplateLibrary {
public:
    explicit TemplateLibrary(Engine& engine);

    // A second builder of the same name is refused (logged).
    void Register(std::string name, TemplateBuilder build);
    // A registered builder by name, else the JSON template at this resource path; null on failure.
    TemplatePtr Get(std::string_view path);
    // The same, with the file read on a worker thread; delivered as ResourceStore's loads are.
    std::shared_ptr<ResourceRequest<Template>> GetAsync(std::string_view path);
    // True while the JSON template at `path` is being read (a template naming itself is refused).
    bool IsLoading(std::string_view path) const { return _loading.find(path) != _loading.end(); }
    void Clear();

    // A fresh tree, not in any scene yet: Scene::Instantiate places it. Null when a component
    // refuses its fields at build time (logged).
    std::unique_ptr<SceneObject> Build(const TemplatePtr& from);

private:
    TemplatePtr Load(const std::string& path);
    bool ReadNode(const JsonReader& reader, Template::Node& node, bool isNestedInstance);
    // An "optional" instance: false when its template did not load and the node is left out
    // (logged); true otherwise, `node.nested` set when it loaded.
    bool LoadOptionalInstance(const JsonReader& reader, Template::Node& node);
    bool BuildNode(SceneObject& object, const Template::Node& node, const Template& owner);

    Engine& _engine;
    std::map<std::string, TemplatePtr, std::less<>> _builders;
    std::map<std::string, TemplatePtr, std::less<>> _loaded;   // null: failed
    std::set<std::string, std::less<>> _loading;               // catches templates that contain themselves
};

} // namespace engine
