#pragma once

#include "engine/scene/Component.h"

// Turns its object about its own forward axis, `_speed` degrees per second of game time
// (a pinwheel, a spinning sign). Template: {"type": "RotateByY", "speed": 25}.
class RotateByY final : public engine::Component {
public:
    float _speed = 25.0f;  // degrees per game second

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Update() override;
};
