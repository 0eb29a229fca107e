#include "profile/HostileInputs.h"
#include "profile/Serialization.h"

#include <gtest/gtest.h>
#include <thrift/Thrift.h>

#include <random>

namespace {

using namespace profile_testing;

// One random change: flip a bit, overwrite a byte, insert or delete a few bytes, or cut the end.
Bytes Mutate(Bytes bytes, std::mt19937& random) {
    auto at = [&](std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size)(random); };
    switch (random() % 5) {
    case 0:
        if (!bytes.empty()) bytes[at(bytes.size() - 1)] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
    case 1:
        if (!bytes.empty()) bytes[at(bytes.size() - 1)] = static_cast<std::uint8_t>(random());
        break;
    case 2: {
        const std::size_t where = at(bytes.size());
        const Bytes noise = Noise(random(), 1 + random() % 8);
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(where), noise.begin(), noise.end());
        break;
    }
    case 3:
        if (!bytes.empty()) {
            const std::size_t where = at(bytes.size() - 1);
            const std::size_t count = std::min<std::size_t>(1 + random() % 8, bytes.size() - where);
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(where),
                        bytes.begin() + static_cast<std::ptrdiff_t>(where + count));
        }
        break;
    default:
        bytes.resize(at(bytes.size()));
        break;
    }
    return bytes;
}

// Thousands of damaged copies of a played save, several changes each: every one reads as a
// profile or fails with a Thrift error, and whatever reads writes back stably. Run under the
// sanitizers this is where a crash or undefined behaviour would show.
TEST(Mutation, DamagedSavesReadCleanlyOrFailCleanly) {
    const Bytes played = PlayedProfileBytes(24);
    std::mt19937 random(20240601);
    int reads = 0, fails = 0;
    for (int round = 0; round < 4000; ++round) {
        Bytes damaged = played;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) damaged = Mutate(std::move(damaged), random);
        try {
            const auto profile = profile::DeSerialize<profile::Profile>(damaged);
            const Bytes written = profile::Serialize(profile);
            ASSERT_EQ(profile::Serialize(profile::DeSerialize<profile::Profile>(written)), written) << "round " << round;
            ++reads;
        } catch (const apache::thrift::TException&) {
            ++fails;
        }
    }
    // Both kinds of outcome must have been exercised, or the mutations test nothing.
    EXPECT_GT(reads, 100);
    EXPECT_GT(fails, 100);
}

} // namespace
