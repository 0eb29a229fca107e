/*
 * Defines the destructor and the texture lookup where RenderTarget is complete, as its unique_ptr
 * member needs.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/RenderTarget.h"

namespace engine {

RenderTexture::RenderTexture(glm::ivec2 size) : _size(size) {}

RenderTexture::~RenderTexture() = default;

unsigned RenderTexture::NativeTexture() const { return _target ? _target->ColorTexture() : 0; }

} // namespace engine
