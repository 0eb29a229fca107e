/*
 * Holds the object trees of one scene and puts new ones into it. Both Instantiate overloads end in
 * Place, which hands the tree to an owner, sets its pose and then refreshes it through Lifecycle;
 * CreateObject takes the same route for an empty root. Ownership and the scene pointer are set
 * before the refresh, so whatever it triggers finds the object in its scene.
 */
#include "engine/scene/Scene.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "engine/loop/PhysicsSimulation.h"
#include "engine/scene/Lifecycle.h"

#include <spdlog/spdlog.h>

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : _engine(&engine), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    // The SceneManager closes scenes before freeing them; this only catches a scene freed early.
    while (!_roots.empty()) Lifecycle::DestroyNow(*_roots.front());
    Expire();
}

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<SceneObject>(*_engine, std::move(name));
    SceneObject& created = *object;
    created._scene = this;
    _roots.push_back(std::move(object));
    Lifecycle::Refresh(created);
    return created;
}

SceneObject* Scene::Instantiate(const TemplatePtr& from, const InstantiateOptions& options) {
    if (!from) {
        spdlog::warn("[Scene] nothing instantiated in \"{}\": no template", _name);
        return nullptr;
    }
    auto tree = _engine->Templates().Build(from);
    return tree ? Place(std::move(tree), options) : nullptr;
}

SceneObject* Scene::Instantiate(const SceneObject& original, const InstantiateOptions& options) {
    if (!original.GetTemplate()) {
        spdlog::warn("[Scene] no copy of \"{}\": it was not built from a template", original.Name());
        return nullptr;
    }
    // Gaps are filled from the original's world pose: with only a position given, the rotation
    // still comes from the original. The parent is not copied, so a copy of a child becomes a root
    // unless the options name a parent.
    InstantiateOptions placed = options;
    if (!placed.position) placed.position = original.GetTransform().Position();
    if (!placed.rotation) placed.rotation = original.GetTransform().Rotation();
    return Instantiate(original.GetTemplate(), placed);
}

SceneObject* Scene::Place(std::unique_ptr<SceneObject> tree, const InstantiateOptions& options) {
    SceneObject& placed = *tree;
    // The parent's scene wins over this one. A parent that is in no scene is ignored, and the tree
    // becomes a root here.
    if (options.parent && options.parent->GetScene()) {
        placed._parent = options.parent;
        placed.SetSceneRecursive(options.parent->GetScene());
        options.parent->_children.push_back(std::move(tree));
    } else {
        placed.SetSceneRecursive(this);
        _roots.push_back(std::move(tree));
    }
    // The parent chain is new, so cached world values must be dropped before a world position or
    // rotation is applied.
    placed._transform.MarkDirty();
    if (options.position) placed.GetTransform().SetPosition(*options.position);
    if (options.rotation) placed.GetTransform().SetRotation(*options.rotation);
    Lifecycle::Refresh(placed);
    return &placed;
}

SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Root names may repeat: when the rest of the path fails under one root, the next root of
        // that name is tried. For "Level/Segment 2/Hoop" the rest is "Segment 2/Hoop".
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    struct Walk {
        static void Visit(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
            visit(object);
            for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), visit);
        }
    };
    for (const auto& root : _roots) Walk::Visit(*root, visit);
}

void Scene::SetPhysics(std::unique_ptr<PhysicsSimulation> physics) { _physics = std::move(physics); }

} // namespace engine
