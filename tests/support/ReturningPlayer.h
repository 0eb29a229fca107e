#pragma once

#include "profile/Records.h"
#include "profile/Serialization.h"
#include "profile/file/ProfileSaveLoad.h"

#include <filesystem>
#include <fstream>

namespace testing_support {

// Puts a returning player's profile in `dataDir`: consent given and the first level's tutorial
// done, so the game opens on its start page (a new player is asked for consent first), at `level`.
inline void WriteReturningPlayer(const std::filesystem::path& dataDir, int level = 2) {
    profile::Profile player;
    player.__set_currentLevel(level);
    profile::SystemData system;
    system.__set_acceptedGDPR(true);
    system.__set_tutorialIsFinished(true);
    player.__set_system(system);
    const auto bytes = profile::Serialize(player);
    std::ofstream(dataDir / profile::ProfileSaveLoad::kSaveFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testing_support
