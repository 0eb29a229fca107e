#pragma once

#include "engine/scene/Component.h"

// A floor volume under a station's street. It knows the ball when it comes down on it and does
// nothing more: misses are the fail triggers' business.
class FloorTrigger final : public engine::Component {
public:
    // The ball in play or a prediction's ball has come down here since the station was made.
    bool BallSeen() const { return _ballSeen; }

protected:
    void OnTriggerEnter(const engine::TriggerContact& contact) override;

private:
    bool _ballSeen = false;
};
