/*
 * Holds the GLSL bodies for sky, meshes, effects and text. Mesh and effect colours are mixed with
 * fog in linear space and turned back to sRGB as the last step before dithering, while sky and
 * text stay in sRGB throughout. The sky, mesh and effect fragment bodies call functions from
 * kCommon, so it must be joined ahead of them. Attribute locations are fixed in the text and
 * differ between the vertex shaders, so each needs a vertex array laid out for it.
 */
#include "engine/render/internal/Shaders.h"

namespace engine::internal::shaders {

// Linear fog from 10 to 50 gives 0.5 at distance 30, and the 1e-4 floor keeps an equal start and
// end from dividing by zero. Density 0.02 at distance 50 makes the exponent -1 in both exponential
// modes, about 0.63 fog; the squared form is thinner nearer than that and thicker beyond. ToLinear
// and ToSrgb use the plain 2.2 power and undo each other for values from 0 up.
const char* const kCommon = R"(
precision highp float;
vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }
// Interleaved gradient noise: +-half a step of 8-bit colour breaks up banding in soft gradients.
float Dither() {
    float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    return (n - 0.5) / 255.0;
}
uniform int uFogMode;        // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;      // linear
uniform vec3 uFogParams;     // start, end, density
float FogAmount(float d) {
    if (uFogMode == 1) return clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return 1.0 - exp(-uFogParams.z * d);
    if (uFogMode == 3) { float e = uFogParams.z * d; return 1.0 - exp(-e * e); }
    return 0.0;
}
)";

// With z equal to w the depth is 1, the far plane. Against a depth buffer cleared to 1 the sky
// therefore needs a less-or-equal test, or no test.
const char* const kSkyVertex = R"(
out vec2 vClip;
void main() {
    // One triangle that covers the screen, from the vertex index alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is taken back through the inverse matrix at the near and far planes, and the line
// between the two points is the view ray; the divides by w undo the perspective. Going down, the
// ground colour is complete at ray.y = -0.25, since the factor 4 brings that to 1. The sun is a
// wide glow (power 6) plus a tight core (power 200). Screen-space mode uses neither the ground
// colour nor the sun.
const char* const kSkyFragment = R"(
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform int uScreenSpace;      // 1: a plain top-to-bottom gradient, no camera
uniform vec3 uTop;             // sRGB
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;    // unit, toward the sun
uniform float uSunGlow;
out vec4 outColor;
void main() {
    vec3 color;
    if (uScreenSpace == 1) {
        color = mix(uHorizon, uTop, smoothstep(0.0, 1.0, vClip.y * 0.5 + 0.5));
    } else {
        vec4 nearPoint = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
        vec4 farPoint = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
        vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
        float up = ray.y;
        // Blend in sRGB: designers pick the two ends, and sRGB steps look even to the eye.
        color = up >= 0.0 ? mix(uHorizon, uTop, pow(clamp(up, 0.0, 1.0), 0.45))
                          : mix(uHorizon, uGround, pow(clamp(-up * 4.0, 0.0, 1.0), 0.7));
        float sun = max(dot(ray, uSunDirection), 0.0);
        color += uSunGlow * (0.35 * pow(sun, 6.0) + 0.9 * pow(sun, 200.0)) * vec3(1.0, 0.9, 0.7);
    }
    outColor = vec4(color + Dither(), 1.0);
}
)";

// vHeight comes from the position before uModel, so a gradient turns and scales with its mesh.
// With a lowest y of -1 and a height of 2, uHeightRange is (-1, 0.5) and y = 0 gives 0.5. Normals
// have their own matrix because uneven scaling would tilt them; the fragment stage restores their
// length.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec2 uHeightRange;     // mesh's lowest y, 1 / its height
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out float vHeight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vHeight = (aPosition.y - uHeightRange.x) * uHeightRange.y;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in float vHeight;
uniform vec4 uColor;           // linear rgb, alpha = opacity
uniform vec3 uColor2;          // linear
uniform int uMode;             // 0 solid, 1 vertical gradient, 2 step fill
uniform float uStep;
uniform float uSoftness;
uniform float uEmission;
uniform float uFogScale;       // 0 for materials that ignore fog
uniform int uUseTexture;
uniform sampler2D uTexture;    // sRGB texture, decoded by GL
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;    // unit, toward the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uWrap;
uniform float uRim;
out vec4 outColor;
void main() {
    vec3 base = uColor.rgb;
    if (uMode == 1) {
        base = mix(uColor.rgb, uColor2, smoothstep(0.0, 1.0, vHeight));
    } else if (uMode == 2) {
        // Step 1 leaves only the first colour, step 0 only the second; the band is uSoftness tall.
        float low = uStep * (1.0 + uSoftness) - uSoftness;
        base = mix(uColor.rgb, uColor2, smoothstep(low, low + uSoftness, vHeight));
    }
    if (uUseTexture == 1) base *= texture(uTexture, vUv).rgb;

    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Wrapped diffuse and a sky/ground ambient: soft, readable facets without harsh black sides.
    float diffuse = clamp((dot(n, uSunDirection) + uWrap) / (1.0 + uWrap), 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 toCamera = uCameraPosition - vWorldPosition;
    float distance = length(toCamera);
    float facing = clamp(dot(n, toCamera / max(distance, 1e-4)), 0.0, 1.0);
    vec3 lit = base * (ambient + uSunColor * diffuse) + uRim * pow(1.0 - facing, 3.0) * uSkyAmbient;
    vec3 color = mix(lit, base, uEmission);
    color = mix(color, uFogColor, FogAmount(distance) * uFogScale);
    outColor = vec4(ToSrgb(color) + Dither(), uColor.a);
}
)";

// Positions arrive in world space, so there is no model matrix, and the fog distance can be taken
// straight from the camera position.
const char* const kFxVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDistance = length(aPosition - uCameraPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kFxFragment = R"(
in vec2 vUv;
in vec4 vColor;                // sRGB + alpha
in float vDistance;
uniform int uStyle;            // see FxStyle
uniform float uSoftness;       // ribbons: 0 hard edge .. 1 soft from the centre
uniform float uFogScale;
uniform int uAdditive;
out vec4 outColor;
void main() {
    float shape = 1.0;
    if (uStyle == 0) {
        float across = abs(vUv.y);
        shape = 1.0 - smoothstep(1.0 - max(uSoftness, 0.02), 1.0, across);
    } else if (uStyle == 1) {
        float r = length(vUv);
        shape = pow(1.0 - smoothstep(0.0, 1.0, r), 1.6);
    } else if (uStyle == 3) {
        shape = (1.0 - smoothstep(0.3, 1.0, abs(vUv.y))) * smoothstep(0.0, 0.6, vUv.x);
    } else if (uStyle == 4) {
        float r = clamp(length(vUv), 0.0, 1.0);
        shape = (1.0 - r * r) * (1.0 - r * r);
    }
    float alpha = vColor.a * shape;
    if (alpha <= 0.002) discard;
    float fog = FogAmount(vDistance) * uFogScale;
    vec3 color = mix(ToLinear(vColor.rgb), uFogColor, uAdditive == 1 ? 0.0 : fog);
    // Additive light fades into fog instead of taking its colour.
    if (uAdditive == 1) alpha *= 1.0 - fog;
    outColor = vec4(ToSrgb(color) + Dither(), alpha);
}
)";

// Colour, outline and width are vertex attributes rather than uniforms, so texts that look
// different can share one draw. The corners of a glyph should carry equal values, or they blend
// across it.
const char* const kTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aOutlineWidth;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out float vOutlineWidth;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vOutlineWidth = aOutlineWidth;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Sets its own float precision because it is used without kCommon. fwidth measures how fast the
// distance changes per screen pixel, so the soft edge stays about one and a half pixels wide at
// any text size, and the floor keeps smoothstep's edges apart. With outline width 0.1 and w =
// 0.02, a distance of 0.45 gives fill 0 and outline 1: pure outline colour. Width 0 reuses fill,
// so no rim appears.
const char* const kTextFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;                // sRGB + alpha
in vec4 vOutline;
in float vOutlineWidth;        // in stored distance units
uniform sampler2D uAtlas;      // distance field, 0.5 on the glyph's edge
out vec4 outColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.75, 1e-3);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = 0.5 - vOutlineWidth;
    float outline = vOutlineWidth > 0.0 ? smoothstep(edge - w, edge + w, d) : fill;
    vec4 color = mix(vec4(vOutline.rgb, vOutline.a * outline), vec4(vColor.rgb, vColor.a), fill);
    if (color.a <= 0.002) discard;
    outColor = color;
}
)";

} // namespace engine::internal::shaders
