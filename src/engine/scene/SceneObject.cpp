/*
 * Keeps the scene tree consistent while objects are created, moved and searched. Each object is
 * owned by exactly one list, its parent's children or its scene's roots, and moving it means
 * taking it out of one and pushing it into another. Parent link, scene pointer and transform marks
 * are brought up to date before Lifecycle::Refresh, which comes last in the methods that change
 * the tree.
 */
#include "engine/scene/SceneObject.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

SceneObject::~SceneObject() {
    Expire();
    // The lifecycle has run by now (or the tree never went live): this only frees.
    _children.clear();
    _components.clear();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Lifecycle::Refresh(*this);
}

// The owner link and the list entry come before the refresh, so the component can already reach
// its object and be found by GetComponent.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached._object = this;
    _components.push_back(std::move(component));
    Lifecycle::Refresh(attached);
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*_engine, std::move(name));
    SceneObject& created = *child;
    AddChildTree(std::move(child));
    return created;
}

void SceneObject::AddChildTree(std::unique_ptr<SceneObject> tree) {
    SceneObject& added = *tree;
    added._parent = this;
    added.SetSceneRecursive(_scene);
    added._transform.MarkDirty();
    _children.push_back(std::move(tree));
    Lifecycle::Refresh(added);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

// Leaves _scene as it was, so the caller must set it for the whole subtree. The returned pointer
// is the only owner: dropping it destroys the object.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    std::vector<std::unique_ptr<SceneObject>>* siblings = _parent ? &_parent->_children : _scene ? &_scene->_roots : nullptr;
    if (!siblings) return nullptr;
    const auto found = std::find_if(siblings->begin(), siblings->end(), [this](const auto& o) { return o.get() == this; });
    if (found == siblings->end()) return nullptr;
    // Moved out first, because erasing a slot that still held the object would delete it.
    std::unique_ptr<SceneObject> self = std::move(*found);
    siblings->erase(found);
    _parent = nullptr;
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    // Without this check the subtree would end up owned by itself, cut off from the scene.
    if (parent && (parent == this || parent->IsDescendantOf(*this))) {
        spdlog::error("[Scene] \"{}\" cannot become a child of \"{}\": that is inside it", _name, parent->Name());
        return;
    }
    Scene* scene = parent ? parent->_scene : _scene;
    if (!scene) {
        spdlog::error("[Scene] \"{}\" cannot become a root: it is in no scene", _name);
        return;
    }
    // Read while the old parent chain is still in place, since the world pose depends on it.
    const glm::vec3 position = _transform.Position();
    const glm::quat rotation = _transform.Rotation();
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    if (!self) return;
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    } else {
        scene->_roots.push_back(std::move(self));
    }
    SetSceneRecursive(scene);
    _transform._dirty = false;   // force the mark down the whole subtree: the chain above changed
    _transform.MarkDirty();
    // Otherwise the local pose stays and the world pose shifts: with no rotation or scaling, local
    // (1,0,0) under a parent at (10,0,0) lands at (11,0,0).
    if (keepWorldPose) _transform.SetPose(position, rotation);
    // The new ancestors may be active where the old ones were not, or the reverse.
    Lifecycle::Refresh(*this);
}

SceneObject& SceneObject::Root() {
    SceneObject* at = this;
    while (at->_parent) at = at->_parent;
    return *at;
}

// Takes the first child that matches each name and never backtracks: with two children named
// "Hoop", "Hoop/Ring" is null if only the second has a "Ring". An empty path gives null, while a
// trailing slash is ignored.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : at->_children)
            if (child->_name == name) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

// A match deep under the first child wins over a direct child that comes later.
SceneObject* SceneObject::FindInDescendants(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
        if (SceneObject* found = child->FindInDescendants(name)) return found;
    }
    return nullptr;
}

// Starts at the parent, so an object is not its own descendant; SetParent tests that case
// separately.
bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* at = _parent; at; at = at->_parent)
        if (at == &ancestor) return true;
    return false;
}

} // namespace engine
