#pragma once

#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Scene;
}

// The "shapes" dev scene: a street corner built from scene objects with the render components,
// showing everything the renderer draws in one view (every primitive; solid, gradient, step
// fill, transparent, tweened and emissive materials; the trajectory line; confetti, sparks and
// a glow; the ball's trail; labels; blob shadows; fog and the sky). The repeated pieces (houses,
// trees, road markings) are made here; the rest are templates under "DevScenes/Shapes/".
//
// The layout is public so that pixel tests can find things on screen.
struct ShapesSceneLayout {
    static engine::Camera ViewCamera();
    static engine::Environment Look();
    // The red box's centre, world metres.
    static glm::vec3 RedBoxCentre();
    // A point on the street front of the `index`-th house (0 nearest) on the left (`side` -1)
    // or the right (+1), between its windows, and the colour of its walls.
    static glm::vec3 WallProbe(int side, int index);
    static glm::vec4 WallColor(int side, int index);
};

// Fills a fresh scene (a SceneBuilder for the registry).
void BuildShapesScene(engine::Scene& scene);
