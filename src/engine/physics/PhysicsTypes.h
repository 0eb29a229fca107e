#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Names one object of one PhysicsWorld. A handle goes stale when its object is destroyed:
// the slot's generation moves on, so an old handle never reaches the slot's next tenant.
// Every world operation given a stale or null handle does nothing (queries return defaults).
template <class Tag>
struct PhysicsHandle {
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

    std::uint32_t index = kNoIndex;
    std::uint32_t generation = 0;

    bool IsNull() const { return index == kNoIndex; }
    friend bool operator==(PhysicsHandle, PhysicsHandle) = default;
};

using BodyHandle = PhysicsHandle<struct BodyHandleTag>;
using JointHandle = PhysicsHandle<struct JointHandleTag>;
using NetHandle = PhysicsHandle<struct NetHandleTag>;

enum class BodyType {
    Static,     // never moves by itself; moved only by SetPose
    Kinematic,  // moved by SetPose; pushes dynamic bodies, is not pushed
    Dynamic,    // moved by the simulation
};

enum class ForceMode {
    Force,    // newtons, applied over the next step
    Impulse,  // newton-seconds, applied at once
};

// A world pose: position in metres, rotation as a unit quaternion.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Collision layers are bit sets: two bodies meet when each one's layer is in the other's mask.
// Which bit means what is the game's choice.
namespace layers {
inline constexpr std::uint32_t Default = 1u << 0;
inline constexpr std::uint32_t All = 0xFFFFFFFFu;
}  // namespace layers

}  // namespace engine
