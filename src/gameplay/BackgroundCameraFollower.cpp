/*
 * Keeps its object at a fixed offset from the camera: the offset is taken once, then added to the
 * camera's current position on every late update that has a camera.
 */
#include "gameplay/BackgroundCameraFollower.h"

#include "engine/render/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

engine::SceneCamera* BackgroundCameraFollower::ReadCamera() const {
    // A set source decides alone: when it returns null, neither the held camera nor the scene
    // search is tried.
    if (_source) return _source();
    if (engine::SceneCamera* held = _camera.Get()) return held;
    engine::Scene* scene = Object().GetScene();
    return scene ? scene->FindObjectOfType<engine::SceneCamera>() : nullptr;
}

void BackgroundCameraFollower::Start() {
    _camera = ReadCamera();
    if (const engine::SceneCamera* camera = _camera.Get()) {
        _deltaPos = GetTransform().Position() - camera->GetTransform().Position();
        _hasOffset = true;
    }
}

// After every Update, so a camera moved this frame is followed this frame.
void BackgroundCameraFollower::LateUpdate() {
    if (engine::SceneCamera* camera = ReadCamera(); camera != _camera.Get()) _camera = camera;
    const engine::SceneCamera* camera = _camera.Get();
    if (!camera) return;
    // Reached when Start found no camera; the offset is taken at first sight and then kept, even
    // if the camera is later swapped.
    if (!_hasOffset) {
        _deltaPos = GetTransform().Position() - camera->GetTransform().Position();
        _hasOffset = true;
    }
    GetTransform().SetPosition(camera->GetTransform().Position() + _deltaPos);
}
