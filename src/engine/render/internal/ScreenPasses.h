#pragma once

#include "engine/render/FrameEffects.h"
#include "engine/render/RenderTarget.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine::internal {

// The passes between the scene and the window. The scene is drawn into an offscreen texture
// (at the render scale's size), then, in order:
//
//   grading + vignette   when post-processing is on
//   FXAA                 when anti-aliasing is on; last, so it smooths the picture as shown
//   a linear blit        when neither is on (only the scale asked for the offscreen target)
//
// and the last of these writes into the destination framebuffer, scaled up to its size.
// Targets are made on first use and again when the scene's size changes.
class ScreenPasses {
public:
    ScreenPasses() = default;
    ~ScreenPasses();
    ScreenPasses(const ScreenPasses&) = delete;
    ScreenPasses& operator=(const ScreenPasses&) = delete;

    bool Initialize(std::string& error);

    // Binds the scene's target of `size` pixels. False (logged once) when the driver refuses it:
    // then draw straight into the destination.
    bool BeginScene(glm::ivec2 size);
    // Runs the passes `effects` asks for from the scene's target into `destination` (a GL
    // framebuffer name, 0 for the window) of `destinationSize` pixels, and leaves it bound.
    // Returns the number of passes drawn.
    int Finish(const FrameEffects& effects, unsigned destination, glm::ivec2 destinationSize);

private:
    struct GradeUniforms {
        int source, lift, inverseGamma, gain, contrast, saturation, vignetteIntensity, vignetteSmoothness, vignetteColor;
    };
    bool Ensure(std::unique_ptr<RenderTarget>& target, glm::ivec2 size);
    void Grade(const PostProcessSettings& settings, const RenderTarget& source);
    void Fxaa(const RenderTarget& source);

    unsigned _gradeProgram = 0;
    unsigned _fxaaProgram = 0;
    unsigned _emptyArray = 0;
    GradeUniforms _grade{};
    int _fxaaSource = -1, _fxaaTexel = -1;
    std::unique_ptr<RenderTarget> _scene;   // what the scene is drawn into
    std::unique_ptr<RenderTarget> _graded;  // graded picture, when FXAA follows
    bool _warned = false;
};

} // namespace engine::internal
