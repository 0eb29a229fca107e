// make-seed-corpus DIR: writes the fuzzing seeds: a fresh profile, a played one and each hostile
// case of the tests, except those too big to be worth mutating (the 4 MiB input and the
// 100,000-deep nesting; "nested-1000" stands for the latter).
#include "profile/HostileInputs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-seed-corpus DIR\n");
        return 2;
    }
    constexpr std::size_t kLargestSeed = 64 * 1024;
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const profile_testing::Bytes& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("fresh-profile", profile::Serialize(profile::Profile()));
    write("played-profile", profile_testing::PlayedProfileBytes(100));
    for (const auto& hostile : profile_testing::HostileCases())
        if (hostile.bytes.size() <= kLargestSeed) write(hostile.name, hostile.bytes);
    return 0;
}
