#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <string_view>

// An object a component names in its template: under the component's object, then under that
// object's root (a sibling in the same template), then from the scene's roots. Null when none.
inline engine::SceneObject* FindNamedObject(engine::SceneObject& from, std::string_view path) {
    if (path.empty()) return nullptr;
    if (engine::SceneObject* below = from.Find(path)) return below;
    if (engine::SceneObject* inTree = from.Root().Find(path)) return inTree;
    const engine::Scene* scene = from.GetScene();
    return scene ? scene->Find(path) : nullptr;
}
