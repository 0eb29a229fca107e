#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The whole file as text; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

#ifdef HS_ASSETS_DIR
// A file of the game's assets folder as text.
inline std::string ReadAsset(const std::string& relative) { return ReadText(std::filesystem::path(HS_ASSETS_DIR) / relative); }
#endif

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// One pixel of a picture, 0..255 a channel.
struct Rgb {
    int r, g, b;
};

}  // namespace testing_support
