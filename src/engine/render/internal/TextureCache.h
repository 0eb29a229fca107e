#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine::internal {

// Textures by path under the assets root, loaded on first use. A path without an extension also
// finds "<path>.png". A file that cannot be read logs once and shows a magenta checker instead.
// Needs a current GL context.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path assetsRoot) : _root(std::move(assetsRoot)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    unsigned Get(const std::string& path);

private:
    unsigned Fallback();

    std::filesystem::path _root;
    std::unordered_map<std::string, unsigned> _textures;   // the fallback's id for missing files
    unsigned _fallback = 0;
};

} // namespace engine::internal
