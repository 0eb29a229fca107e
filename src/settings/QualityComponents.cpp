/*
 * Binds each component class to the name a template gives as its "type", so these strings must
 * match the templates.
 */
#include "settings/QualityComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "settings/DynamicRT.h"
#include "settings/DynamicResolution.h"
#include "settings/QualitySetter.h"

void RegisterQualityComponents(engine::ComponentRegistry& registry) {
    registry.Register<QualitySetter>("QualitySetter");
    registry.Register<DynamicResolution>("DynamicResolution");
    registry.Register<DynamicRT>("DynamicRT");
}
