/*
 * Draws the scene into an offscreen texture and then carries it to the destination. Initialize
 * must succeed first; each frame then calls BeginScene, draws the scene, and calls Finish. When
 * BeginScene returns false there is no target to read, and Finish does nothing. The program and
 * the empty vertex array last as long as the object, while the target is replaced when the size
 * changes.
 */
#include "engine/render/internal/ScreenPasses.h"

#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/PostShaders.h"
#include "engine/render/internal/Shaders.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine::internal {

// Both names are still 0 if Initialize was not called or failed. The GL context must be current.
ScreenPasses::~ScreenPasses() {
    if (_program) glDeleteProgram(_program);
    if (_emptyArray) glDeleteVertexArrays(1, &_emptyArray);
}

bool ScreenPasses::Initialize(std::string& error) {
    namespace s = shaders;
    // kCommon goes first because kScreenFragment calls its Dither().
    _program = LinkProgram({s::kScreenVertex}, {s::kCommon, s::kScreenFragment}, error);
    if (!_program) return false;
    auto at = [this](const char* name) { return glGetUniformLocation(_program, name); };
    // Filled by position, so this order must follow the members of Uniforms. A name the driver
    // does not find gives -1, which glUniform calls ignore.
    _u = {at("uSource"),          at("uTexel"),         at("uAntiAliasing"),       at("uGrading"),
          at("uLift"),            at("uInverseGamma"),  at("uGain"),               at("uContrast"),
          at("uSaturation"),      at("uVignetteIntensity"), at("uVignetteSmoothness"), at("uVignetteColor")};
    // A core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &_emptyArray);
    return true;
}

bool ScreenPasses::BeginScene(glm::ivec2 size) {
    if (!_program) return false;
    if (!_scene || _scene->Size() != size) {
        // The old target goes before the new one is made, so the two do not take up memory
        // together. After a failure _scene stays null, and the next call tries again.
        _scene.reset();
        std::string error;
        _scene = RenderTarget::CreateTexture(size, error);
        if (!_scene) {
            if (!_warned)
                spdlog::warn("[Renderer] no offscreen target ({}); drawing without anti-aliasing, post-processing and "
                             "render scale",
                             error);
            _warned = true;
            return false;
        }
    }
    _scene->Bind();
    return true;
}

namespace {

// The finite test comes first because NaN has no order for clamp to work with.
float Clamped(float value, float low, float high, float fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

} // namespace

void ScreenPasses::SetGrading(const PostProcessSettings& settings) const {
    const ColorGrading& g = settings.grading;
    const Vignette& v = settings.vignette;
    glm::vec3 inverseGamma;
    // Gamma 2 gives an exponent of 0.5. Values up to 0.001 and non-finite ones give 1, which
    // leaves the channel unchanged and avoids a division by zero.
    for (int i = 0; i < 3; ++i) inverseGamma[i] = g.gamma[i] > 1e-3f && std::isfinite(g.gamma[i]) ? 1.0f / g.gamma[i] : 1.0f;
    glUniform3f(_u.lift, g.lift.x, g.lift.y, g.lift.z);
    glUniform3f(_u.inverseGamma, inverseGamma.x, inverseGamma.y, inverseGamma.z);
    glUniform3f(_u.gain, g.gain.x, g.gain.y, g.gain.z);
    glUniform1f(_u.contrast, g.contrast);
    glUniform1f(_u.saturation, g.saturation);
    glUniform1f(_u.vignetteIntensity, Clamped(v.intensity, 0.0f, 1.0f, 0.0f));
    // A zero-width fade would make smoothstep's edges meet.
    glUniform1f(_u.vignetteSmoothness, Clamped(v.smoothness, 0.01f, 1.0f, 0.6f));
    glUniform3f(_u.vignetteColor, v.color.r, v.color.g, v.color.b);
}

int ScreenPasses::Finish(const FrameEffects& effects, unsigned destination, glm::ivec2 destinationSize) {
    if (!_scene) return 0;
    if (!effects.antiAliasing && !effects.postProcessing) {
        _scene->BlitTo(destination, destinationSize);
        return 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, destinationSize.x, destinationSize.y);
    // The triangle has to replace each destination pixel, so depth, blending and culling left over
    // from the scene must not affect it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(_program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _scene->ColorTexture());
    glUniform1i(_u.source, 0);
    // The step is one pixel of the scene's target, not of the destination: a target 800 wide gives
    // 1/800.
    glUniform2f(_u.texel, 1.0f / static_cast<float>(_scene->Size().x), 1.0f / static_cast<float>(_scene->Size().y));
    glUniform1i(_u.antiAliasing, effects.antiAliasing ? 1 : 0);
    glUniform1i(_u.grading, effects.postProcessing ? 1 : 0);
    // glUniform calls act on the program in use, so this has to follow glUseProgram.
    if (effects.postProcessing) SetGrading(*effects.postProcessing);
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // A depth clear obeys this mask, so leaving it off would stop the next one. Depth test,
    // blending and culling stay off for the caller to set.
    glDepthMask(GL_TRUE);
    return 1;
}

} // namespace engine::internal
