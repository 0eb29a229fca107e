#pragma once

#include <glm/vec2.hpp>

#include <memory>

namespace engine {

class RenderTarget;

// A texture a camera draws into instead of the screen (8-bit RGBA colour, 24-bit depth with
// 8 of stencil), for the UI to show. Plain data until the renderer first draws into it, which
// makes its GL objects; headless runs never do. Release it with the GL context current (the
// windowed program keeps one current for its whole run).
class RenderTexture {
public:
    static constexpr int kDepthBits = 32;   // depth and stencil together

    explicit RenderTexture(glm::ivec2 size);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    glm::ivec2 Size() const { return _size; }
    // The GL texture name, 0 until the renderer has drawn into it.
    unsigned NativeTexture() const;

private:
    friend class Renderer;
    glm::ivec2 _size;
    std::unique_ptr<RenderTarget> _target;   // made by the renderer
};

} // namespace engine
