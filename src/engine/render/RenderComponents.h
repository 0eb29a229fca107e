#pragma once

namespace engine {

class ComponentRegistry;

// Registers the render components under their template names: "MeshRenderer", "Camera",
// "Environment", "LineRenderer", "ParticleEmitter", "TrailRenderer", "BlobShadow",
// "WorldLabel", the camera's "AntiAliasing" and "PostProcessing", and the idle animations
// "Oscillator" and "MaterialWave".
void RegisterRenderComponents(ComponentRegistry& components);

} // namespace engine
