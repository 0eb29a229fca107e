#pragma once

#include "engine/scene/SceneObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Component types by the names templates use ("type": "Spin"). The game registers its types once
// at start-up; tests register their own in their own Engine.
class ComponentRegistry {
public:
    using Factory = std::function<Component&(SceneObject&)>;

    // A second registration of the same name is refused (logged): the first one stays.
    template <class T>
    void Register(std::string typeName) {
        Add(std::move(typeName), [](SceneObject& object) -> Component& { return object.AddComponent<T>(); });
    }
    void Add(std::string typeName, Factory factory);

    bool Contains(std::string_view typeName) const { return _factories.find(typeName) != _factories.end(); }
    // Adds a component of the named type to `object`; null when no such type is registered.
    Component* Create(std::string_view typeName, SceneObject& object) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

} // namespace engine
