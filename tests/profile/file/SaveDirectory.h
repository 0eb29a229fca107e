/*
 * Gives save and load tests a temporary directory, a set clock and profiles recognisable by their
 * level. A test plants raw files or saves through a ProfileSaveLoad, then checks the directory's
 * files or the level that a load returns. Write, Read, Has and Names bypass the FileSystem
 * interface, so faults injected there do not touch them.
 */
#pragma once

#include "meta/DateTimeWrapper.h"
#include "platform/WallClock.h"
#include "profile/Serialization.h"
#include "profile/file/PosixFileSystem.h"
#include "profile/file/ProfileSaveLoad.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace profile_testing {

using Bytes = std::vector<std::uint8_t>;

inline constexpr const char* kMain = "SaveDataV3.bin";
inline constexpr const char* kTemp = "SaveDataV3.bin.temp";
inline constexpr const char* kBackup = "SaveDataV3.bin.backup";

// A profile that says which save it is by its level.
inline profile::Profile ProfileAtLevel(std::int32_t level) {
    profile::Profile saved;
    profile::ProfileSaveLoad::CheckOptionalFields(saved, profile::BallType::Ball01_Starter);
    // Set last, so the level asked for stands whatever CheckOptionalFields filled in.
    saved.__set_currentLevel(level);
    return saved;
}

inline Bytes BytesAtLevel(std::int32_t level) { return profile::Serialize(ProfileAtLevel(level)); }

// A temporary data directory on a clock set to 2027-03-05 10:15:00, with the real file system.
struct SaveDirectory {
    testing_support::TempDir dir;
    platform::ManualWallClock clock{platform::CivilToTicks(2027, 3, 5, 10, 15, 0)};
    // Must stay declared after `clock`: members are destroyed in reverse order, so this ends while
    // the clock it refers to still exists.
    ScopedWallClock installed{clock};
    profile::PosixFileSystem disk;

    profile::ProfileSaveLoad SaveLoad(profile::FileSystem& fileSystem) const {
        return profile::ProfileSaveLoad(dir.Path(), fileSystem, profile::BallType::Ball01_Starter);
    }
    profile::ProfileSaveLoad SaveLoad() { return SaveLoad(disk); }

    // Replaces the whole content if the file already exists.
    void Write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A missing file also reads as empty; Has tells the two apart.
    Bytes Read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(dir / name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
        // Directory iteration has no specified order, so sorting makes the result comparable with
        // a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The level a load gives, or none.
    std::optional<std::int32_t> LoadedLevel() {
        // A new object for each call, so no earlier ProfileSaveLoad instance is reused.
        auto saveLoad = SaveLoad();
        const auto loaded = saveLoad.LoadProfile();
        if (!loaded) return std::nullopt;
        return loaded->currentLevel;
    }
};

} // namespace profile_testing
