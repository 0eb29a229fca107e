#pragma once

#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderScene.h"
#include "gameplay/BallRenderer.h"

struct BallLook;

// What a catalogue look becomes on a ball of radius `radius`: the body's material and the
// painted pattern over it (seams, stripes, stars...), built from engine shapes in the model's
// frame. The pattern's pieces sit on the surface, half sunk into it, so the ball stays round
// to the eye and its collider stays the plain sphere.
namespace ball_looks {

engine::Material BodyMaterial(const BallLook& look);
std::vector<BallPatternPart> Pattern(const BallLook& look, float radius);

// The ball's model as render items (the body, then the pattern's pieces) placed by `world`,
// for pictures painted on the CPU.
void AppendModel(const BallLook& look, float radius, const glm::mat4& world, std::vector<engine::RenderItem>& items);

// The ball's icon: its model seen from the front and a little above, `size` pixels square on a
// clear background, lit as the street is.
engine::Image PaintIcon(const BallLook& look, int size);

} // namespace ball_looks
