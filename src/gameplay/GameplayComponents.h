#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the ring point's components under the names templates use.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);
