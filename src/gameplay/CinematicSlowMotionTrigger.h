#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

class RingPointMatch;

namespace engine {
class SceneObject;
}

// The volume near the hoop where the cinematic's slow motion begins: the ball in flight entering
// it raises OnTrigger, a ball run ahead while the match still aims OnPreComputeTrigger. It needs a trigger Collider on its object. Every physics step it moves to
// its follow target's position, so it rides along with a board that moves or swings.
class CinematicSlowMotionTrigger final : public engine::Component {
public:
    engine::Event<> OnTrigger;
    // A prediction's ball: it tells the prediction from which step on the throw runs slowed.
    engine::Event<> OnPreComputeTrigger;

    // None: it stays where it is.
    void Follow(engine::SceneObject* target);
    engine::SceneObject* FollowTarget() const { return _followTarget.Get(); }
    // The match whose thrown ball it watches; without one no ball counts as thrown.
    void SetMatch(const RingPointMatch* match) { _match = match; }

protected:
    void FixedUpdate() override;
    void OnTriggerEnter(const engine::TriggerContact& contact) override;

private:
    engine::Ref<engine::SceneObject> _followTarget;
    const RingPointMatch* _match = nullptr;
};
