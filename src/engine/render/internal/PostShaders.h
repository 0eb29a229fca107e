#pragma once

namespace engine::internal::shaders {

// The passes after the scene: full-screen triangles that read the previous picture (uSource,
// display-space colour) and write the next. GLSL ES 3.0 compatible, like the scene's shaders.
extern const char* const kScreenVertex;
// Lift, gamma, gain, contrast and saturation, then the vignette.
extern const char* const kGradeFragment;
// FXAA: blends across edges found from luma contrast, along the edge's direction.
extern const char* const kFxaaFragment;

} // namespace engine::internal::shaders
