/*
 * Feeds damaged, oversized and random bytes to the profile reader and checks how it ends. The
 * hostile cases run as parameters through two tests, one for the outcome and one for the error
 * text. The remaining tests cover each cut of a real save, the largest accepted input and random
 * noise.
 */
#include "profile/HostileInputs.h"
#include "profile/ReadErrors.h"

#include <gtest/gtest.h>
#include <thrift/Thrift.h>

#include <cctype>
#include <string>

namespace {

using namespace profile_testing;

class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, EndsInItsExpectedError) {
    EXPECT_EQ(ReadOutcome(GetParam().bytes), GetParam().outcome);
}

// A case that reads without error passes here with nothing to describe.
TEST_P(HostileInput, IsDescribedInOneLine) {
    try {
        (void)profile::DeSerialize<profile::Profile>(GetParam().bytes);
    } catch (const apache::thrift::TException& e) {
        const std::string text = profile::DescribeReadError(e);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, testing::ValuesIn(HostileCases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a dash, for example, becomes an underscore.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(HostileInputs, EveryStrictPrefixOfAProfileIsTruncated) {
    const Bytes played = PlayedProfileBytes(20);
    // Starts at length 0, so empty input must count as truncated too.
    for (std::size_t length = 0; length < played.size(); ++length)
        ASSERT_EQ(ReadOutcome(Bytes(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(length))),
                  Outcome::EndOfData)
            << "prefix of " << length << " bytes";
    EXPECT_EQ(ReadOutcome(played), Outcome::Reads);
}

TEST(HostileInputs, InputOfExactlyTheSaveLimitIsStillRead) {
    Bytes bytes(profile::kMaxSaveBytes, 0);   // an empty profile, then padding
    std::size_t bytesRead = 0;
    EXPECT_NO_THROW((void)profile::DeSerialize<profile::Profile>(bytes, &bytesRead));
    // The first zero is the stop byte of the empty profile, so one byte is consumed.
    EXPECT_EQ(bytesRead, 1u);
}

TEST(HostileInputs, NoiseEndsInAProfileOrAThriftError) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // Varies the length with the seed: seed 86 gives 1 + 602 % 600 = 3 bytes and seed 257
        // gives 600.
        const Bytes noise = Noise(seed, 1 + seed * 7 % 600);
        EXPECT_NO_THROW({
            try {
                (void)ReadOutcome(noise);
            } catch (const apache::thrift::TException&) {
                // another Thrift error type is still a clean failure
            }
        }) << "seed " << seed;
    }
}

} // namespace
