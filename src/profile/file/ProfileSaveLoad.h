#pragma once

#include "profile/Enums.h"
#include "profile/Records.h"
#include "profile/file/FileSystem.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

// The profile's file: load with recovery, create, save, delete, and the completion step every
// profile passes through.
//
// Files, all in one directory (the data directory in the game):
//   "SaveDataV3.bin"         the current profile: exactly the bytes of Serialize(profile)
//   "SaveDataV3.bin.temp"    the new bytes while a save is in progress
//   "SaveDataV3.bin.backup"  the previous profile while a save is in progress (or after one
//                            was interrupted); a load that finds it takes it as the profile
//   "SaveDataV3.bin.unreadable-<time>"  a main file that could not be read, kept aside before
//                            a new profile replaced it (the newest kMaxUnreadableKept)
//
// A save is durable and never leaves the directory without a readable profile:
//   1. the new bytes go to the temporary file, which is fsynced and closed;
//   2. the main file gets a second name, the backup (a hard link: the main name never goes away);
//   3. the temporary file is renamed over the main file (atomic);
//   4. the directory is fsynced; the backup is removed; the directory is fsynced again.
// A crash at any moment, even a power cut, leaves a load the old profile or the new one. Only
// after step 4 does SaveProfile report success, so a true result survives a power cut.
// A failed call ends the save at once: nothing is retried (a failed fsync may have lost the
// pages it was writing), the main file keeps the last good profile, and the log gets the error
// and "Error during save profile!".
//
// The owner (the match controller) holds one of these for the run; every call is synchronous, on
// the main thread.
namespace profile {

class ProfileSaveLoad {
public:
    static constexpr const char* kSaveFileName = "SaveDataV3.bin";
    static constexpr std::size_t kMaxUnreadableKept = 3;

    // The profile file "SaveDataV3.bin" in `dirName`, kept through `fileSystem` (which must
    // outlive this). `starterBall` is the catalogue's starter ball, given to every profile whose
    // card list is empty.
    ProfileSaveLoad(const std::filesystem::path& dirName, FileSystem& fileSystem, BallType starterBall);
    // Another file name in place of "SaveDataV3.bin" (the inspector tool's `new FILE`); the
    // temporary and backup files are named after it the same way.
    static ProfileSaveLoad ForFile(const std::filesystem::path& saveFileName, FileSystem& fileSystem,
                                   BallType starterBall);

    // The profile in the file, completed; none when there is no profile file or it cannot be read.
    // A backup left by an interrupted save replaces the main file first ("Found backup file!
    // Replace save to backup"), also when the main file is missing. A main file that cannot be
    // read is renamed aside, so that the new profile the owner then saves loses nothing.
    std::optional<Profile> LoadProfile();
    // A new profile (current level 1, tutorial not finished, the starter card); not written.
    Profile CreateProfile() const;
    // Writes the whole profile; true once it is durable. The profile is never changed.
    bool SaveProfile(const Profile& profile);
    // Removes the main file, and a backup beside it (which a load would otherwise bring back).
    // The temporary file is left alone.
    void DeleteProfile();

    // The completion step, in place: every missing sub-record and list gets a new one,
    // `isAutoMirroring` is set to true, an empty card list gets the starter card, missing
    // settings get music, vibration and sound on, and a rating time of 0 with no prompts shown
    // becomes now.
    static void CheckOptionalFields(Profile& profile, BallType starterBall);
    // Adds one card of `starterBall` at level 0 to the cards and to the active deck.
    static void GetStarterBall(Profile& profile, BallType starterBall);
    // `target` when `isSet` says it is present; else a new T (T's construction defaults) is
    // stored there. The caller then marks the field set.
    template <class T>
    static T& CheckNotNullOrCreate(T& target, bool isSet) {
        if (!isSet) target = T();
        return target;
    }

    const std::filesystem::path& SaveFileName() const { return _saveFileName; }
    const std::filesystem::path& tempFileName() const { return _tempFileName; }
    const std::filesystem::path& backupFileName() const { return _backupFileName; }
    const std::filesystem::path& dirName() const { return _dirName; }
    BallType StarterBall() const { return _starterBall; }

private:
    struct Failure {
        std::string what;   // "fsync SaveDataV3.bin.temp: Input/output error"
    };

    ProfileSaveLoad(FileSystem& fileSystem, const std::filesystem::path& saveFileName, BallType starterBall);

    std::optional<Failure> WriteTempFile(std::span<const std::uint8_t> bytes);
    std::optional<Failure> SwitchToTempFile();
    std::optional<Failure> RecoverBackup();
    std::optional<Failure> ReadMainFile(Profile& profile);
    void KeepUnreadableAside();
    void RemoveOldUnreadable(const std::vector<std::string>& justKept);
    Failure Failed(const char* operation, const std::filesystem::path& path, std::error_code error) const;

    FileSystem& _fileSystem;
    std::filesystem::path _dirName;
    std::filesystem::path _saveFileName;
    std::filesystem::path _tempFileName;
    std::filesystem::path _backupFileName;
    BallType _starterBall;
    // A main file could not be read and could not be kept aside either: saving would destroy
    // it, so saves are refused until the next load.
    bool _savingWouldLoseUnreadable = false;
};

} // namespace profile
