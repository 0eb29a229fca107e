/*
 * Holds the player's profile in memory and reads and writes it through ProfileSaveLoad.
 * LoadOrCreate() should run before the profile is used, since until then it is a default-built
 * record.
 */
#include "core/ProfileSession.h"

#include <spdlog/spdlog.h>

// Members are built in declaration order, so _fileSystem must stay declared ahead of _saveLoad,
// which receives it here.
ProfileSession::ProfileSession(const std::filesystem::path& dataDir, profile::BallType starterBall)
    : _saveLoad(dataDir, _fileSystem, starterBall) {}

void ProfileSession::LoadOrCreate() {
    if (auto loaded = _saveLoad.LoadProfile()) {
        _profile = std::move(*loaded);
        spdlog::info("[ProfileSession] loaded the profile from {}: level {}", _saveLoad.SaveFileName().string(),
                     _profile.currentLevel);
        return;
    }
    _profile = _saveLoad.CreateProfile();
    // A failed save changes only the log line; the new profile stays in use in memory.
    const bool saved = _saveLoad.SaveProfile(_profile);
    spdlog::info("[ProfileSession] new profile{} {}", saved ? " saved as" : " (not saved) for",
                 _saveLoad.SaveFileName().string());
}

bool ProfileSession::Save() { return _saveLoad.SaveProfile(_profile); }
