#pragma once

namespace engine::internal::shaders {

// The pass after the scene: a full-screen triangle that reads the scene's picture (uSource,
// display-space colour) and writes the frame. GLSL ES 3.0 compatible, like the scene's shaders.
extern const char* const kScreenVertex;
// FXAA when uAntiAliasing is 1 (blends across edges found from luma contrast, along the edge),
// then, when uGrading is 1, lift, gamma, gain, contrast and saturation, then the vignette.
extern const char* const kScreenFragment;

} // namespace engine::internal::shaders
