#pragma once

#include "support/TempDir.h"
#include "support/TextFiles.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

// A copy of an assets folder (the game's by default) with one text of one file replaced: content
// broken on purpose, one edit at a time.
class BrokenAssets {
public:
    BrokenAssets(const std::filesystem::path& original, const std::string& file, const std::string& from,
                 const std::string& to) {
        std::filesystem::copy(original, _dir.Path(), std::filesystem::copy_options::recursive);
        std::string text = ReadText(_dir / file);
        const std::size_t at = text.find(from);
        if (at == std::string::npos) throw std::runtime_error(file + " holds no " + from);
        WriteText(_dir / file, text.replace(at, from.size(), to));
    }
    const std::filesystem::path& Path() const { return _dir.Path(); }

private:
    TempDir _dir;
};

} // namespace testing_support
