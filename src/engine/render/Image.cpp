/*
 * Moves RGBA pixels from OpenGL to memory and on to PNG files, keeping rows top first throughout.
 * Reading needs a current GL context; sampling and writing use only the stored pixels.
 */
#include "engine/render/Image.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

namespace engine {

glm::u8vec4 Image::At(int x, int y) const {
    if (width <= 0 || height <= 0) return glm::u8vec4(0);
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Image ReadFramebuffer(glm::ivec2 size) {
    Image image;
    if (size.x <= 0 || size.y <= 0) return image;
    image.width = size.x;
    image.height = size.y;
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(row * size.y);
    // The buffer has no room for row padding: at alignment 8, a 3-pixel row of 12 bytes would take
    // 16. The setting stays in force after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows run bottom-up.
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row), row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return image;
}

bool WritePng(const Image& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "the image is empty";
        return false;
    }
    // The flip flag is global to stb, so it is reset here in case other code turned it on.
    stbi_flip_vertically_on_write(0);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace engine
