/*
 * Derives a camera's axes and matrices from its public fields. LookAt is the only method here that
 * writes, and it changes just the rotation. The others compute their result afresh on each call,
 * so fields may be changed between calls without any update step.
 */
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void Camera::LookAt(glm::vec3 target, glm::vec3 up) {
    const glm::vec3 direction = target - position;
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length returns here too.
    if (!(length > 1e-6f)) return;
    const glm::vec3 forward = direction / length;
    const float upLength = glm::length(up);
    up = upLength > 1e-6f && std::isfinite(upLength) ? up / upLength : glm::vec3(0.0f, 1.0f, 0.0f);
    // Looking straight along the up direction: any up that is not along the view will do.
    if (std::abs(glm::dot(forward, up)) > 0.9999f) up = std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    rotation = glm::quatLookAtRH(forward, up);
}

glm::vec3 Camera::Forward() const { return rotation * glm::vec3(0.0f, 0.0f, -1.0f); }
glm::vec3 Camera::Right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Camera::Up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }

glm::mat4 Camera::View() const {
    // The conjugate equals the inverse only for a unit quaternion, hence the normalize first.
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
    return inverseRotation * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 Camera::Projection(float aspect) const {
    if (!(aspect > 1e-4f) || !std::isfinite(aspect)) aspect = 16.0f / 9.0f;
    const float fov = glm::radians(std::clamp(std::isfinite(fovYDegrees) ? fovYDegrees : 55.0f, 1.0f, 170.0f));
    const float nearZ = std::isfinite(nearPlane) ? std::max(nearPlane, 1e-4f) : 0.1f;
    // Keeps the depth range from collapsing: near 0.1 with far 0.05 gives far 0.101.
    const float farZ = std::isfinite(farPlane) ? std::max(farPlane, nearZ * 1.01f) : 400.0f;
    return glm::perspective(fov, aspect, nearZ, farZ);
}

} // namespace engine
