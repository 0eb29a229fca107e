#pragma once

#include "engine/render/FrameEffects.h"
#include "engine/render/RenderTarget.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine::internal {

// What happens between the scene and the window. The scene is drawn into an offscreen texture
// (at the render scale's size); then one full-screen pass writes the frame into the
// destination, scaled up to its size: FXAA when anti-aliasing is on, then grading and the
// vignette when post-processing is on. With neither on (only the scale asked for the
// offscreen target) a linear blit does the scaling instead. One pass for both effects keeps
// the cost of turning both on to one read and one write of the frame.
class ScreenPasses {
public:
    ScreenPasses() = default;
    ~ScreenPasses();
    ScreenPasses(const ScreenPasses&) = delete;
    ScreenPasses& operator=(const ScreenPasses&) = delete;

    bool Initialize(std::string& error);

    // Binds the scene's target of `size` pixels (made on first use and when the size changes).
    // False (logged once) when the driver refuses it: then draw straight into the destination.
    bool BeginScene(glm::ivec2 size);
    // From the scene's target into `destination` (a GL framebuffer name, 0 for the window) of
    // `destinationSize` pixels, which it leaves bound. Returns the passes drawn (0 or 1).
    int Finish(const FrameEffects& effects, unsigned destination, glm::ivec2 destinationSize);

private:
    struct Uniforms {
        int source, texel, antiAliasing, grading, lift, inverseGamma, gain, contrast, saturation, vignetteIntensity,
            vignetteSmoothness, vignetteColor;
    };
    void SetGrading(const PostProcessSettings& settings) const;

    unsigned _program = 0;
    unsigned _emptyArray = 0;
    Uniforms _u{};
    std::unique_ptr<RenderTarget> _scene;   // what the scene is drawn into
    bool _warned = false;
};

} // namespace engine::internal
