#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneCamera;
}

// Background scenery (far houses, sky props) that keeps the offset it had from the main camera
// when it started, so it seems infinitely far away as the camera glides between stands.
class BackgroundCameraFollower final : public engine::Component {
public:
    // Where the main camera is read from, every frame; without one, the scene's first camera.
    void SetCameraSource(std::function<engine::SceneCamera*()> source) { _source = std::move(source); }
    const glm::vec3& Offset() const { return _deltaPos; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::SceneCamera* ReadCamera() const;

    std::function<engine::SceneCamera*()> _source;
    engine::Ref<engine::SceneCamera> _camera;
    glm::vec3 _deltaPos{0.0f};   // m, own position minus the camera's
    bool _hasOffset = false;
};
