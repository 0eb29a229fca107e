#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "gameplay/MoveType.h"

class RingPoint;

namespace engine {
class HingeJoint;
}

// The backboard with the hoop on it. Reports the ball touching any of its parts other than the
// rim (the hoop reports those), with the tags of the parts touched in contact order.
class RingBoard : public engine::Component {
public:
    engine::Event<const std::vector<std::string>&> OnBallCollision;
    engine::Event<const std::vector<std::string>&> OnPreComputedBallCollision;

    int _movingBoardProbability = 50;
    int _staticBoardProbability = 50;
    MoveType _moveType = MoveType::None;
    bool mayVerticalMove = false;
    bool mayHorizontalMove = false;
    bool maySwingMove = false;
    bool mayHide = false;
    bool mayMove() const { return mayVerticalMove || mayHorizontalMove || maySwingMove; }

    glm::vec3 DefaultLocalPosition() const { return _defaultLocalPosition; }
    void SetRingPoint(RingPoint* ringPoint) { _ringPoint = ringPoint; }
    // Board upright again and, when it hangs on its hinge (dynamic), at rest with the hinge
    // anchored where it stands now. A kinematic board (moved by its ring's motion) is only set
    // upright.
    void FixAnchors();

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override { RestoreRing(); }
    void OnDisable() override { RestoreRing(); }
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void RestoreRing();

    engine::Ref<RingPoint> _ringPoint;
    engine::Ref<engine::SceneObject> _ring;
    engine::Ref<engine::HingeJoint> _tubeJoint;
    glm::vec3 _ringLocalPosition{0.0f};
    glm::quat _ringLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _defaultLocalPosition{0.0f};
    std::vector<std::string> _tags;  // reused between contacts
};
