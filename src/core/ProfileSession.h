#pragma once

#include "profile/Records.h"
#include "profile/file/PosixFileSystem.h"
#include "profile/file/ProfileSaveLoad.h"

#include <filesystem>

// The player's profile for one run of the program, until the match controller owns it: loaded
// (or created and saved at once) at start, saved at exit, in the data directory.
class ProfileSession {
public:
    ProfileSession(const std::filesystem::path& dataDir, profile::BallType starterBall);

    // Loads the profile; when there is none (or it cannot be read), creates one and saves it.
    void LoadOrCreate();
    // True when the profile was written.
    bool Save();

    profile::Profile& PlayerProfile() { return _profile; }
    const profile::ProfileSaveLoad& SaveLoad() const { return _saveLoad; }

private:
    profile::PosixFileSystem _fileSystem;
    profile::ProfileSaveLoad _saveLoad;
    profile::Profile _profile;
};
