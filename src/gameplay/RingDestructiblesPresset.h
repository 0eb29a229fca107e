#pragma once

#include <vector>

#include "engine/assets/Template.h"

namespace engine {
class JsonReader;
}

// The kinds of target a ring point's destructible controller places on its marks: templates
// whose root carries a RingDestructible. Configuration asset:
// {"ringDestructibles": ["Destructibles/PaintCans", "Destructibles/CrackedCrate", ...]}.
struct RingDestructiblesPresset {
    std::vector<engine::TemplatePtr> ringDestructibles;

    bool ReadJson(const engine::JsonReader& reader);
};
