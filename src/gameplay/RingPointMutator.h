#pragma once

#include "engine/scene/Component.h"
#include "gameplay/MoveType.h"

class RingPoint;

// Moves, hides and arms the destructibles of one ring point. The station calls it at every
// reset and shot; a station without movers stands still and never hides, which is what this
// one does until the level generator gives it motions.
class RingPointMutator : public engine::Component {
public:
    MoveType GetMoveType() const { return _moveType; }
    bool IsMoving() const { return _isMoving; }
    bool IsHiding() const { return _isHiding; }
    bool HaveWalls() const { return _wallsEnabled; }
    bool HaveDestructible() const { return _haveDestructible; }

    // Ready for a shot at this station.
    void Activate() { _active = true; }
    void Deactivate() { _active = false; }
    bool IsActive() const { return _active; }
    // Hiding runs between the ball being placed and its throw.
    void ActivateHiding() {}
    void DeactivateHiding() {}

    void ResetRingPoles() {}
    void ResetDestructibles(bool fullReset) { (void)fullReset; }
    void ResetTutorial() {}
    void CallMutatorsMoving(float fixedTime, RingPoint& station) {
        (void)fixedTime;
        (void)station;
    }
    void CallMutatorsHide(float gameTime) { (void)gameTime; }

private:
    MoveType _moveType = MoveType::None;
    bool _isMoving = false;
    bool _isHiding = false;
    bool _wallsEnabled = false;
    bool _haveDestructible = false;
    bool _active = false;
};
