#include "profile/file/ProfileFile.h"

#include "profile/file/StartLevel.h"

#include <spdlog/spdlog.h>

namespace profile {

ProfileFile::ProfileFile(const std::filesystem::path& dataDir, BallType starterBall)
    : _saveLoad(dataDir, _fileSystem, starterBall) {}

void ProfileFile::LoadOrCreate(std::optional<std::int32_t> startLevel) {
    std::optional<Profile> loaded = _saveLoad.LoadProfile();
    const bool created = !loaded;
    _profile = created ? _saveLoad.CreateProfile() : std::move(*loaded);
    if (!created) {
        spdlog::info("[ProfileFile] loaded the profile from {}: level {}", _saveLoad.SaveFileName().string(),
                     _profile.currentLevel);
        if (!startLevel) return;
    }
    if (startLevel) ApplyStartLevel(_profile, *startLevel);
    const bool saved = _saveLoad.SaveProfile(_profile);
    if (created)
        spdlog::info("[ProfileFile] new profile{} {}", saved ? " saved as" : " (not saved) for",
                     _saveLoad.SaveFileName().string());
    if (startLevel) spdlog::info("[ProfileFile] the current level is now {}{}", *startLevel, saved ? "" : " (not saved)");
}

bool ProfileFile::Save() { return _saveLoad.SaveProfile(_profile); }

} // namespace profile
