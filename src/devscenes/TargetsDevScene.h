#pragma once

namespace engine {
class Scene;
}

// The hoop scene's station with its destructible targets on their marks, teasing from their
// bubbles (`hoopstreet --scene targets`). Every time the station is set up again (a retry, a
// goal) the targets come back whole, of the next kind in turn. Call on a scene the hoop scene
// was just built in.
void AddTargetsToHoopScene(engine::Scene& scene);
