#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA8 pixels, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // (x, y) from the top left; out-of-range coordinates are clamped to the edge.
    glm::u8vec4 At(int x, int y) const;
};

// Reads the bound read framebuffer's colour (GL_BACK for the window, or a render target).
Image ReadFramebuffer(glm::ivec2 size);

bool WritePng(const Image& image, const std::string& path, std::string& error);

} // namespace engine
