#pragma once

namespace engine {
class Scene;
}

// The "moving" dev scene: the street's ring point five times side by side, each with one of
// the mutators a streamed level rolls (up and down, sideways, swinging, hiding, walls), running
// as they do in play, seen from in front of the row with each kind's name above it.
void BuildMovingScene(engine::Scene& scene);
