/*
 * Loads a save file into memory, deserializes it as a Profile and reports the result for the two
 * commands. Both go through Read, which prints its own error line and returns nullopt, so the
 * commands only turn that into exit code 1. Read also keeps two sizes, the bytes held and the byte
 * where the root record ended; leftover bytes between them are reported but do not make a command
 * fail.
 */
#include "ProfileCommands.h"

#include "profile/ReadErrors.h"
#include "profile/Serialization.h"
#include "profile/TextForm.h"

#include <thrift/Thrift.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ReadProfile {
    profile::Profile profile;
    std::size_t fileBytes = 0;
    std::size_t profileBytes = 0;   // where the root record ended
};

// At most one byte over the save limit is read, so a huge file costs no memory: the reader
// then refuses it by its size.
std::optional<std::vector<std::uint8_t>> ReadAtMostOverLimit(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(profile::kMaxSaveBytes + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), in.get());
    // A short count from fread means either end of file or an error, and only ferror tells them
    // apart; without this check a failed read would be parsed as a truncated profile.
    if (std::ferror(in.get())) {
        error = std::string("cannot read: ") + std::strerror(errno);
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

std::optional<ReadProfile> Read(const std::filesystem::path& file, std::ostream& err) {
    std::string error;
    const auto bytes = ReadAtMostOverLimit(file, error);
    if (!bytes) {
        err << file.string() << ": " << error << '\n';
        return std::nullopt;
    }
    try {
        ReadProfile read;
        read.fileBytes = bytes->size();
        read.profile = profile::DeSerialize<profile::Profile>(*bytes, &read.profileBytes);
        return read;
    } catch (const std::exception& e) {
        err << file.string() << ": not a profile: " << profile::DescribeReadError(e) << '\n';
        return std::nullopt;
    }
}

// Continues a line the caller has begun and leaves the newline to it. The sizes are unsigned, so
// the comparison also keeps the subtraction from wrapping: 120 bytes held with the record ending
// at 100 gives 20, and equal sizes print nothing.
void NoteTrailingBytes(const ReadProfile& read, std::ostream& out) {
    if (read.fileBytes > read.profileBytes)
        out << "; " << read.fileBytes - read.profileBytes << " bytes after its end are not part of it";
}

} // namespace

int ShowProfile(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const auto read = Read(file, err);
    if (!read) return 1;
    out << profile::ToIndentedText(read->profile) << '\n';
    if (read->fileBytes > read->profileBytes) {
        // The note goes to `err` so that `out` carries the profile text alone.
        err << file.string() << ": note: the profile ends at byte " << read->profileBytes;
        NoteTrailingBytes(*read, err);
        err << '\n';
    }
    return 0;
}

int CheckProfile(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const auto read = Read(file, err);
    if (!read) return 1;
    out << file.string() << ": a profile of " << read->profileBytes << " bytes";
    NoteTrailingBytes(*read, out);
    out << '\n';
    return 0;
}
