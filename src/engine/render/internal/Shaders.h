#pragma once

namespace engine::internal::shaders {

// GLSL bodies without their version line: GlProgram adds "#version 330 core" here, and a phone
// port adds "#version 300 es" instead. Keep them inside GLSL ES 3.0.

// Colour space, dithering and fog: the first part of every fragment shader but the text one.
extern const char* const kCommon;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kFxVertex;
extern const char* const kFxFragment;
extern const char* const kTextVertex;
extern const char* const kTextFragment;

// Styles of the effects shader (uStyle).
enum FxStyle : int { kRibbon = 0, kSoftDot = 1, kFlat = 2, kSpark = 3, kShadow = 4 };

} // namespace engine::internal::shaders
