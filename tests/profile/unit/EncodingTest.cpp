/*
 * Pins the byte layout of saved records and the rules for reading them back. Many tests compare
 * Serialize with bytes written out by hand: a field is a type byte, a two-byte id with the high
 * byte first and a value, and a record ends in a stop byte. Others build input with AppendField
 * and AppendI32, read it with DeSerialize and look at the values and the __isset flags, which
 * decide whether an optional field is written. The last tests check that the size limits hold for
 * writing as well as for reading.
 */
#include "profile/HostileInputs.h"
#include "profile/Records.h"
#include "profile/SampleProfiles.h"
#include "profile/Serialization.h"

#include <gtest/gtest.h>
#include <thrift/protocol/TProtocolException.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace profile;
using namespace profile_testing;
using apache::thrift::protocol::TProtocolException;

// The field ids of a record's top level, walking the bytes by hand (bool, i32, i64 and
// string fields only, which is all the records below hold at their top).
std::vector<int> TopLevelFieldIds(const Bytes& bytes) {
    std::vector<int> ids;
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] != kStop) {
        const std::uint8_t type = bytes[at];
        // The id has its high byte first, so 0x00 0x0e gives 14.
        ids.push_back(bytes[at + 1] << 8 | bytes[at + 2]);
        at += 3;
        switch (type) {
        case kBool: at += 1; break;
        case kI32: at += 4; break;
        case kI64: at += 8; break;
        // The walk cannot go on past a value of unknown length, so it records a failure and
        // returns the ids found so far.
        default: ADD_FAILURE() << "unexpected type " << int(type); return ids;
        }
    }
    return ids;
}

// The bytes are type 0x08 (i32), id 4, value 1 and the stop byte. Fields that were never set leave
// no trace.
TEST(Encoding, AFreshProfileWritesOnlyItsCurrentLevel) {
    EXPECT_EQ(Serialize(Profile()), (Bytes{0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00}));
}

TEST(Encoding, AFreshSystemDataWritesItsConstructionDefaultsOnly) {
    const Bytes bytes = Serialize(SystemData());
    EXPECT_EQ(TopLevelFieldIds(bytes), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 14, 15, 16, 17}));
    const SystemData read = DeSerialize<SystemData>(bytes);
    EXPECT_TRUE(read.tutorialIsFinished);
    EXPECT_EQ(read.lastLevelInGroup, 3);
}

// Each of the two i32 fields takes 1 + 2 + 4 = 7 bytes, and the stop byte makes 15. Both are
// written even in a default card where nobody set them, unlike the optional fields of other
// records.
TEST(Encoding, ABallCardIsItsFifteenBytesEvenAtLevelZero) {
    const Bytes expected{0x08, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Serialize(NewBallCard(BallType::Ball01_Starter, 0)), expected);
    EXPECT_EQ(Serialize(BallCard()), (Bytes{0x08, 0x00, 0x01, 0, 0, 0, 0, 0x08, 0x00, 0x02, 0, 0, 0, 0, 0x00}));
}

TEST(Encoding, ABallCardWithoutItsLevelFailsWithInvalidData) {
    const Bytes bytes = CardWithoutLevel();
    // Confirms first that the sample holds only the ball type and the stop byte, so the failure
    // below can only come from the absent level.
    ASSERT_EQ(bytes, (Bytes{0x08, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00}));
    try {
        (void)DeSerialize<BallCard>(bytes);
        FAIL() << "a card without its level was read";
    } catch (const TProtocolException& e) {
        EXPECT_EQ(e.getType(), TProtocolException::INVALID_DATA);
    }
    // The same error must come out when the incomplete card sits inside a whole profile.
    EXPECT_EQ(ReadOutcome(ProfileWithCardWithoutLevel()), Outcome::InvalidData);
}

TEST(Encoding, MissingFieldsReadAsTheirConstructionDefaults) {
    // A lone stop byte is a valid empty record. currentLevel keeps its default of 1 and still
    // counts as set, so it is written again on the next save.
    const Profile profile = DeSerialize<Profile>(Bytes{kStop});
    EXPECT_EQ(profile.currentLevel, 1);
    EXPECT_TRUE(profile.__isset.currentLevel);
    EXPECT_FALSE(profile.__isset.inventory);

    // Only field 2, the music switch, is present. Antialiasing is set to false by construction,
    // whereas the sound effects flag stays unset.
    const SettingsData settings = DeSerialize<SettingsData>(Bytes{kBool, 0x00, 0x02, 0x01, kStop});
    EXPECT_TRUE(settings.isMusicOn);
    EXPECT_FALSE(settings.isAntialiasingOn);
    EXPECT_TRUE(settings.__isset.isAntialiasingOn);
    EXPECT_FALSE(settings.__isset.isSFXOn);
}

// Zero and false are written once a setter has been called, because the flag decides and not the
// value. The antialiasing field appears without a setter call, since a new SettingsData already
// has it marked.
TEST(Encoding, SettersMarkTheirFieldWritten) {
    Profile profile;
    profile.__set_totalScore(0);
    SettingsData settings;
    settings.__set_isSFXOn(false);
    profile.__set_settings(settings);
    EXPECT_EQ(Serialize(profile), (Bytes{kI32, 0, 2, 0, 0, 0, 0,                       // totalScore 0
                                         kI32, 0, 4, 0, 0, 0, 1,                       // currentLevel 1
                                         kStruct, 0, 8,                                // settings
                                         kBool, 0, 3, 0, kBool, 0, 4, 0, kStop,        // SFX, antialiasing
                                         kStop}));
}

// An unknown field of every type inside Profile, between two known ones.
class UnknownField : public testing::TestWithParam<Bytes> {};

TEST_P(UnknownField, IsSkippedOnReadingAndLostOnTheNextWrite) {
    Bytes bytes;
    AppendField(bytes, kI32, 2);
    AppendI32(bytes, 77);
    // The parameter's first byte becomes the type of field 99 and the rest is its value. If
    // skipping consumed a byte too many or too few, the currentLevel field after it would not read
    // as 12.
    AppendField(bytes, static_cast<WireType>(GetParam()[0]), 99);
    bytes.insert(bytes.end(), GetParam().begin() + 1, GetParam().end());
    AppendField(bytes, kI32, 4);
    AppendI32(bytes, 12);
    bytes.push_back(kStop);

    const Profile profile = DeSerialize<Profile>(bytes);
    EXPECT_EQ(profile.totalScore, 77);
    EXPECT_EQ(profile.currentLevel, 12);
    Profile expected;
    expected.__set_totalScore(77);
    expected.__set_currentLevel(12);
    // Equal bytes show that nothing of field 99 was kept for the next write.
    EXPECT_EQ(Serialize(profile), Serialize(expected));
}

// The type byte, then the value.
INSTANTIATE_TEST_SUITE_P(
    OfEveryType, UnknownField,
    testing::Values(Bytes{kBool, 1}, Bytes{3, 0x7f}, Bytes{6, 0, 9}, Bytes{kI32, 1, 2, 3, 4},
                    Bytes{4, 1, 2, 3, 4, 5, 6, 7, 8}, Bytes{kI64, 1, 2, 3, 4, 5, 6, 7, 8},
                    Bytes{kString, 0, 0, 0, 2, 'h', 'i'}, Bytes{kStruct, kI32, 0, 1, 0, 0, 0, 5, kStop},
                    Bytes{kList, kString, 0, 0, 0, 1, 0, 0, 0, 1, 'x'}, Bytes{13, kI32, kI32, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8},
                    Bytes{14, kI64, 0, 0, 0, 0}));

TEST(Encoding, AKnownFieldWithAnotherWireTypeIsSkipped) {
    Bytes bytes;
    AppendField(bytes, kString, 4);   // currentLevel is an i32
    // The string's length, followed by its single character. The reader must skip by the type in
    // the data, and currentLevel then keeps its default of 1.
    AppendI32(bytes, 1);
    bytes.push_back('9');
    bytes.push_back(kStop);
    const Profile profile = DeSerialize<Profile>(bytes);
    EXPECT_EQ(profile.currentLevel, 1);
}

// Each number is tried as a card's ball type, as an element of the ball list and as an element of
// the special item list. Values such as 10, which has no name, must survive so that saving does
// not alter data this code does not know.
TEST(Encoding, NumbersOutsideAnEnumerationReadAndWriteBackUnchanged) {
    for (const std::int32_t number : {10, 0, -1, 18, 99, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()}) {
        Inventory inventory;
        inventory.__set_cards({NewBallCard(FromWire<BallType>(number), 2)});
        EditObtainedCards(inventory).push_back(FromWire<BallType>(number));
        EditSpecialItems(inventory).push_back(FromWire<SpecialItem>(number));
        const Bytes bytes = Serialize(inventory);
        const Inventory read = DeSerialize<Inventory>(bytes);
        EXPECT_EQ(ToWire(GetBallType(read.cards.at(0))), number);
        EXPECT_EQ(ToWire(*GetObtainedCards(read).begin()), number);
        EXPECT_EQ(Serialize(read), bytes) << number;
    }
    EXPECT_EQ(EnumName(FromWire<BallType>(10)), std::nullopt);
    EXPECT_EQ(EnumName(BallType::Ball11_Bowling), "Ball11_Bowling");
}

// A list value is its element type and a four-byte count, here zero. Present but empty must stay
// distinct from absent, so the list is marked as set and the same nine bytes come out again.
TEST(Encoding, AnEmptyListReadsAsAnEmptyListThatIsWrittenBack) {
    Bytes bytes;
    AppendField(bytes, kList, 3);   // QuestStatus.easyQuestOrder
    bytes.push_back(kString);
    AppendI32(bytes, 0);
    bytes.push_back(kStop);
    const QuestStatus status = DeSerialize<QuestStatus>(bytes);
    EXPECT_TRUE(status.__isset.easyQuestOrder);
    EXPECT_TRUE(status.easyQuestOrder.empty());
    EXPECT_EQ(Serialize(status), bytes);
}

TEST(Encoding, ALargePlayedProfileRoundTripsByteForByte) {
    const Profile played = MakePlayedProfile(100);
    const Bytes bytes = Serialize(played);
    const Profile read = DeSerialize<Profile>(bytes);
    EXPECT_EQ(Serialize(read), bytes);
    EXPECT_EQ(read.inventory.cards.size(), 100u);
    EXPECT_EQ(read.inventory.activeDeck.cards.size(), 3u);
    EXPECT_EQ(read.system.adsState.upgradeCards.size(), 100u);
    EXPECT_EQ(read.questStatus.activeQuests.hardQuest.rewards.size(), 2u);
    EXPECT_EQ(GetBallType(read.questStatus.activeQuests.hardQuest), BallType::Ball09_ShoeExplorer);
    EXPECT_EQ(read.system.dailyReward.claimStamp, played.system.dailyReward.claimStamp);
}

TEST(Encoding, TheGameNeverWritesTheProfilesIdOrTotalScore) {
    const Bytes bytes = Serialize(MakePlayedProfile(16));
    // The root's first field header follows no other byte; fields 1 and 2 would come first.
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], kBool);
    // Fields are written in order of their ids, so a first id of 3 proves that neither 1 nor 2 was
    // written.
    EXPECT_EQ((bytes[1] << 8 | bytes[2]), 3);
}

TEST(Encoding, ReadingStopsAtTheRootsStopByte) {
    Bytes bytes = Serialize(Profile());
    const std::size_t length = bytes.size();
    bytes.insert(bytes.end(), {0xde, 0xad});
    std::size_t bytesRead = 0;
    (void)DeSerialize<Profile>(bytes, &bytesRead);
    // The two bytes after the record are left unread and cause no error, so the count equals the
    // record's own length.
    EXPECT_EQ(bytesRead, length);
}

TEST(Encoding, TypedListAccessorsMarkTheirListSet) {
    Inventory inventory;
    EXPECT_EQ(Serialize(inventory), Bytes{kStop});
    // Calling the accessor is enough to mark the list as set: the empty list is written before
    // anything has been added. The returned object works on the inventory's own list, so later
    // changes through it show up in GetObtainedCards.
    auto cards = EditObtainedCards(inventory);
    EXPECT_EQ(Serialize(inventory), (Bytes{kList, 0, 3, kI32, 0, 0, 0, 0, kStop}));
    cards.push_back(BallType::Ball02_USArmy);
    cards.push_back(BallType::Ball05_Blue);
    EXPECT_TRUE(cards.contains(BallType::Ball05_Blue));
    EXPECT_FALSE(cards.contains(BallType::Ball03_Brown));
    cards.erase(0);
    std::vector<BallType> seen(GetObtainedCards(inventory).begin(), GetObtainedCards(inventory).end());
    EXPECT_EQ(seen, std::vector<BallType>{BallType::Ball05_Blue});
}

TEST(Encoding, WritingRefusesWhatReadingWouldRefuse) {
    QuestStatus status;
    status.__set_easyQuestOrder(std::vector<std::string>(kMaxListElements, "q"));
    EXPECT_NO_THROW((void)DeSerialize<QuestStatus>(Serialize(status)));
    // The setter has already marked the field, so adding to the member directly is enough to go
    // one element over the limit.
    status.easyQuestOrder.push_back("one too many");
    EXPECT_THROW((void)Serialize(status), TProtocolException);

    DailyReward reward;
    reward.__set_claimStamp(std::string(kMaxStringBytes, '7'));
    EXPECT_NO_THROW((void)DeSerialize<DailyReward>(Serialize(reward)));
    reward.claimStamp += '7';
    EXPECT_THROW((void)Serialize(reward), TProtocolException);
}

TEST(Encoding, WritingRefusesARecordOverTheSaveSize) {
    QuestStatus status;
    const std::string longId(kMaxStringBytes, 'q');
    for (auto* order : {&status.easyQuestOrder, &status.mediumQuestOrder})
        order->assign(kMaxSaveBytes / kMaxStringBytes / 2 + 1, longId);
    // The lists were filled without their setters, so they must be marked by hand or they would
    // not be written.
    status.__isset.easyQuestOrder = status.__isset.mediumQuestOrder = true;
    try {
        (void)Serialize(status);
        FAIL() << "an oversized record was written";
    } catch (const TProtocolException& e) {
        EXPECT_EQ(e.getType(), TProtocolException::SIZE_LIMIT);
    }
}

} // namespace
