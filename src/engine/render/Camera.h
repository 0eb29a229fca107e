#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

enum class CameraBackground {
    Sky,          // the environment's gradient sky
    SolidColor,   // the camera's clear colour
};

// A perspective camera. The caller moves it; the renderer only reads it. It looks along its
// local -z with local +y up (so the identity rotation looks toward world -z).
struct Camera {
    glm::vec3 position{0.0f, 1.7f, 6.0f};   // metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fovYDegrees = 55.0f;               // vertical field of view
    float nearPlane = 0.1f;                  // metres
    float farPlane = 400.0f;                 // metres
    CameraBackground background = CameraBackground::Sky;
    glm::vec3 clearColor{0.55f, 0.75f, 0.95f};   // sRGB
    std::uint32_t cullingMask = 0xffffffffu;     // draws the items whose layer bits meet it

    // Turns the camera to look at `target`; keeps the rotation when target is the position.
    void LookAt(glm::vec3 target, glm::vec3 up = {0.0f, 1.0f, 0.0f});

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::mat4 View() const;
    // `aspect` is width / height; bad values (zero, NaN) count as 16:9.
    glm::mat4 Projection(float aspect) const;
};

} // namespace engine
