/*
 * Ties template type names to the component classes that a registry can create for them.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/AntiAliasing.h"
#include "engine/render/BlobShadowCaster.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/render/ShowcaseMotion.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldLabel.h"

namespace engine {

// The strings are what templates write, and some differ from the class: "Camera" makes a
// SceneCamera, "Environment" a SceneEnvironment and "BlobShadow" a BlobShadowCaster. Renaming a
// class is harmless to templates, while changing a string breaks the ones that use it. A new
// component needs its header above and a line here.
void RegisterRenderComponents(ComponentRegistry& components) {
    components.Register<MeshRenderer>("MeshRenderer");
    components.Register<SceneCamera>("Camera");
    components.Register<SceneEnvironment>("Environment");
    components.Register<LineRenderer>("LineRenderer");
    components.Register<ParticleEmitter>("ParticleEmitter");
    components.Register<TrailRenderer>("TrailRenderer");
    components.Register<BlobShadowCaster>("BlobShadow");
    components.Register<WorldLabel>("WorldLabel");
    components.Register<Oscillator>("Oscillator");
    components.Register<MaterialWave>("MaterialWave");
    components.Register<AntiAliasing>("AntiAliasing");
    components.Register<PostProcessing>("PostProcessing");
}

} // namespace engine
