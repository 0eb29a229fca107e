#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

class RingPoint;

// A trigger volume of a ring point that reports the ball entering it, on the channel its ring
// point chooses. Template field "role": "income", "goal" or "fail" tells the ring point what
// the volume is for.
class BallCollisionEnterTrigger : public engine::Component {
public:
    enum class Role { Income, Goal, Fail };

    engine::Event<> OnBallCollisionEnter;
    engine::Event<> OnPreComputeBallCollisionEnter;

    Role GetRole() const { return _role; }
    void SetRole(Role role) { _role = role; }
    void SetRingPoint(RingPoint* ringPoint) { _ringPoint = ringPoint; }

    void Configure(const engine::JsonReader& fields) override;

protected:
    void OnTriggerEnter(const engine::TriggerContact& contact) override;

private:
    Role _role = Role::Fail;
    engine::Ref<RingPoint> _ringPoint;
};
