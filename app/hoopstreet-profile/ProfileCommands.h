#pragma once

#include <filesystem>
#include <iosfwd>

// The inspector's commands. Each returns the process's exit code: 0 when FILE reads as a
// Profile, 1 when it does not (one line on `err` says why).

// The profile as text, one field per line, indented by nesting.
int ShowProfile(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// Whether the file reads as a Profile; says so in one line either way.
int CheckProfile(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
