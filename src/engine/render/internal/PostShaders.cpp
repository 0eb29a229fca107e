/*
 * Holds the GLSL for the full-screen pass that smooths edges and grades the finished picture. The
 * vertex stage makes its own triangle and hands texture coordinates to the fragment stage, which
 * picks its steps from two integer uniforms. The fragment text calls Dither() without defining it,
 * so kCommon has to be joined in front of it.
 */
#include "engine/render/internal/PostShaders.h"

namespace engine::internal::shaders {

// Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3), so the draw needs three vertices and no
// attributes. vUv runs from 0 to 2 along the triangle's legs, which leaves 0 to 1 on the screen.
const char* const kScreenVertex = R"(
out vec2 vUv;
void main() {
    // One triangle that covers the screen, from the vertex index alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Fxaa skips a pixel unless its contrast reaches an eighth of the brightest luma nearby, with 1/24
// as the least: at luma 0.8 that is 0.1. It then averages taps at a sixth of the edge vector
// either side, and adds taps at half of it for the wide blend. In Grade, lift moves black and
// leaves white alone, and negatives are cut before pow, which is undefined for them. The vignette
// with smoothness 0.6 starts at r = 0.4 and is full in the corners, where r is 1. Dither comes
// after the clamp, and only when grading is on.
const char* const kScreenFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;            // one source pixel in texture units
uniform int uAntiAliasing;
uniform int uGrading;
uniform vec3 uLift;
uniform vec3 uInverseGamma;
uniform vec3 uGain;
uniform float uContrast;
uniform float uSaturation;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform vec3 uVignetteColor;
out vec4 outColor;

const float kSpanMax = 8.0;         // source pixels the blend may reach along an edge
const float kReduceMul = 1.0 / 8.0;
const float kReduceMin = 1.0 / 128.0;
const float kEdgeMin = 1.0 / 24.0;  // luma contrast below which a pixel is left as it is
const float kEdgeRelative = 1.0 / 8.0;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(vec2 uv) { return texture(uSource, uv).rgb; }

vec3 Fxaa() {
    vec3 centre = At(vUv);
    float lumaM = Luma(centre);
    float lumaNW = Luma(At(vUv + vec2(-1.0, 1.0) * uTexel));
    float lumaNE = Luma(At(vUv + vec2(1.0, 1.0) * uTexel));
    float lumaSW = Luma(At(vUv + vec2(-1.0, -1.0) * uTexel));
    float lumaSE = Luma(At(vUv + vec2(1.0, -1.0) * uTexel));
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    // Flat areas and fine texture stay sharp.
    if (lumaMax - lumaMin < max(kEdgeMin, lumaMax * kEdgeRelative)) return centre;
    // The gradient's direction, turned 90 degrees: along the edge.
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 * kReduceMul), kReduceMin);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * uTexel;
    vec3 near = 0.5 * (At(vUv + dir * (1.0 / 3.0 - 0.5)) + At(vUv + dir * (2.0 / 3.0 - 0.5)));
    vec3 wide = near * 0.5 + 0.25 * (At(vUv - dir * 0.5) + At(vUv + dir * 0.5));
    float lumaWide = Luma(wide);
    // The wide blend crossed into another edge: keep the near one.
    return lumaWide < lumaMin || lumaWide > lumaMax ? near : wide;
}

vec3 Grade(vec3 c) {
    c = uGain * (c + uLift * (1.0 - c));
    c = pow(max(c, vec3(0.0)), uInverseGamma);
    c = (c - 0.5) * uContrast + 0.5;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, uSaturation);
    // 0 at the centre, 1 in the corners, whatever the aspect ratio: the corners darken most.
    float r = length(vUv * 2.0 - 1.0) * 0.70710678;
    float fade = uVignetteIntensity * smoothstep(1.0 - uVignetteSmoothness, 1.0, r);
    return clamp(mix(c, uVignetteColor, fade), 0.0, 1.0) + Dither();
}

void main() {
    // Edges are found on the picture as drawn; grading after them changes no edge's place.
    vec3 c = uAntiAliasing == 1 ? Fxaa() : At(vUv);
    if (uGrading == 1) c = Grade(c);
    outColor = vec4(c, 1.0);
}
)";

} // namespace engine::internal::shaders
