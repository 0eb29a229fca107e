// hoopstreet-paint-icon SIZE FILE: paints the program's icon, SIZE pixels square, into the PNG
// FILE (its folders are created). The build runs it for each size the desktop is given.
#include "engine/render/Image.h"
#include "gameplay/AppIcon.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hoopstreet-paint-icon SIZE FILE\n");
        return 2;
    }
    const std::string sizeText = argv[1];
    int size = 0;
    const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 || size > 1024) {
        std::fprintf(stderr, "hoopstreet-paint-icon: '%s' is not a size from 16 to 1024\n", argv[1]);
        return 2;
    }
    const std::filesystem::path file = argv[2];
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string failure;
    if (ec || !engine::WritePng(PaintAppIcon(size), file.string(), failure)) {
        std::fprintf(stderr, "hoopstreet-paint-icon: %s\n", ec ? ec.message().c_str() : failure.c_str());
        return 1;
    }
    return 0;
}
