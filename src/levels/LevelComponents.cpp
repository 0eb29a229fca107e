/*
 * Ties each level component class to the name string that templates refer to it by, so changing a
 * string here cuts off templates still using the old one.
 */
#include "levels/LevelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "levels/GeneratedLevel.h"
#include "levels/InfiniteLevel.h"
#include "levels/Level.h"
#include "levels/LevelFactory.h"
#include "levels/LevelSegment.h"

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    registry.Register<Level>("Level");
    registry.Register<GeneratedLevel>("GeneratedLevel");
    registry.Register<InfiniteLevel>("InfiniteLevel");
    registry.Register<LevelFactory>("LevelFactory");
    registry.Register<LevelSegment>("LevelSegment");
}
