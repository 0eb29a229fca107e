#pragma once

namespace engine {
class Scene;
}

// Every ball of the catalogue on a stand in two rows, as the stands show them, for looking
// (`hoopstreet --scene balls`). Looks only: no bodies, no match.
void BuildBallShowcase(engine::Scene& scene);
