#include "levels/LevelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "levels/Level.h"
#include "levels/LevelSegment.h"

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    registry.Register<Level>("Level");
    registry.Register<LevelSegment>("LevelSegment");
}
