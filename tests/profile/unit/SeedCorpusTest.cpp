#include "profile/HostileInputs.h"
#include "profile/Serialization.h"

#include <gtest/gtest.h>
#include <thrift/Thrift.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

using namespace profile_testing;

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The fuzzing corpus in the repository: the fresh and the played profile read and round-trip;
// every hostile case still ends in its error; inputs that once crashed a fuzzer ("crash-*")
// now read or fail cleanly.
TEST(SeedCorpus, EverySeedReadsOrFailsAsItsNameSays) {
    const std::filesystem::path dir = HS_SEED_CORPUS_DIR;
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    std::map<std::string, Outcome> expected{{"fresh-profile", Outcome::Reads}, {"played-profile", Outcome::Reads}};
    for (const auto& hostile : HostileCases()) expected.emplace(hostile.name, hostile.outcome);

    std::set<std::string> seen;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const Bytes bytes = ReadFile(entry.path());
        if (name.starts_with("crash-")) {
            try {
                (void)profile::DeSerialize<profile::Profile>(bytes);
            } catch (const apache::thrift::TException&) {
            }
            continue;
        }
        const auto it = expected.find(name);
        ASSERT_NE(it, expected.end()) << "a seed with no expected outcome: " << name;
        EXPECT_EQ(ReadOutcome(bytes), it->second) << name;
        if (name.ends_with("-profile")) {   // no unknown fields: written back as they were
            EXPECT_EQ(profile::Serialize(profile::DeSerialize<profile::Profile>(bytes)), bytes) << name;
        }
        seen.insert(name);
    }
    EXPECT_TRUE(seen.contains("fresh-profile"));
    EXPECT_TRUE(seen.contains("played-profile"));
}

} // namespace
