#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

// A number from the environment (the crash trials' count and seed), or `fallback`.
inline std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Starts `argv` with its standard output into a pipe (returned in `output`, the read end) and
// its standard error thrown away; -1 when it cannot start.
inline pid_t SpawnWithOutput(std::vector<std::string> argv, int& output) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
    std::vector<char*> pointers;
    for (auto& word : argv) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    output = pipeEnds[0];
    return pid;
}

// What a child process writes to its pipe, read as it comes.
class ChildOutput {
public:
    explicit ChildOutput(int output) : _output(output) {}
    ~ChildOutput() { ::close(_output); }
    ChildOutput(const ChildOutput&) = delete;
    ChildOutput& operator=(const ChildOutput&) = delete;

    // Waits (up to `limit`) until the first whole line has arrived; false if it did not.
    bool WaitForFirstLine(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (_text.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd ready{_output, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
            if (!ReadSome()) return false;
        }
        return true;
    }
    // The first line, once WaitForFirstLine said it came.
    std::string FirstLine() const { return _text.substr(0, _text.find('\n')); }
    // After the process ended: the last whole line; none when it wrote none.
    std::optional<std::string> LastLine() {
        while (ReadSome()) {
        }
        const auto end = _text.rfind('\n');
        if (end == std::string::npos) return std::nullopt;
        const auto start = end == 0 ? std::string::npos : _text.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        return _text.substr(from, end - from);
    }

private:
    bool ReadSome() {
        char buffer[4096];
        ssize_t got = 0;
        do {
            got = ::read(_output, buffer, sizeof buffer);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) return false;
        _text.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int _output;
    std::string _text;
};

// How a crash trial's child ended.
struct KilledChild {
    bool started = false;          // it could be spawned
    bool wroteFirstLine = true;    // before a late kill, its first line came (within 10 s)
    int status = 0;                // as waitpid gives it
    std::optional<std::string> lastLine;
};

// Starts `argv` and kills it with SIGKILL at a moment drawn from `random`: one time in ten up to
// 5 ms after the start (while it starts up), otherwise up to `lateMicros` after its first line.
inline KilledChild KillAtARandomMoment(std::vector<std::string> argv, std::mt19937_64& random, int lateMicros) {
    KilledChild killed;
    int output = -1;
    const pid_t pid = SpawnWithOutput(std::move(argv), output);
    if (pid <= 0) return killed;
    killed.started = true;
    ChildOutput lines(output);
    if (std::bernoulli_distribution(0.1)(random)) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5'000)(random)));
    } else {
        killed.wroteFirstLine = lines.WaitForFirstLine(std::chrono::seconds(10));
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, lateMicros)(random)));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &killed.status, 0);
    killed.lastLine = lines.LastLine();
    return killed;
}

} // namespace testing_support
