#pragma once

#include "engine/render/Image.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

// An offscreen colour + depth target, optionally multisampled (anti-aliasing without asking the
// window for it). Draw into it after Bind(); Read() and BlitToWindow() resolve the samples.
class RenderTarget {
public:
    // `samples` 0 or 1 means no multisampling; more is clamped to what the driver allows.
    // Returns nullptr with `error` set when the driver refuses the target.
    static std::unique_ptr<RenderTarget> Create(glm::ivec2 size, int samples, std::string& error);
    // A single-sampled target whose colour is a texture that later passes (and the UI) can
    // sample, filtered linearly and clamped at the edges.
    static std::unique_ptr<RenderTarget> CreateTexture(glm::ivec2 size, std::string& error);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Bind() const;
    // Back to the window's own framebuffer.
    static void BindWindow();

    Image Read() const;
    void BlitToWindow(glm::ivec2 windowSize) const;
    // Scales the picture into the whole of `framebuffer` (a GL name; 0 is the window), filtered
    // linearly, and leaves that framebuffer bound.
    void BlitTo(unsigned framebuffer, glm::ivec2 size) const;

    glm::ivec2 Size() const { return _size; }
    int Samples() const { return _samples; }
    // The GL texture holding the colour; 0 unless made by CreateTexture.
    unsigned ColorTexture() const { return _colorTexture; }

private:
    RenderTarget() = default;
    static std::unique_ptr<RenderTarget> Make(glm::ivec2 size, int samples, bool texture, std::string& error);
    void Resolve() const;

    glm::ivec2 _size{0};
    int _samples = 0;
    unsigned _framebuffer = 0;    // what is drawn into
    unsigned _color = 0;          // a renderbuffer, or
    unsigned _colorTexture = 0;   // a texture
    unsigned _depth = 0;
    unsigned _resolveFramebuffer = 0;   // single-sampled copy when multisampled
    unsigned _resolveColor = 0;
};

} // namespace engine
