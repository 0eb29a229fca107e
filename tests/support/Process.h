/*
 * Runs a program through the shell with its output sent to files in a scratch directory, then
 * reads them back once it has ended.
 */
#pragma once

#include "support/TempDir.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1;
    std::string out;   // stdout
    std::string err;   // stderr
};

// Single quotes stop the shell from expanding anything. A quote inside the word closes the string,
// adds an escaped quote and reopens it: it's becomes 'it'\''s'.
inline std::string ShellQuote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `argv` through `env` (so `envChanges` such as "-u", "DISPLAY" or "HOME=/x" apply)
// and collects its exit code and output.
inline ProcessResult RunProcess(const std::vector<std::string>& argv,
                                const std::vector<std::string>& envChanges = {}) {
    TempDir scratch;
    std::string command = "env";
    // The changes must come before the program, because `env` takes the first word that is neither
    // option nor assignment as the command.
    for (const auto& change : envChanges) command += " " + ShellQuote(change);
    for (const auto& word : argv) command += " " + ShellQuote(word);
    command += " >" + ShellQuote((scratch / "out").string()) + " 2>" + ShellQuote((scratch / "err").string());
    const int status = std::system(command.c_str());
    ProcessResult result;
    // A status that isn't a normal exit, such as death by a signal or a failed `system`, gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadWhole(scratch / "out");
    result.err = ReadWhole(scratch / "err");
    return result;
}

} // namespace testing_support
