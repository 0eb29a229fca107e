#pragma once

#include "engine/render/Camera.h"
#include "engine/render/LineStrip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Trail.h"

// A street corner that shows everything the renderer draws in one view: every primitive, every
// material kind (solid, gradient, step fill, transparent, tween, emissive), the trajectory line,
// confetti, sparks and a glow burst, the ball's trail, a floating label, blob shadows, fog and the
// sky. The reference picture for the look, the render benchmark's frame and a dev scene.
// Deterministic: the same dt sequence gives the same frames.
class ShapesShowcase {
public:
    ShapesShowcase();

    // Advances the animation by `dt` seconds.
    void Update(float dt);
    // Appends this frame's render data to `scene` and sets its environment. The scene points at
    // this object's lines, particles and trail: keep it alive until the frame is drawn.
    void Fill(engine::RenderScene& scene) const;
    const engine::Camera& ViewCamera() const { return _camera; }

private:
    glm::vec3 BallPosition(float time) const;

    float _time = 0.0f;   // seconds
    engine::Camera _camera;
    engine::ParticleSystem _confetti;
    engine::ParticleSystem _sparks;
    engine::ParticleSystem _glow;
    engine::Trail _trail;
    engine::LineStrip _trajectory;
};
