#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the graphics-quality components known to templates: "QualitySetter",
// "DynamicResolution" and "DynamicRT".
void RegisterQualityComponents(engine::ComponentRegistry& registry);
