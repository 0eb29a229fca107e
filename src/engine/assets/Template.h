#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class JsonReader;
class SceneObject;

// Fills a fresh root object (named after the template) with children and components.
using TemplateBuilder = std::function<void(SceneObject& root)>;

// A description from which fresh object trees are built: a JSON file under the assets folder or
// a builder registered in code. Immutable once loaded; shared by every instance, which remembers
// it (SceneObject::GetTemplate), so pools can key on it and copies are well defined.
//
// JSON (keys other than "name" are optional):
//   { "name": "Hoop", "tag": "ring", "active": true,
//     "position": [0, 3.05, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],   // local; degrees
//     "components": [ { "type": "Spin", "speed": 2 } ],                        // registered types
//     "children": [ { "name": "Ring", ... },
//                   { "template": "Templates/Net", "position": [0, -0.2, 0] } ] }
// A child with "template" is an instance of that template; its other keys override the
// instance's name, tag, active flag and pose. With "optional": true, an instance whose template
// cannot be loaded is left out (logged as an error) and the rest of the template still loads:
// for parts the whole can serve without (a panel of the UI).
class Template {
public:
    const std::string& Path() const { return _path; }   // resource path or builder name
    const std::string& Name() const { return _name; }   // name of the root object

private:
    friend class TemplateLibrary;

    struct ComponentEntry {
        std::string type;
        nlohmann::json fields;   // the whole JSON object, "type" included
        std::string keyPath;     // "children[0].components[1]", for error lines
    };
    struct Node {
        std::string name;
        std::string tag;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::vector<ComponentEntry> components;
        std::vector<Node> children;
        std::shared_ptr<const Template> nested;   // a child that is an instance of another template
        bool leftOut = false;                     // an optional instance whose template did not load
        bool hasName = false, hasTag = false, hasActive = false, hasPosition = false, hasRotation = false,
             hasScale = false;
    };

    std::string _path;
    std::string _name;
    std::string _file;          // the JSON file, for error lines
    TemplateBuilder _builder;   // set for builder templates
    Node _root;                 // set for JSON templates
};

using TemplatePtr = std::shared_ptr<const Template>;

// A template named by its resource path in JSON ("spawnedGameObjects": ["Templates/Ball"]).
// Loading problems of the named template are reported as a problem of this key.
bool ReadJson(const JsonReader& reader, TemplatePtr& out);

} // namespace engine
