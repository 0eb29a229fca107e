#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class PhysicsSimulation;
class Template;

// Where and how an instance of a template goes.
struct InstantiateOptions {
    SceneObject* parent = nullptr;          // null: a root object of the scene
    std::optional<glm::vec3> position;      // world; else the template's own (local) position
    std::optional<glm::quat> rotation;      // world; else the template's own rotation
};

// One open scene: its root objects and, optionally, its physics simulation. Created and owned by
// the SceneManager.
class Scene final : public Tracked {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();

    const std::string& Name() const { return _name; }
    // -1 for scenes opened by name only and for the scene of objects that survive loads.
    int BuildIndex() const { return _buildIndex; }
    // Built and activated (no longer held back), and not being unloaded.
    bool IsLoaded() const { return _activated && !_unloadRequested; }
    Engine& GetEngine() const { return *_engine; }

    SceneObject& CreateObject(std::string name);
    // A fresh object tree from a template; null (after a log line) when there is no template.
    SceneObject* Instantiate(const std::shared_ptr<const Template>& from, const InstantiateOptions& options = {});
    // "A copy of this object": a fresh tree from the template `original` was built from, placed at
    // the original's world pose unless the options say otherwise. The copy's components start
    // from the template's values, not from the original's current state. Null (after a log line)
    // for an object that was not built from a template.
    SceneObject* Instantiate(const SceneObject& original, const InstantiateOptions& options = {});

    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& Root(std::size_t index) const { return *_roots[index]; }
    // A root by name, or a path from a root: "Level/Segment 2/Hoop".
    SceneObject* Find(std::string_view path) const;
    // Every object, parents before children, roots in order. `visit` must not add or remove objects.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    // The first component of type T on any object of this scene, active or not; null when none.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachObject([&](SceneObject& object) {
            if (!found && !object._destroying) found = object.GetComponent<T>();
        });
        return found;
    }

    // The scene's physics; the frame loop steps it. Destroyed after the scene's objects.
    PhysicsSimulation* Physics() const { return _physics.get(); }
    void SetPhysics(std::unique_ptr<PhysicsSimulation> physics);

private:
    friend class SceneManager;
    friend class SceneObject;
    friend struct Lifecycle;

    SceneObject* Place(std::unique_ptr<SceneObject> tree, const InstantiateOptions& options);

    Engine* _engine;
    std::string _name;
    int _buildIndex;
    bool _activated = false;
    bool _unloadRequested = false;
    std::unique_ptr<PhysicsSimulation> _physics;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace engine
