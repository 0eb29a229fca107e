#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class Scene;
class Template;

// A node of the scene tree: a name, a tag, an active flag, a transform, components and children.
// Objects are created by a Scene (CreateObject, Instantiate) or by a parent (CreateChild), and
// owned by their parent or scene. Keep Ref<SceneObject> rather than pointers across frames.
class SceneObject final : public Tracked {
public:
    // Use Scene::CreateObject or CreateChild; public only for the engine's own builders.
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    // This object and every ancestor are active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Components that become live get OnEnable (and Awake the first time), ones that stop get OnDisable.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    Engine& GetEngine() const { return *_engine; }
    // The scene holding this object; null while a template tree is being built.
    Scene* GetScene() const { return _scene; }
    // The template this object was built from (roots of template instances only), else null.
    const std::shared_ptr<const Template>& GetTemplate() const { return _template; }
    // Destroy() was called; the object goes at the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }
    // Its destruction is under way: its components are being disabled and destroyed.
    bool IsBeingDestroyed() const { return _destroying; }

    // --- hierarchy
    SceneObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children[index]; }
    SceneObject& CreateChild(std::string name);
    // Moves this object under `parent` (null: a root of the parent's scene, or of this one).
    // With `keepWorldPose` the object stays where it is in the world. Refused (logged) when
    // `parent` is this object or one of its descendants.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    SceneObject& Root();
    // A descendant by a path of child names, "Hoop/Ring"; null when there is none.
    SceneObject* Find(std::string_view path) const;
    // The first descendant (depth first, this object excluded) with this name.
    SceneObject* FindInDescendants(std::string_view name) const;
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_destroying) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->_destroying) found.push_back(match);
        return found;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>()) return found;
        return nullptr;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* at = this; at; at = at->_parent)
            if (T* found = at->GetComponent<T>()) return found;
        return nullptr;
    }
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components[index]; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class TemplateLibrary;
    friend struct Lifecycle;

    void Attach(std::unique_ptr<Component> component);
    // Takes this object out of its parent's children or its scene's roots; null for the root of
    // a tree that is not in a scene (its owner holds it).
    std::unique_ptr<SceneObject> DetachFromOwner();
    void AddChildTree(std::unique_ptr<SceneObject> tree);
    void SetSceneRecursive(Scene* scene);

    Engine* _engine;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::string _name;
    std::string _tag;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    bool _destroyPending = false;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::shared_ptr<const Template> _template;
};

} // namespace engine
