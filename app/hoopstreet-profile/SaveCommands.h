#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

// The commands that write saves through the game's own save code. Each returns the process's
// exit code: 0 on success, 1 when a save failed or FILE is in the way (one line on `err`).

// A brand-new default profile in FILE, as the game makes it (the starter ball from the catalogue
// under `assetsDir`). An existing FILE (or FILE.backup) is replaced only when `force` is set.
int NewProfile(const std::filesystem::path& file, const std::filesystem::path& assetsDir, bool force,
               std::ostream& out, std::ostream& err);

// Saves `count` profiles into "SaveDataV3.bin" in `dir` (created when missing) as fast as it
// can, with current levels 2, 3, ..., count + 1, starting from the profile there (or a new one).
// After each save has returned, its level is written to standard output on a line of its own,
// unbuffered: for crash trials, the last line is the last save known to be complete.
int ChurnProfiles(const std::filesystem::path& dir, std::int64_t count, const std::filesystem::path& assetsDir,
                  std::ostream& err);
