/*
 * Converts a hexadecimal color text to floats, digit pair by digit pair, and writes the result
 * only after the last pair has passed.
 */
#include "engine/assets/HexColor.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool ParseHexColor(std::string_view text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    glm::vec4 color{1.0f};
    // For "#FF8000" this runs for channels 0 to 2, and alpha keeps its initial 1; the pair "80"
    // becomes 128 / 255, about 0.502.
    for (std::size_t channel = 0; 1 + channel * 2 < text.size(); ++channel) {
        const int high = HexDigit(text[1 + channel * 2]), low = HexDigit(text[2 + channel * 2]);
        if (high < 0 || low < 0) return false;
        color[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = color;
    return true;
}

} // namespace engine
