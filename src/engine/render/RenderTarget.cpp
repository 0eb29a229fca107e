/*
 * Builds an offscreen framebuffer, lets callers draw into it, and copies its colour out to an
 * Image or another framebuffer. Both factories go through Make, which picks a texture or a
 * renderbuffer for colour and, when multisampled, adds a second, single-sampled framebuffer. Read
 * and BlitTo call Resolve first, then take the pixels from that second framebuffer if it exists,
 * else from the one drawn into. The GL context must be current throughout, including in the
 * destructor.
 */
#include "engine/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

std::unique_ptr<RenderTarget> RenderTarget::Create(glm::ivec2 size, int samples, std::string& error) {
    return Make(size, samples, false, error);
}

std::unique_ptr<RenderTarget> RenderTarget::CreateTexture(glm::ivec2 size, std::string& error) {
    return Make(size, 0, true, error);
}

// Leaves framebuffer 0 bound on each path past the size check. A refused target is destroyed on
// return, and the destructor frees whatever was already made.
std::unique_ptr<RenderTarget> RenderTarget::Make(glm::ivec2 size, int samples, bool texture, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "a render target needs a positive size";
        return nullptr;
    }
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->_size = size;
    // With a driver limit of 4, a request for 8 gives 4 and a request for 1 gives 0, which means
    // single-sampled from here on.
    target->_samples = samples > 1 ? std::min(samples, static_cast<int>(most)) : 0;

    auto storage = [&](GLenum format) {
        GLuint buffer = 0;
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (target->_samples > 1) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, target->_samples, format, size.x, size.y);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
        }
        return buffer;
    };
    glGenFramebuffers(1, &target->_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer);
    if (texture) {
        glGenTextures(1, &target->_colorTexture);
        glBindTexture(GL_TEXTURE_2D, target->_colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->_colorTexture, 0);
    } else {
        target->_color = storage(GL_RGBA8);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->_color);
    }
    // Depth uses the same sample count as colour, since a framebuffer with mixed counts is
    // incomplete.
    target->_depth = storage(GL_DEPTH24_STENCIL8);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->_depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The resolve framebuffer has no depth, because only colour is copied into it.
    if (complete && target->_samples > 1) {
        glGenFramebuffers(1, &target->_resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target->_resolveFramebuffer);
        glGenRenderbuffers(1, &target->_resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, target->_resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->_resolveColor);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the driver refused a " + std::to_string(size.x) + "x" + std::to_string(size.y) + " render target with " +
                std::to_string(target->_samples) + " samples";
        return nullptr;
    }
    return target;
}

// GL skips zero names in these delete calls, so a half-built or single-sampled target needs no
// special case.
RenderTarget::~RenderTarget() {
    const GLuint framebuffers[2] = {_framebuffer, _resolveFramebuffer};
    const GLuint renderbuffers[3] = {_color, _depth, _resolveColor};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
    if (_colorTexture) glDeleteTextures(1, &_colorTexture);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

void RenderTarget::BindWindow() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

// Source and destination rectangles match because GL refuses to scale a multisampled blit. The
// read and draw bindings stay changed, so callers bind what they need afterwards.
void RenderTarget::Resolve() const {
    if (!_resolveFramebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Image RenderTarget::Read() const {
    // Resolve changes the bindings, so the current draw framebuffer is remembered and then bound
    // again for both drawing and reading.
    GLint drawn = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawn);
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFramebuffer ? _resolveFramebuffer : _framebuffer);
    Image image = ReadFramebuffer(_size);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
    return image;
}

void RenderTarget::BlitToWindow(glm::ivec2 windowSize) const { BlitTo(0, windowSize); }

void RenderTarget::BlitTo(unsigned framebuffer, glm::ivec2 size) const {
    // Resolving first gives a single-sampled source, which GL requires for a blit that changes
    // size. The whole picture is stretched, so a different aspect ratio distorts it.
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFramebuffer ? _resolveFramebuffer : _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

} // namespace engine
