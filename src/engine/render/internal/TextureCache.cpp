/*
 * Turns image files into OpenGL textures on first request and returns the stored id afterwards.
 * Get resolves the path, decodes the file with stb_image, hands the pixels to Upload and records
 * the result, failures included. Unreadable files all share one checker texture, which is created
 * the first time it is needed.
 */
#include "engine/render/internal/TextureCache.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>
#include <stb_image.h>

#include <array>
#include <cstdint>

namespace engine::internal {
namespace {

unsigned Upload(int width, int height, const unsigned char* rgba, bool smooth) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. Unlike the texture binding, this setting stays changed after the
    // function returns.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Without mipmaps the minifying filter must be set: GL's default one samples mipmaps, and the
    // texture would count as incomplete.
    if (smooth) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

TextureCache::~TextureCache() {
    for (auto& [path, texture] : _textures) {
        // Several paths can hold the fallback's id, so it is skipped here and deleted once below.
        if (texture != _fallback) glDeleteTextures(1, &texture);
    }
    if (_fallback) glDeleteTextures(1, &_fallback);
}

unsigned TextureCache::Fallback() {
    if (!_fallback) {
        // Magenta and a darker magenta in a 2 x 2 checker: impossible to mistake for art.
        const std::array<std::uint8_t, 16> pixels{255, 0, 255, 255, 150, 0, 150, 255, 150, 0, 150, 255, 255, 0, 255, 255};
        _fallback = Upload(2, 2, pixels.data(), false);
    }
    return _fallback;
}

unsigned TextureCache::Get(const std::string& path) {
    if (auto it = _textures.find(path); it != _textures.end()) return it->second;

    std::filesystem::path file = std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : _root / path;
    std::error_code ignored;
    // "crate" becomes "crate.png", but "crate.v2" already has an extension and is tried as it
    // stands.
    if (!std::filesystem::exists(file, ignored) && file.extension().empty()) file += ".png";

    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds, as Upload expects.
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    unsigned texture = 0;
    if (pixels) {
        texture = Upload(width, height, pixels, true);
        stbi_image_free(pixels);
    } else {
        spdlog::warn("[Renderer] texture \"{}\" cannot be read ({}); showing magenta", path, stbi_failure_reason());
        texture = Fallback();
    }
    // The fallback is recorded too, so a file that appears later is not picked up.
    _textures.emplace(path, texture);
    return texture;
}

} // namespace engine::internal
