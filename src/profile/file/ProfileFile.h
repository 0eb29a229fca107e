#pragma once

#include "profile/Records.h"
#include "profile/file/PosixFileSystem.h"
#include "profile/file/ProfileSaveLoad.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace profile {

// A player's profile held in memory with its save file in a data directory: loaded (or created)
// once, saved when asked. The match controller keeps one for its scene; tools and reports make
// their own.
class ProfileFile {
public:
    ProfileFile(const std::filesystem::path& dataDir, BallType starterBall);

    // Loads the profile; when there is none (or it cannot be read), creates one and saves it.
    // With `startLevel` (the run's --level) the profile, loaded or new, is moved to that level
    // and saved: one load and one save either way.
    void LoadOrCreate(std::optional<std::int32_t> startLevel = std::nullopt);
    // True when the profile was written.
    bool Save();

    Profile& PlayerProfile() { return _profile; }
    const ProfileSaveLoad& SaveLoad() const { return _saveLoad; }

private:
    PosixFileSystem _fileSystem;
    ProfileSaveLoad _saveLoad;
    Profile _profile;
};

} // namespace profile
