#pragma once

#include "engine/scene/Component.h"

class RingPoint;

// Moves, hides and arms the destructibles of one ring point. The station calls it at every
// reset and shot; a station without movers stands still and never hides, which is what this
// one does until the level generator gives it motions.
class RingPointMutator : public engine::Component {
public:
    bool isMoving = false;
    bool isHiding = false;
    bool haveDestructible = false;

    // Ready for a shot at this station.
    void Activate() { _active = true; }
    void Deactivate() { _active = false; }
    bool IsActive() const { return _active; }
    // Hiding runs between the ball being placed and its throw.
    void ActivateHiding();
    void DeactivateHiding() { isHiding = false; }

    void ResetRingPoles() {}
    void ResetDestructibles(bool fullReset) { (void)fullReset; }
    void ResetTutorial() {}
    void CallMutatorsMoving(float fixedTime, RingPoint& station) {
        (void)fixedTime;
        (void)station;
    }
    void CallMutatorsHide(float gameTime) { (void)gameTime; }

private:
    bool _active = false;
    bool _hasHiders = false;  // no hiders yet: hiding never starts
};
