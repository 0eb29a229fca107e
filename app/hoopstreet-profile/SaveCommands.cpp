#include "SaveCommands.h"

#include "profile/Serialization.h"
#include "profile/file/PosixFileSystem.h"
#include "profile/file/ProfileSaveLoad.h"
#include "profile/file/StarterBallFromCatalogue.h"

#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <system_error>

namespace {

// A whole line in one write(2): a reader of the pipe never sees half of it.
bool WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    // write may take only part of the text, or be interrupted by a signal before taking any.
    // `done` counts the bytes taken, so if 2 bytes of "12\n" went out, the next call sends just
    // the newline.
    while (done < text.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

int NewProfile(const std::filesystem::path& file, const std::filesystem::path& assetsDir, bool force,
               std::ostream& out, std::ostream& err) {
    profile::PosixFileSystem fileSystem;
    auto saveLoad = profile::ProfileSaveLoad::ForFile(file, fileSystem, profile::StarterBallFromCatalogue(assetsDir));
    // A backup alone is a save interrupted mid-switch: the game would load it, so it counts too.
    for (const auto& existing : {saveLoad.SaveFileName(), saveLoad.backupFileName()}) {
        std::error_code error;
        // symlink_status does not follow links, so a dangling link at either path also counts as
        // existing.
        if (!force && std::filesystem::exists(std::filesystem::symlink_status(existing, error))) {
            err << existing.string() << ": already exists (pass --force to replace it)\n";
            return 1;
        }
    }
    const profile::Profile created = saveLoad.CreateProfile();
    if (!saveLoad.SaveProfile(created)) {
        err << file.string() << ": the save failed (the log above says why)\n";
        return 1;
    }
    // EnumName may give nothing for a value; the ball's wire number is printed then.
    const auto starter = profile::EnumName(saveLoad.StarterBall());
    out << file.string() << ": a new profile of " << profile::Serialize(created).size() << " bytes, starter ball "
        << (starter ? std::string(*starter) : std::to_string(profile::ToWire(saveLoad.StarterBall()))) << '\n';
    return 0;
}

int ChurnProfiles(const std::filesystem::path& dir, std::int64_t count, const std::filesystem::path& assetsDir,
                  std::ostream& err) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        err << dir.string() << ": cannot create: " << error.message() << '\n';
        return 1;
    }
    profile::PosixFileSystem fileSystem;
    profile::ProfileSaveLoad saveLoad(dir, fileSystem, profile::StarterBallFromCatalogue(assetsDir));
    // The argument of value_or is evaluated even when a profile loads, so CreateProfile runs in
    // both cases and its result is dropped if not needed.
    profile::Profile current = saveLoad.LoadProfile().value_or(saveLoad.CreateProfile());
    for (std::int64_t i = 1; i <= count; ++i) {
        // The command line caps `count` at 2,000,000,000, so the highest level is 2,000,000,001,
        // which still fits in 32 signed bits. A caller passing a larger count would have to keep
        // within that range itself.
        const auto level = static_cast<std::int32_t>(i + 1);
        current.__set_currentLevel(level);
        if (!saveLoad.SaveProfile(current)) {
            err << dir.string() << ": the save of level " << level << " failed (the log above says why)\n";
            return 1;
        }
        if (!WriteLine(std::to_string(level))) return 1;   // nobody is reading any more
    }
    return 0;
}
