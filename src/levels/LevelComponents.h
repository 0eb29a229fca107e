#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the level components known to templates by their type names.
void RegisterLevelComponents(engine::ComponentRegistry& registry);
