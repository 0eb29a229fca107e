#include "engine/render/internal/ScreenPasses.h"

#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/PostShaders.h"
#include "engine/render/internal/Shaders.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cmath>

namespace engine::internal {

ScreenPasses::~ScreenPasses() {
    if (_gradeProgram) glDeleteProgram(_gradeProgram);
    if (_fxaaProgram) glDeleteProgram(_fxaaProgram);
    if (_emptyArray) glDeleteVertexArrays(1, &_emptyArray);
}

bool ScreenPasses::Initialize(std::string& error) {
    namespace s = shaders;
    _gradeProgram = LinkProgram({s::kScreenVertex}, {s::kCommon, s::kGradeFragment}, error);
    if (_gradeProgram) _fxaaProgram = LinkProgram({s::kScreenVertex}, {s::kCommon, s::kFxaaFragment}, error);
    if (!_fxaaProgram) return false;
    auto at = [](unsigned program, const char* name) { return glGetUniformLocation(program, name); };
    const unsigned g = _gradeProgram;
    _grade = {at(g, "uSource"),   at(g, "uLift"),       at(g, "uInverseGamma"),
              at(g, "uGain"),     at(g, "uContrast"),   at(g, "uSaturation"),
              at(g, "uVignetteIntensity"), at(g, "uVignetteSmoothness"), at(g, "uVignetteColor")};
    _fxaaSource = at(_fxaaProgram, "uSource");
    _fxaaTexel = at(_fxaaProgram, "uTexel");
    glGenVertexArrays(1, &_emptyArray);
    return true;
}

bool ScreenPasses::Ensure(std::unique_ptr<RenderTarget>& target, glm::ivec2 size) {
    if (target && target->Size() == size) return true;
    target.reset();
    std::string error;
    target = RenderTarget::CreateTexture(size, error);
    if (!target && !_warned) {
        spdlog::warn("[Renderer] no offscreen target ({}); drawing without anti-aliasing, post-processing and "
                     "render scale",
                     error);
        _warned = true;
    }
    return target != nullptr;
}

bool ScreenPasses::BeginScene(glm::ivec2 size) {
    if (!_fxaaProgram || !Ensure(_scene, size)) return false;
    _scene->Bind();
    return true;
}

namespace {

void BindSource(const RenderTarget& source, int uniform) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.ColorTexture());
    glUniform1i(uniform, 0);
}

glm::vec3 SafeInverse(glm::vec3 gamma) {
    glm::vec3 inverse;
    for (int i = 0; i < 3; ++i) inverse[i] = gamma[i] > 1e-3f && std::isfinite(gamma[i]) ? 1.0f / gamma[i] : 1.0f;
    return inverse;
}

} // namespace

void ScreenPasses::Grade(const PostProcessSettings& settings, const RenderTarget& source) {
    const ColorGrading& g = settings.grading;
    const Vignette& v = settings.vignette;
    glUseProgram(_gradeProgram);
    BindSource(source, _grade.source);
    const glm::vec3 inverseGamma = SafeInverse(g.gamma);
    glUniform3f(_grade.lift, g.lift.x, g.lift.y, g.lift.z);
    glUniform3f(_grade.inverseGamma, inverseGamma.x, inverseGamma.y, inverseGamma.z);
    glUniform3f(_grade.gain, g.gain.x, g.gain.y, g.gain.z);
    glUniform1f(_grade.contrast, g.contrast);
    glUniform1f(_grade.saturation, g.saturation);
    glUniform1f(_grade.vignetteIntensity, std::isfinite(v.intensity) ? std::fmin(std::fmax(v.intensity, 0.0f), 1.0f) : 0.0f);
    // A zero-width fade would make smoothstep's edges meet.
    glUniform1f(_grade.vignetteSmoothness,
                std::isfinite(v.smoothness) ? std::fmin(std::fmax(v.smoothness, 0.01f), 1.0f) : 0.6f);
    glUniform3f(_grade.vignetteColor, v.color.r, v.color.g, v.color.b);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void ScreenPasses::Fxaa(const RenderTarget& source) {
    glUseProgram(_fxaaProgram);
    BindSource(source, _fxaaSource);
    glUniform2f(_fxaaTexel, 1.0f / static_cast<float>(source.Size().x), 1.0f / static_cast<float>(source.Size().y));
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

int ScreenPasses::Finish(const FrameEffects& effects, unsigned destination, glm::ivec2 destinationSize) {
    if (!_scene) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_emptyArray);
    auto bindDestination = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
        glViewport(0, 0, destinationSize.x, destinationSize.y);
    };

    int passes = 0;
    const RenderTarget* source = _scene.get();
    if (effects.postProcessing) {
        if (effects.antiAliasing && Ensure(_graded, _scene->Size())) {
            _graded->Bind();
            Grade(*effects.postProcessing, *source);
            source = _graded.get();
        } else {
            bindDestination();
            Grade(*effects.postProcessing, *source);
            source = nullptr;
        }
        ++passes;
    }
    if (source) {
        bindDestination();
        if (effects.antiAliasing) {
            Fxaa(*source);
        } else {
            source->BlitTo(destination, destinationSize);
        }
        ++passes;
    }

    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    return passes;
}

} // namespace engine::internal
