// The forward renderer. Index:
//   [Helpers]      colour space, culling planes, uniform lookups
//   [Resources]    every GL object the renderer owns
//   [Initialise]   shader programs and stream buffers
//   [Frame]        BeginFrame, Render and its passes: sky, opaque, shadows, transparent, effects, labels
#include "engine/render/Renderer.h"

#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Trail.h"
#include "engine/render/internal/FontAtlas.h"
#include "engine/render/internal/FxGeometry.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/MeshCache.h"
#include "engine/render/internal/ScreenPasses.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/TextLayout.h"
#include "engine/render/internal/TextureCache.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// [Helpers]

glm::vec3 ToLinear(glm::vec3 srgb) { return glm::pow(glm::max(srgb, glm::vec3(0.0f)), glm::vec3(2.2f)); }

// Normalises v, or returns the fallback when v is too short, infinite or NaN to have a direction.
// A NaN length fails the first comparison. For example, (0, 3, 4) has length 5 and becomes (0,
// 0.6, 0.8).
glm::vec3 UnitOr(glm::vec3 v, glm::vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-6f && std::isfinite(length) ? v / length : fallback;
}

// The six planes of the view volume, normalised, pointing inward.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // GLM stores columns, so the rows are gathered by hand. A point is inside when x, y and z lie
    // between -w and w in clip space, and each half of that test is one row sum or difference.
    // With an identity matrix, r3 + r0 is (1, 0, 0, 1), which means x >= -1.
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]},
        r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    std::array<glm::vec4, 6> planes{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Dividing by the normal's length turns the plane value into a distance, which SphereVisible
    // compares with a radius. The floor avoids dividing by zero.
    for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    return planes;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

// Initialize fills these uniform structs from brace lists by position, so the field order here
// must match the order of the lookups there. A uniform the linker dropped has location -1, which
// GL ignores when it is set.
struct MeshUniforms {
    int viewProjection, model, normalMatrix, heightRange, color, color2, mode, step, softness, emission, fogScale,
        useTexture, texture, cameraPosition, sunDirection, sunColor, skyAmbient, groundAmbient, wrap, rim;
};

struct FogUniforms {
    int mode, color, params;
};

struct SkyUniforms {
    int inverseViewProjection, screenSpace, top, horizon, ground, sunDirection, sunGlow;
};

struct FxUniforms {
    int viewProjection, cameraPosition, style, softness, fogScale, additive;
};

struct TextUniforms {
    int viewProjection, atlas;
};

FogUniforms FogLocations(unsigned program) {
    return {glGetUniformLocation(program, "uFogMode"), glGetUniformLocation(program, "uFogColor"),
            glGetUniformLocation(program, "uFogParams")};
}

// Writes to the program in use, so the matching glUseProgram must come first. The fog colour
// becomes linear like the mesh colours, and a negative density counts as 0.
void SetFog(const FogUniforms& u, const Fog& fog) {
    glUniform1i(u.mode, static_cast<int>(fog.mode));
    const glm::vec3 color = ToLinear(fog.color);
    glUniform3f(u.color, color.r, color.g, color.b);
    glUniform3f(u.params, fog.start, fog.end, std::max(fog.density, 0.0f));
}

// A mesh to draw this frame, with its material resolved.
struct DrawEntry {
    // Points into the scene's items, so that vector must not change between collecting and
    // drawing.
    const RenderItem* item;
    const internal::GpuMesh* mesh;
    ResolvedMaterial material;
    float depth;   // metres along the view, for sorting transparent items
};

// A range of the effects batch drawn with one style.
struct FxDraw {
    int firstIndex;
    int indexCount;
    int style;
    BlendMode blend;
    float softness;
    bool fogged;
};

// One corner of a glyph. Colours and outline sit in each vertex, so labels with different looks
// share a draw call. Initialize describes this layout to GL, so a changed field needs its
// Attribute call changed too.
struct TextVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 outline;
    float outlineWidth;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// [Resources]

struct Renderer::Resources {
    explicit Resources(const std::filesystem::path& assetsRoot) : textures(assetsRoot) {}
    // Needs the GL context current. It also runs when Initialize fails halfway, with some names
    // still 0.
    ~Resources() {
        for (unsigned program : {skyProgram, meshProgram, fxProgram, textProgram}) {
            if (program) glDeleteProgram(program);
        }
        const GLuint arrays[3] = {emptyVertexArray, fxVertexArray, textVertexArray};
        glDeleteVertexArrays(3, arrays);
        const GLuint buffers[4] = {fxVertexBuffer, fxIndexBuffer, textVertexBuffer, textIndexBuffer};
        glDeleteBuffers(4, buffers);
        if (fontTexture) glDeleteTextures(1, &fontTexture);
    }

    unsigned skyProgram = 0, meshProgram = 0, fxProgram = 0, textProgram = 0;
    SkyUniforms sky{};
    MeshUniforms mesh{};
    FogUniforms meshFog{}, fxFog{};
    FxUniforms fx{};
    TextUniforms text{};
    unsigned emptyVertexArray = 0;
    unsigned fxVertexArray = 0, fxVertexBuffer = 0, fxIndexBuffer = 0;
    unsigned textVertexArray = 0, textVertexBuffer = 0, textIndexBuffer = 0;

    internal::MeshCache meshes;
    internal::TextureCache textures;
    internal::ScreenPasses passes;
    std::optional<internal::FontAtlas> font;   // always set once initialised
    unsigned fontTexture = 0;

    // Per-frame scratch, kept to reuse its memory.
    std::vector<DrawEntry> opaque, transparent;
    internal::FxBatch fxBatch;
    std::vector<FxDraw> shadowDraws, effectDraws;
    std::vector<TextVertex> textVertices;
    std::vector<std::uint32_t> textIndices;
    // Where textIndices splits: indices before it belong to depth-tested labels, those from it
    // onward to labels on top.
    int depthTestedTextIndices = 0;
};

// ---------------------------------------------------------------------------------------------
// [Initialise]

namespace {

// Leaves the array and both buffers bound, because the Attribute calls that follow act on them.
// The index buffer binding is stored in the vertex array, so binding the array later brings it
// back. The GL_ARRAY_BUFFER binding is not, so uploads bind that buffer again.
unsigned CreateStreamArray(unsigned& vertexBuffer, unsigned& indexBuffer) {
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    return array;
}

// Records the buffer now bound to GL_ARRAY_BUFFER as the source. The offset is a byte position in
// that buffer, passed as a pointer because the GL call takes one.
void Attribute(unsigned index, int components, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<void*>(offset));
}

// The labels' font: the one asked for, else the default font, else the built-in one; each miss
// is logged once, here, since this runs once. Baking takes ~15 ms, so it happens at start-up
// rather than on the frame of the first goal.
internal::FontAtlas LoadFont(const std::string& path) {
    std::string error;
    std::optional<internal::FontAtlas> font = internal::FontAtlas::LoadTrueType(path, error);
    // A failed default path is not tried twice; it goes straight to the built-in font.
    if (!font && path != kDefaultFontPath) {
        spdlog::warn("[Renderer] font: {}; using the default font", error);
        font = internal::FontAtlas::LoadTrueType(kDefaultFontPath, error);
    }
    if (!font) {
        spdlog::warn("[Renderer] font: {}; using the built-in font", error);
        font = internal::FontAtlas::BuiltIn();
    }
    return std::move(*font);
}

unsigned UploadFont(const internal::FontAtlas& font) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows of one-byte pixels are tightly packed. With GL's default alignment of 4, a 101-pixel
    // row would be read as 104 bytes and the glyphs would shear. The setting is left at 1
    // afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.Width(), font.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.Pixels().data());
    // There are no mipmaps, and GL's default minifying filter needs them, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

Renderer::Renderer(RendererDefinition definition) : _definition(std::move(definition)) {}

Renderer::~Renderer() = default;

// Builds everything in a local object and moves it into _gl last. A failure therefore frees the
// partial work and leaves _gl as it was, and while _gl is null the drawing methods return without
// drawing.
bool Renderer::Initialize(std::string& error) {
    auto gl = std::make_unique<Resources>(_definition.assetsRoot);
    namespace s = internal::shaders;
    // Each program is linked only if the one before succeeded, so error keeps the first failure
    // and testing the last program covers all four.
    gl->skyProgram = internal::LinkProgram({s::kSkyVertex}, {s::kCommon, s::kSkyFragment}, error);
    if (gl->skyProgram) gl->meshProgram = internal::LinkProgram({s::kMeshVertex}, {s::kCommon, s::kMeshFragment}, error);
    if (gl->meshProgram) gl->fxProgram = internal::LinkProgram({s::kFxVertex}, {s::kCommon, s::kFxFragment}, error);
    if (gl->fxProgram) gl->textProgram = internal::LinkProgram({s::kTextVertex}, {s::kTextFragment}, error);
    if (!gl->textProgram || !gl->passes.Initialize(error)) return false;

    auto at = [](unsigned program, const char* name) { return glGetUniformLocation(program, name); };
    const unsigned sky = gl->skyProgram, mesh = gl->meshProgram, fx = gl->fxProgram, text = gl->textProgram;
    gl->sky = {at(sky, "uInverseViewProjection"), at(sky, "uScreenSpace"), at(sky, "uTop"),     at(sky, "uHorizon"),
               at(sky, "uGround"),                at(sky, "uSunDirection"), at(sky, "uSunGlow")};
    gl->mesh = {at(mesh, "uViewProjection"), at(mesh, "uModel"),       at(mesh, "uNormalMatrix"),
                at(mesh, "uHeightRange"),    at(mesh, "uColor"),       at(mesh, "uColor2"),
                at(mesh, "uMode"),           at(mesh, "uStep"),        at(mesh, "uSoftness"),
                at(mesh, "uEmission"),       at(mesh, "uFogScale"),    at(mesh, "uUseTexture"),
                at(mesh, "uTexture"),        at(mesh, "uCameraPosition"), at(mesh, "uSunDirection"),
                at(mesh, "uSunColor"),       at(mesh, "uSkyAmbient"),  at(mesh, "uGroundAmbient"),
                at(mesh, "uWrap"),           at(mesh, "uRim")};
    gl->meshFog = FogLocations(mesh);
    gl->fx = {at(fx, "uViewProjection"), at(fx, "uCameraPosition"), at(fx, "uStyle"),
              at(fx, "uSoftness"),       at(fx, "uFogScale"),       at(fx, "uAdditive")};
    gl->fxFog = FogLocations(fx);
    gl->text = {at(text, "uViewProjection"), at(text, "uAtlas")};

    // The core profile draws nothing without a bound vertex array, even one without buffers.
    glGenVertexArrays(1, &gl->emptyVertexArray);

    using internal::FxVertex;
    // CreateStreamArray leaves its array bound, so the three Attribute calls below describe this
    // one. Their indices 0 to 2 must match the attribute locations in the effects vertex shader.
    gl->fxVertexArray = CreateStreamArray(gl->fxVertexBuffer, gl->fxIndexBuffer);
    Attribute(0, 3, sizeof(FxVertex), offsetof(FxVertex, position));
    Attribute(1, 2, sizeof(FxVertex), offsetof(FxVertex, uv));
    Attribute(2, 4, sizeof(FxVertex), offsetof(FxVertex, color));
    gl->textVertexArray = CreateStreamArray(gl->textVertexBuffer, gl->textIndexBuffer);
    Attribute(0, 3, sizeof(TextVertex), offsetof(TextVertex, position));
    Attribute(1, 2, sizeof(TextVertex), offsetof(TextVertex, uv));
    Attribute(2, 4, sizeof(TextVertex), offsetof(TextVertex, color));
    Attribute(3, 4, sizeof(TextVertex), offsetof(TextVertex, outline));
    Attribute(4, 1, sizeof(TextVertex), offsetof(TextVertex, outlineWidth));
    glBindVertexArray(0);

    gl->font = LoadFont(_definition.fontPath);
    gl->fontTexture = UploadFont(*gl->font);
    _gl = std::move(gl);
    return true;
}

std::size_t Renderer::MeshCount() const { return _gl ? _gl->meshes.Size() : 0; }

// ---------------------------------------------------------------------------------------------
// [Frame]

namespace {

// Draws the background as a single triangle. The vertex array has no buffers, so the vertex shader
// has to make the three corners itself. Depth testing and depth writes are left off, so callers
// turn them back on before drawing geometry. The gradient colours go to the shader as sRGB,
// without ToLinear.
void DrawSky(unsigned program, const SkyUniforms& u, unsigned emptyArray, const SkyGradient& sky,
             const glm::mat4& inverseViewProjection, glm::vec3 sunDirection, bool screenSpace) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program);
    glUniformMatrix4fv(u.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    glUniform1i(u.screenSpace, screenSpace ? 1 : 0);
    glUniform3f(u.top, sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(u.horizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glUniform3f(u.ground, sky.ground.r, sky.ground.g, sky.ground.b);
    glUniform3f(u.sunDirection, sunDirection.x, sunDirection.y, sunDirection.z);
    glUniform1f(u.sunGlow, std::clamp(sky.sunGlow, 0.0f, 1.0f));
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Turns blending on and leaves it on; opaque drawing has to turn it off itself.
void UseBlend(BlendMode blend) {
    glEnable(GL_BLEND);
    // The destination keeps its alpha, so a screenshot or a composited window stays opaque.
    if (blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Drawing alpha 0.3 over an opaque 1 stores 0.3 + 1 * (1 - 0.3) = 1, so an opaque pixel
        // stays opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

} // namespace

// Clears the bound framebuffer and paints the gradient with no camera: an identity matrix, the sun
// straight up and the screen-space flag set. The stats are reset even when nothing can be drawn.
void Renderer::BeginFrame(glm::ivec2 drawableSize, const SkyGradient& sky) {
    _stats = {};
    if (!_gl || drawableSize.x <= 0 || drawableSize.y <= 0) return;
    _size = drawableSize;
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    // glClear skips the depth buffer while depth writes are off, so the mask comes first.
    glDepthMask(GL_TRUE);
    glClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSky(_gl->skyProgram, _gl->sky, _gl->emptyVertexArray, sky, glm::mat4(1.0f), {0, 1, 0}, true);
    ++_stats.drawCalls;
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
}

// Draws the scene from one camera into whatever framebuffer is bound. It first sorts the visible
// meshes and builds the effects geometry, then draws background, opaque meshes, blob shadows,
// transparent meshes, effects and labels. The order matters because the blended passes, apart from
// labels on top, test against the opaque depth but write none of their own. The stats restart
// here, so callers add their own counts afterwards.
void Renderer::Render(const RenderScene& scene, const Camera& camera, glm::ivec2 size) {
    _stats = {};
    if (!_gl || size.x <= 0 || size.y <= 0) return;
    _size = size;
    Resources& gl = *_gl;
    const Environment& env = scene.environment;

    const glm::mat4 view = camera.View();
    const glm::mat4 projection = camera.Projection(static_cast<float>(size.x) / static_cast<float>(size.y));
    const glm::mat4 viewProjection = projection * view;
    const auto planes = FrustumPlanes(viewProjection);
    const glm::vec3 sunDirection = UnitOr(env.light.sunDirection, {0.0f, 1.0f, 0.0f});
    const internal::CameraFrame frame{camera.position, camera.Right(), camera.Up()};
    const glm::vec3 forward = camera.Forward();

    // --- Collect: visible meshes, split into opaque and transparent.
    gl.opaque.clear();
    gl.transparent.clear();
    for (const RenderItem& item : scene.items) {
        // Layers are bit sets: layer 4 against mask 3 shares no bit and is skipped, while layer 2
        // passes.
        if ((item.layer & camera.cullingMask) == 0) {
            ++_stats.itemsCulled;
            continue;
        }
        const internal::GpuMesh& mesh = gl.meshes.Get(item.shape);
        // The bounding sphere is half the box diagonal times the largest axis scale, so an
        // unevenly scaled mesh still fits inside. A unit cube has a half-diagonal of 0.866, and a
        // world scale of (1, 2, 1) gives a radius of 1.732.
        const glm::vec3 localCentre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        const float scale = std::max({glm::length(glm::vec3(item.world[0])), glm::length(glm::vec3(item.world[1])),
                                      glm::length(glm::vec3(item.world[2]))});
        const glm::vec3 centre = glm::vec3(item.world * glm::vec4(localCentre, 1.0f));
        const float radius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f * scale;
        if (!SphereVisible(planes, centre, radius)) {
            ++_stats.itemsCulled;
            continue;
        }
        const ResolvedMaterial material = Resolve(item.material);
        if (material.color.a <= 0.0f) continue;   // fully faded out
        // Depth is measured along the view direction, not as straight distance, and from the
        // centre of the bounds, so one value orders a whole mesh.
        DrawEntry entry{&item, &mesh, material, glm::dot(centre - camera.position, forward)};
        (material.transparent ? gl.transparent : gl.opaque).push_back(entry);
    }
    // Grouping by vertex array lets drawMesh skip repeated binds; the depth buffer takes care of
    // which mesh is in front.
    std::sort(gl.opaque.begin(), gl.opaque.end(),
              [](const DrawEntry& a, const DrawEntry& b) { return a.mesh->vertexArray < b.mesh->vertexArray; });
    // Stable, so items at equal depth keep the scene's order and do not swap from frame to frame.
    std::stable_sort(gl.transparent.begin(), gl.transparent.end(),
                     [](const DrawEntry& a, const DrawEntry& b) { return a.depth > b.depth; });

    // --- Effects geometry for the whole frame, uploaded once: shadows first, then the rest.
    gl.fxBatch.Clear();
    gl.shadowDraws.clear();
    gl.effectDraws.clear();
    // Turns whatever was appended since firstIndex into one draw. If the batch held 12 indices
    // before and 30 after, the draw starts at 12 and covers 18; an append that added nothing gives
    // no draw.
    auto record = [&](std::vector<FxDraw>& draws, std::size_t firstIndex, int style, BlendMode blend, float softness,
                      bool fogged) {
        const int count = static_cast<int>(gl.fxBatch.indices.size() - firstIndex);
        if (count > 0) draws.push_back({static_cast<int>(firstIndex), count, style, blend, softness, fogged});
    };
    namespace s = internal::shaders;
    {
        const std::size_t first = gl.fxBatch.indices.size();
        if (_drawBlobShadows)
            for (const BlobShadow& shadow : scene.shadows) internal::AppendBlobShadow(shadow, gl.fxBatch);
        record(gl.shadowDraws, first, s::kShadow, BlendMode::Alpha, 0.0f, true);
    }
    // Trails, then lines, then particles: effects are drawn in the order recorded, with no sorting
    // by depth. Of the three, only lines are tested against the camera's culling mask.
    for (const Trail* trail : scene.trails) {
        if (!trail) continue;
        const std::size_t first = gl.fxBatch.indices.size();
        internal::AppendTrail(*trail, frame, gl.fxBatch);
        record(gl.effectDraws, first, s::kRibbon, trail->Definition().blend,
               std::clamp(trail->Definition().edgeSoftness, 0.0f, 1.0f), true);
    }
    for (const LineStrip* line : scene.lines) {
        if (!line || (line->layer & camera.cullingMask) == 0) continue;
        const std::size_t first = gl.fxBatch.indices.size();
        internal::AppendLine(*line, frame, gl.fxBatch);
        record(gl.effectDraws, first, s::kRibbon, BlendMode::Alpha, std::clamp(line->edgeSoftness, 0.0f, 1.0f),
               line->fogged);
    }
    for (const ParticleSystem* system : scene.particles) {
        if (!system) continue;
        const std::size_t first = gl.fxBatch.indices.size();
        internal::AppendParticles(*system, frame, gl.fxBatch);
        const ParticleLook look = system->Definition().look;
        const int style = look == ParticleLook::SoftDot ? s::kSoftDot : look == ParticleLook::Spark ? s::kSpark : s::kFlat;
        record(gl.effectDraws, first, style, system->Definition().blend, 0.0f, true);
        _stats.particles += static_cast<int>(system->Particles().size());
    }
    if (!gl.fxBatch.indices.empty()) {
        glBindVertexArray(gl.fxVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gl.fxVertexBuffer);
        // Giving the buffer a new store each frame lets the driver keep the old one for draws
        // still in flight instead of waiting.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.fxBatch.vertices.size() * sizeof(internal::FxVertex)),
                     gl.fxBatch.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.fxBatch.indices.size() * sizeof(std::uint32_t)),
                     gl.fxBatch.indices.data(), GL_STREAM_DRAW);
    }

    // --- Clear and sky.
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    const glm::vec3 clear = camera.background == CameraBackground::Sky ? env.sky.horizon : camera.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera.background == CameraBackground::Sky) {
        DrawSky(gl.skyProgram, gl.sky, gl.emptyVertexArray, env.sky, glm::inverse(viewProjection), sunDirection,
                false);
        ++_stats.drawCalls;
    }

    // --- Meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glUseProgram(gl.meshProgram);
    const MeshUniforms& u = gl.mesh;
    // These uniforms hold for the whole frame. They are stored in the program, so they are still
    // set when the transparent pass selects it again.
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(u.cameraPosition, camera.position.x, camera.position.y, camera.position.z);
    glUniform3f(u.sunDirection, sunDirection.x, sunDirection.y, sunDirection.z);
    glUniform3fv(u.sunColor, 1, glm::value_ptr(env.light.sunColor));
    glUniform3fv(u.skyAmbient, 1, glm::value_ptr(env.light.skyAmbient));
    glUniform3fv(u.groundAmbient, 1, glm::value_ptr(env.light.groundAmbient));
    glUniform1f(u.wrap, std::max(env.light.wrap, 0.0f));
    glUniform1f(u.rim, std::max(env.light.rim, 0.0f));
    glUniform1i(u.texture, 0);
    SetFog(gl.meshFog, env.fog);
    glActiveTexture(GL_TEXTURE0);

    // The vertex array drawMesh takes to be bound. Code that binds another one must update this,
    // or a mesh could skip its bind and be drawn from the wrong vertices.
    unsigned boundArray = 0;
    auto drawMesh = [&](const DrawEntry& entry) {
        const RenderItem& item = *entry.item;
        const Material& m = item.material;
        const ResolvedMaterial& r = entry.material;
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.world));
        // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale
        // (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the
        // surface direction (1, -1, 0), which is now (2, -1, 0).
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.world));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        // The shader gets the lowest local y and one over the height, so that (y - min) * scale
        // runs from 0 to 1 over the mesh. A mesh from y = -1 to 3 sends (-1, 0.25), and y = 1 maps
        // to 0.5. The floor keeps a flat mesh from dividing by zero.
        const float height = std::max(entry.mesh->boundsMax.y - entry.mesh->boundsMin.y, 1e-5f);
        glUniform2f(u.heightRange, entry.mesh->boundsMin.y, 1.0f / height);
        const glm::vec3 color = ToLinear(glm::vec3(r.color)), color2 = ToLinear(glm::vec3(r.color2));
        glUniform4f(u.color, color.r, color.g, color.b, r.color.a);
        glUniform3f(u.color2, color2.r, color2.g, color2.b);
        glUniform1i(u.mode, static_cast<int>(m.mode));
        glUniform1f(u.step, r.step);
        // std::clamp lets NaN through, so non-finite values are replaced first. The lower bound
        // keeps the softness above zero.
        glUniform1f(u.softness, std::isfinite(m.stepSoftness) ? std::clamp(m.stepSoftness, 0.001f, 1.0f) : 0.03f);
        glUniform1f(u.emission, std::isfinite(m.emission) ? std::clamp(m.emission, 0.0f, 1.0f) : 0.0f);
        glUniform1f(u.fogScale, m.fogged ? 1.0f : 0.0f);
        if (!m.texture.empty()) {
            glBindTexture(GL_TEXTURE_2D, gl.textures.Get(m.texture));
            glUniform1i(u.useTexture, 1);
        } else {
            glUniform1i(u.useTexture, 0);
        }
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        if (boundArray != entry.mesh->vertexArray) {
            glBindVertexArray(entry.mesh->vertexArray);
            boundArray = entry.mesh->vertexArray;
        }
        glDrawElements(GL_TRIANGLES, entry.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++_stats.drawCalls;
        ++_stats.itemsDrawn;
        _stats.triangles += entry.mesh->indexCount / 3;
    };

    // DrawSky turned depth writes off, and opaque meshes need them on so that they can hide what
    // later passes draw behind them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const DrawEntry& entry : gl.opaque) drawMesh(entry);

    // --- Effects (shared state).
    auto drawEffects = [&](const std::vector<FxDraw>& draws) {
        if (draws.empty()) return;
        glUseProgram(gl.fxProgram);
        glUniformMatrix4fv(gl.fx.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3f(gl.fx.cameraPosition, camera.position.x, camera.position.y, camera.position.z);
        SetFog(gl.fxFog, env.fog);
        glDisable(GL_CULL_FACE);
        // Nearer opaque meshes still hide effects, but effects write no depth, so overlapping soft
        // edges don't cut each other out.
        glDepthMask(GL_FALSE);
        glBindVertexArray(gl.fxVertexArray);
        // Tells drawMesh that its array is no longer bound.
        boundArray = gl.fxVertexArray;
        for (const FxDraw& draw : draws) {
            UseBlend(draw.blend);
            glUniform1i(gl.fx.style, draw.style);
            glUniform1f(gl.fx.softness, draw.softness);
            glUniform1f(gl.fx.fogScale, draw.fogged ? 1.0f : 0.0f);
            glUniform1i(gl.fx.additive, draw.blend == BlendMode::Additive ? 1 : 0);
            // GL wants the start as a byte offset: index 12 is 12 * 4 = 48.
            glDrawElements(GL_TRIANGLES, draw.indexCount, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::size_t>(draw.firstIndex) * sizeof(std::uint32_t)));
            ++_stats.drawCalls;
            _stats.triangles += draw.indexCount / 3;
        }
    };
    // Comes after the opaque meshes, so the ground is there to be darkened and nearer objects hide
    // the shadow.
    drawEffects(gl.shadowDraws);

    // --- Transparent meshes, far to near, over the shadows.
    if (!gl.transparent.empty()) {
        // drawEffects may have switched the program and the blend mode, so both are set again.
        glUseProgram(gl.meshProgram);
        UseBlend(BlendMode::Alpha);
        glDepthMask(GL_FALSE);
        for (const DrawEntry& entry : gl.transparent) drawMesh(entry);
        _stats.transparentItems = static_cast<int>(gl.transparent.size());
    }

    // Effects blend over the transparent meshes whichever is nearer, since those meshes left no
    // depth to test against.
    drawEffects(gl.effectDraws);

    // --- Labels.
    if (!scene.labels.empty() && gl.font) {
        const internal::FontAtlas& font = *gl.font;
        gl.textVertices.clear();
        gl.textIndices.clear();
        // Depth-tested labels first, then those drawn on top, so each group is one range.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Label& label : scene.labels) {
                // The height test is written as a negation so that a NaN height is skipped too.
                if (label.onTop != (pass == 1) || label.text.empty() || !(label.height > 0.0f)) continue;
                const internal::TextLayout layout = internal::LayoutText(font, label.text);
                // The outline width is a fraction of the line height, and the atlas factor
                // converts it to the atlas's own distance units. If that factor were 0.5, a width
                // of 0.08 would become 0.04.
                const float outline = std::isfinite(label.outlineWidth)
                                          ? std::clamp(label.outlineWidth * font.DistancePerLineHeight(), 0.0f, 0.45f)
                                          : 0.0f;
                // Glyph quads are laid out in units of one line, so these axes scale them to
                // metres and turn the text to face the camera. At height 0.5, a corner at x = 2
                // lies 1 metre along the camera's right.
                const glm::vec3 right = frame.right * label.height, up = frame.up * label.height;
                for (const internal::GlyphQuad& q : layout.quads) {
                    const auto first = static_cast<std::uint32_t>(gl.textVertices.size());
                    auto corner = [&](float x, float y, float uvx, float uvy) {
                        gl.textVertices.push_back({label.position + right * x + up * y, {uvx, uvy}, label.color,
                                                   label.outlineColor, outline});
                    };
                    corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
                    corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
                    corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
                    corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
                    // Two triangles share the diagonal from the first corner to the third. The
                    // second glyph starts at vertex 4 and gives 4, 5, 6 and 4, 6, 7.
                    gl.textIndices.insert(gl.textIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
                }
                ++_stats.labels;
            }
            if (pass == 0) gl.depthTestedTextIndices = static_cast<int>(gl.textIndices.size());
        }
        if (!gl.textIndices.empty()) {
            glUseProgram(gl.textProgram);
            glUniformMatrix4fv(gl.text.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniform1i(gl.text.atlas, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, gl.fontTexture);
            glBindVertexArray(gl.textVertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, gl.textVertexBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.textVertices.size() * sizeof(TextVertex)),
                         gl.textVertices.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.textIndices.size() * sizeof(std::uint32_t)),
                         gl.textIndices.data(), GL_STREAM_DRAW);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            UseBlend(BlendMode::Alpha);
            // With 12 depth-tested indices out of 30, the ranges are 0 to 12 and 12 to 30. An
            // empty range is skipped below.
            const int ranges[2][2] = {{0, gl.depthTestedTextIndices},
                                      {gl.depthTestedTextIndices, static_cast<int>(gl.textIndices.size())}};
            for (int pass = 0; pass < 2; ++pass) {
                const int count = ranges[pass][1] - ranges[pass][0];
                if (count <= 0) continue;
                if (pass == 0) {
                    glEnable(GL_DEPTH_TEST);
                } else {
                    glDisable(GL_DEPTH_TEST);
                }
                glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::size_t>(ranges[pass][0]) * sizeof(std::uint32_t)));
                ++_stats.drawCalls;
                _stats.triangles += count / 3;
            }
        }
    }

    // Leave the state the UI expects to start from.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Draws one frame into the framebuffer bound on entry. If anti-aliasing, post-processing or a
// reduced scale is asked for, Render works at sceneSize in the target set up by BeginScene, and
// Finish brings the result to the destination at full size. Otherwise, or if BeginScene fails,
// Render draws straight to the destination at full size.
void Renderer::RenderFrame(const RenderScene& scene, const Camera& camera, const FrameEffects& effects,
                           glm::ivec2 size) {
    if (!_gl || size.x <= 0 || size.y <= 0) return;
    // Read before BeginScene, which may bind another framebuffer. RenderToTexture relies on this:
    // it binds its target and then calls here.
    GLint destination = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &destination);
    const float scale = std::isfinite(effects.renderScale) ? std::clamp(effects.renderScale, 0.05f, 1.0f) : 1.0f;
    // A scale of 0.5 turns 1920x1080 into 960x540. A 5-pixel side at 0.05 rounds to 0, so each
    // side is held to at least 1.
    const glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1));
    const bool offscreen = effects.antiAliasing || effects.postProcessing || sceneSize != size;
    // Handed to Render through a member, and set back to true below so that a direct call to
    // Render draws the shadows.
    _drawBlobShadows = effects.blobShadows;
    if (offscreen && _gl->passes.BeginScene(sceneSize)) {
        Render(scene, camera, sceneSize);
        // Render resets the stats, so the screen passes are added after it.
        _stats.screenPasses = _gl->passes.Finish(effects, static_cast<unsigned>(destination), size);
        _stats.drawCalls += _stats.screenPasses;
        _stats.sceneSize = sceneSize;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(destination));
        Render(scene, camera, size);
        _stats.sceneSize = size;
    }
    _drawBlobShadows = true;
    // Render stored the reduced size; SaveScreenshot needs the full one.
    _size = size;
}

// Draws the scene into the texture's own target, making it on first use and again when its size no
// longer matches. If that fails, the texture is left without a target and NativeTexture returns 0.
void Renderer::RenderToTexture(const RenderScene& scene, const Camera& camera, const FrameEffects& effects,
                               RenderTexture& texture) {
    if (!_gl) return;
    if (!texture._target || texture._target->Size() != texture.Size()) {
        std::string error;
        texture._target = RenderTarget::CreateTexture(texture.Size(), error);
        if (!texture._target) {
            spdlog::warn("[Renderer] render texture {}x{}: {}", texture.Size().x, texture.Size().y, error);
            return;
        }
    }
    texture._target->Bind();
    const glm::ivec2 windowSize = _size;
    // Only the blob shadow choice is carried over; the other settings stay at FrameEffects'
    // defaults.
    FrameEffects plain;
    plain.blobShadows = effects.blobShadows;
    RenderFrame(scene, camera, plain, texture.Size());
    _size = windowSize;   // screenshots read the window, not the texture
    // This changes only the framebuffer; the viewport is not restored to the window's size and has
    // to be set by whatever draws next.
    RenderTarget::BindWindow();
}

// Saves the window's back buffer at the size last drawn. Call it after drawing and before the
// buffers are swapped, as a swap leaves the back buffer's contents undefined.
bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
    if (!_gl || _size.x <= 0 || _size.y <= 0) {
        error = "nothing has been drawn yet";
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return WritePng(ReadFramebuffer(_size), path, error);
}

} // namespace engine
