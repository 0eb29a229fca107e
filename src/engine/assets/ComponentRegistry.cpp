/*
 * Keeps a name-to-factory map; creating by name finds the factory and returns the address of
 * whatever component it attached to the given object.
 */
#include "engine/assets/ComponentRegistry.h"

#include <spdlog/spdlog.h>

namespace engine {

void ComponentRegistry::Add(std::string typeName, Factory factory) {
    if (Contains(typeName)) {
        spdlog::error("[Components] the component type \"{}\" is registered twice; the first one stays", typeName);
        return;
    }
    _factories.emplace(std::move(typeName), std::move(factory));
}

Component* ComponentRegistry::Create(std::string_view typeName, SceneObject& object) const {
    // The map's std::less<> allows this lookup without building a string.
    const auto found = _factories.find(typeName);
    return found == _factories.end() ? nullptr : &found->second(object);
}

} // namespace engine
