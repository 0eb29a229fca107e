#pragma once

namespace engine {
class Scene;
}

// A dev scene: the street of one level as the factory builds it, seen from the camera stand of
// its first station, with the level's fog and sky. Needs nothing of the match.
void BuildStreetScene(engine::Scene& scene, int levelIndex);
