#pragma once

#include "engine/render/Camera.h"
#include "engine/render/FrameEffects.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct RendererDefinition {
    std::filesystem::path assetsRoot = "assets";   // textures are looked up under it
    std::string fontPath = kDefaultFontPath;       // for labels; falls back to the default font,
                                                   // then to a built-in one
};

// What the last Render drew.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int itemsDrawn = 0;
    int itemsCulled = 0;        // outside the view or the camera's culling mask
    int transparentItems = 0;
    int particles = 0;
    int labels = 0;
    int screenPasses = 0;       // full-screen passes after the scene (FXAA and grading share one)
    glm::ivec2 sceneSize{0, 0}; // pixels the scene itself was drawn at
};

// Draws render data into the current GL framebuffer: sky, lit meshes, blob shadows, transparent
// meshes back to front, trails, lines, particles and labels, in that order. The only code that
// calls GL. Created only when there is a window: a renderer that was never initialised touches
// no GL, so constructing or destroying one without a context is safe.
class Renderer {
public:
    explicit Renderer(RendererDefinition definition = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders (needs the window's GL context current); false with `error` set when
    // the GL driver refuses them.
    bool Initialize(std::string& error);

    // A screen-filling sky with no scene: clears and paints a top-to-bottom gradient.
    void BeginFrame(glm::ivec2 drawableSize, const SkyGradient& sky);
    // Draws one frame of `scene` seen by `camera` into a `size` pixel viewport of the bound
    // framebuffer. Reads everything, changes nothing; the scene's lines, particles and trails only
    // need to live until it returns.
    void Render(const RenderScene& scene, const Camera& camera, glm::ivec2 size);
    // The same through the passes `effects` asks for: the scene drawn at the render scale into
    // an offscreen texture, graded, anti-aliased and scaled up into the framebuffer bound when
    // called (`size` pixels). With nothing asked for it draws straight into that framebuffer.
    void RenderFrame(const RenderScene& scene, const Camera& camera, const FrameEffects& effects, glm::ivec2 size);
    // The scene into `texture` at its size (its GL objects are made on first use), with the
    // effects' shadow choice but without the screen passes, which keep their targets at the
    // screen's size. Leaves the window's framebuffer bound.
    void RenderToTexture(const RenderScene& scene, const Camera& camera, const FrameEffects& effects,
                         RenderTexture& texture);
    const RenderStats& LastFrameStats() const { return _stats; }
    // Distinct meshes built so far.
    std::size_t MeshCount() const;

    // Writes the frame drawn so far in the window's back buffer as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error) const;

private:
    struct Resources;   // every GL object and per-frame scratch buffer

    RendererDefinition _definition;
    std::unique_ptr<Resources> _gl;   // null until Initialize succeeds
    glm::ivec2 _size{0, 0};
    RenderStats _stats;
    bool _drawBlobShadows = true;   // off for one RenderFrame whose effects leave them out
};

} // namespace engine
