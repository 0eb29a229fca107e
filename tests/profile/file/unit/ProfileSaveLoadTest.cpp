/*
 * Checks how a profile is created, saved, loaded, completed and deleted through the main file and
 * its backup and temporary companions. Tests put chosen bytes in a private directory, call
 * ProfileSaveLoad, then compare file names, file bytes, the loaded profile and the log. Loading is
 * not read-only: it can promote a backup, fill in missing parts, or move an unreadable file aside.
 * A ProfileSaveLoad object also carries state between calls, since a load that could not move a
 * bad file away blocks later saves until another load succeeds in doing so.
 */
#include "profile/file/FaultyFileSystem.h"
#include "profile/file/SaveDirectory.h"
#include "profile/TextForm.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace profile_testing;
using profile::BallType;
using profile::Profile;
using profile::ProfileSaveLoad;
using testing_support::LogCapture;

// GoogleTest builds a new fixture object for each test, so each one starts with its own
// SaveDirectory and no files from another test.
class ProfileSaveLoadTest : public testing::Test, protected SaveDirectory {};

TEST_F(ProfileSaveLoadTest, WithNoFilesLoadGivesNoneAndTheFirstSaveWritesOnlyTheMainFile) {
    LogCapture log;
    auto saveLoad = SaveLoad();
    EXPECT_FALSE(saveLoad.LoadProfile().has_value());
    // A missing save is the normal first start, not an error, so nothing may be logged.
    EXPECT_EQ(log.Size(), 0u) << log.Text();

    const Profile created = saveLoad.CreateProfile();
    ASSERT_TRUE(saveLoad.SaveProfile(created));
    EXPECT_EQ(Names(), std::vector<std::string>{kMain});
    EXPECT_EQ(Read(kMain), profile::Serialize(created));
}

// The second save has an existing main file to replace, so this also covers the clean-up of
// whatever files the replacement uses on the way.
TEST_F(ProfileSaveLoadTest, ASaveOverAnotherLeavesOnlyTheMainFileWithTheNewBytes) {
    auto saveLoad = SaveLoad();
    ASSERT_TRUE(saveLoad.SaveProfile(ProfileAtLevel(4)));
    ASSERT_TRUE(saveLoad.SaveProfile(ProfileAtLevel(5)));
    EXPECT_EQ(Names(), std::vector<std::string>{kMain});
    EXPECT_EQ(Read(kMain), BytesAtLevel(5));
}

// The backup wins although the main file is readable and has the higher level, 9 against 5. Its
// mere presence decides, and the load itself rewrites the directory: afterwards the main name
// holds the backup's bytes and the backup is gone.
TEST_F(ProfileSaveLoadTest, ABackupBesideTheMainFileTakesItsPlaceWithOneErrorLine) {
    Write(kMain, BytesAtLevel(9));
    Write(kBackup, BytesAtLevel(5));
    LogCapture log;
    EXPECT_EQ(SaveLoad().LoadProfile()->currentLevel, 5);
    EXPECT_EQ(log.Count("Found backup file! Replace save to backup"), 1u) << log.Text();
    EXPECT_EQ(Names(), std::vector<std::string>{kMain});
    EXPECT_EQ(Read(kMain), BytesAtLevel(5));
}

TEST_F(ProfileSaveLoadTest, ABackupWithoutAMainFileIsRecovered) {
    Write(kBackup, BytesAtLevel(5));
    EXPECT_EQ(LoadedLevel(), 5);
    EXPECT_EQ(Names(), std::vector<std::string>{kMain});
}

TEST_F(ProfileSaveLoadTest, ALeftoverTemporaryFileIsIgnoredAndReplacedByTheNextSave) {
    Write(kMain, BytesAtLevel(3));
    // These bytes differ from the main file's, so a load that took the temporary file into account
    // would not give level 3. The next save takes over the name and leaves nothing under it.
    Write(kTemp, Bytes{1, 2, 3});
    auto saveLoad = SaveLoad();
    EXPECT_EQ(saveLoad.LoadProfile()->currentLevel, 3);
    ASSERT_TRUE(saveLoad.SaveProfile(ProfileAtLevel(4)));
    EXPECT_EQ(Names(), std::vector<std::string>{kMain});
}

TEST_F(ProfileSaveLoadTest, ANewProfileHasTheDefaultsOfANewPlayer) {
    const Profile created = SaveLoad().CreateProfile();
    EXPECT_EQ(created.currentLevel, 1);
    EXPECT_TRUE(created.isAutoMirroring);
    EXPECT_FALSE(created.system.tutorialIsFinished);
    EXPECT_EQ(created.system.lastLevelInGroup, 3);
    // The fixture's clock stands still, so the creation time can be compared exactly.
    EXPECT_EQ(created.system.nextRateUSShowTime, clock.localTicks);
    // Comparing the text form checks a whole nested struct at once, so a changed default anywhere
    // inside it shows up here.
    EXPECT_EQ(profile::ToText(created.system.market),
              "Market(DailySingleBalls: [], DailySingleBallsTimer: UpdateTimerParams(), "
              "FreeBallsPackTimer: UpdateTimerParams(), Received: [])");
    EXPECT_EQ(profile::ToText(created.system.adsState),
              "RewardedVideoState(UpgradeCards: [], RenewQuest: RenewQuest(), RenewDailySingleBalls: RenewDailySingleBalls())");
    EXPECT_EQ(profile::ToText(created.system.dailyReward), "DailyReward()");
    EXPECT_EQ(profile::ToText(created.system.notificationsData), "NotificationsData(PlannedNotificationsTime: [])");
    EXPECT_EQ(profile::ToText(created.inventory),
              "Inventory(ActiveDeck: Deck(Cards: [BallCard(, BallType: Ball01_Starter, Level: 0)]), "
              "Cards: [BallCard(, BallType: Ball01_Starter, Level: 0)], ObtainedCards: [], SpecialItems: [], "
              "ObtainedCardsStackable: [])");
    EXPECT_EQ(profile::ToText(created.questStatus),
              "QuestStatus(ActiveQuests: ActiveQuests(EasyQuest: QuestNote(), MediumQuest: QuestNote(), "
              "HardQuest: QuestNote()), EasyQuestOrder: [], MediumQuestOrder: [], HardQuestOrder: [])");
    EXPECT_EQ(profile::ToText(created.settings),
              "SettingsData(IsVibrationOn: true, IsMusicOn: true, IsSFXOn: true, IsAntialiasingOn: false)");
}

TEST_F(ProfileSaveLoadTest, TheStarterBallComesFromTheOwner) {
    // The starter is passed to the constructor, and a different ball from the fixture's usual one
    // shows that it is not fixed in the code. It has to appear both in the card list and in the
    // active deck.
    const ProfileSaveLoad saveLoad(dir.Path(), disk, BallType::Ball05_Blue);
    const Profile created = saveLoad.CreateProfile();
    ASSERT_EQ(created.inventory.cards.size(), 1u);
    EXPECT_EQ(profile::GetBallType(created.inventory.cards[0]), BallType::Ball05_Blue);
    EXPECT_EQ(profile::GetBallType(created.inventory.activeDeck.cards.at(0)), BallType::Ball05_Blue);
}

// The starter card is stored twice by value, not shared. After a load, raising the inventory card
// to level 2 leaves the deck card at 0, so a change to one is not seen through the other.
TEST_F(ProfileSaveLoadTest, TheStarterCardIsInBothListsAsSeparateEqualCardsAfterASaveAndLoad) {
    auto saveLoad = SaveLoad();
    ASSERT_TRUE(saveLoad.SaveProfile(saveLoad.CreateProfile()));
    Profile loaded = *saveLoad.LoadProfile();
    ASSERT_EQ(loaded.inventory.cards.size(), 1u);
    ASSERT_EQ(loaded.inventory.activeDeck.cards.size(), 1u);
    profile::BallCard& card = loaded.inventory.cards[0];
    const profile::BallCard& deckCard = loaded.inventory.activeDeck.cards[0];
    EXPECT_EQ(profile::ToText(card), "BallCard(, BallType: Ball01_Starter, Level: 0)");
    EXPECT_EQ(profile::ToText(deckCard), profile::ToText(card));
    card.__set_level(2);
    EXPECT_EQ(deckCard.level, 0) << "the two entries are separate objects";
}

TEST_F(ProfileSaveLoadTest, AFileWithoutTutorialIsFinishedLoadsWithTheTutorialFinished) {
    Profile older = ProfileAtLevel(6);
    // With the flag cleared the field is left out of the written bytes, which differs from writing
    // it as false. A missing field loads as true, while a newly created profile has false.
    older.system.__isset.tutorialIsFinished = false;   // a version before the flag existed
    Write(kMain, profile::Serialize(older));
    auto saveLoad = SaveLoad();
    EXPECT_TRUE(saveLoad.LoadProfile()->system.tutorialIsFinished);
    EXPECT_FALSE(saveLoad.CreateProfile().system.tutorialIsFinished);
}

// The stored value is ignored: false in the file still becomes true in the loaded profile.
TEST_F(ProfileSaveLoadTest, AutoMirroringIsTrueOnEveryLoad) {
    Profile saved = ProfileAtLevel(2);
    saved.__set_isAutoMirroring(false);
    Write(kMain, profile::Serialize(saved));
    EXPECT_TRUE(SaveLoad().LoadProfile()->isAutoMirroring);
}

// An empty deck that is present in the file counts as valid data. Completion must not refill it
// from the cards the player owns.
TEST_F(ProfileSaveLoadTest, CardsWithAnEmptyDeckStaySo) {
    Profile saved = ProfileAtLevel(2);
    saved.inventory.cards = {profile::NewBallCard(BallType::Ball03_Brown, 4)};
    saved.inventory.activeDeck.cards.clear();
    Write(kMain, profile::Serialize(saved));
    const Profile loaded = *SaveLoad().LoadProfile();
    EXPECT_EQ(loaded.inventory.cards.size(), 1u);
    EXPECT_TRUE(loaded.inventory.activeDeck.cards.empty());
}

TEST_F(ProfileSaveLoadTest, CompletionFillsEveryMissingPartAndKeepsThePresentOnes) {
    Profile bare;   // only currentLevel is written
    bare.__set_currentLevel(7);
    profile::SettingsData quiet;
    quiet.__set_isMusicOn(false);
    bare.__set_settings(quiet);
    Write(kMain, profile::Serialize(bare));
    const Profile loaded = *SaveLoad().LoadProfile();

    // The expected value is a new profile with three changes: the level and settings from the
    // file, and the tutorial flag, which is true when the file lacks it. The rating time matches
    // too, because both profiles take it from the same stopped clock.
    Profile expected = SaveLoad().CreateProfile();
    expected.__set_currentLevel(7);
    expected.system.__set_tutorialIsFinished(true);   // read from a file without it
    expected.__set_settings(quiet);
    EXPECT_EQ(profile::ToText(loaded), profile::ToText(expected));
}

TEST_F(ProfileSaveLoadTest, TheRatingTimeIsSetOnlyWhenNoPromptWasEverShown) {
    struct Case {
        std::int64_t nextRateUSShowTime;
        std::int32_t rateUSShowedCount;
        std::int64_t expected;
    };
    const std::int64_t now = clock.localTicks;
    // Both values must be 0 for the load to set the time to now. A count of 2 keeps the stored 0,
    // and a stored 12345 is kept even with a count of 0.
    for (const Case& c : {Case{0, 0, now}, Case{0, 2, 0}, Case{12345, 0, 12345}}) {
        Profile saved = ProfileAtLevel(2);
        saved.system.__set_nextRateUSShowTime(c.nextRateUSShowTime);
        saved.system.__set_rateUSShowedCount(c.rateUSShowedCount);
        Write(kMain, profile::Serialize(saved));
        EXPECT_EQ(SaveLoad().LoadProfile()->system.nextRateUSShowTime, c.expected)
            << c.nextRateUSShowTime << ", shown " << c.rateUSShowedCount;
    }
}

TEST_F(ProfileSaveLoadTest, AnUnreadableFileIsKeptAsideAndTheGameGoesOnWithANewProfile) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::optional<std::errc> readError;
    };
    Bytes truncated = BytesAtLevel(8);
    // Half of a valid save begins correctly and then stops, so the failure comes in the middle of
    // decoding.
    truncated.resize(truncated.size() / 2);
    const Case cases[] = {
        {"bad bytes", Bytes{0xde, 0xad, 0xbe, 0xef}, std::nullopt},
        {"a save cut short", truncated, std::nullopt},
        {"a card without its level", Bytes{12, 0, 5, 15, 0, 2, 12, 0, 0, 0, 1, 8, 0, 1, 0, 0, 0, 1, 0, 0, 0}, std::nullopt},
        {"an oversized file", Bytes(profile::kMaxSaveBytes + 10, 0), std::nullopt},
        {"a read error", BytesAtLevel(8), std::errc::io_error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate directory for each case keeps the names predictable: the clock does not move,
        // so a second file set aside in the same directory would get a suffix.
        SaveDirectory fresh;
        fresh.Write(kMain, c.bytes);
        FaultyFileSystem fileSystem(fresh.dir.Path());
        // The bytes of this case are a valid save, so only the injected fault makes the load fail.
        // The file is still moved aside, and its content must survive for the comparison below.
        if (c.readError) fileSystem.FailFirst(FileCall::ReadAll, *c.readError);
        auto saveLoad = fresh.SaveLoad(fileSystem);
        LogCapture log;
        EXPECT_FALSE(saveLoad.LoadProfile().has_value());
        EXPECT_EQ(log.Count("Error during load profile!"), 1u) << log.Text();
        // The suffix is the clock's local time, here 2027-03-05 10:15:00, written as date and
        // time.
        const std::string aside = "SaveDataV3.bin.unreadable-20270305-101500";
        EXPECT_EQ(log.Count("kept the unreadable save aside as " + (fresh.dir / aside).string()), 1u) << log.Text();
        EXPECT_EQ(fresh.Read(aside), c.bytes);

        // Once the bad file is out of the way, saving is allowed again and must leave the file set
        // aside untouched.
        ASSERT_TRUE(saveLoad.SaveProfile(saveLoad.CreateProfile()));
        EXPECT_EQ(fresh.Names(), (std::vector<std::string>{kMain, aside}));
        EXPECT_EQ(fresh.LoadedLevel(), 1);
    }
}

// Five bad files are set aside at seconds 00 to 04, each marked by its own byte from 0xf0 to 0xf4.
// The ones from 00 and 01 are dropped and 02 to 04 stay, so the newest must contain 0xf4.
TEST_F(ProfileSaveLoadTest, OnlyTheNewestThreeUnreadableFilesAreKept) {
    auto saveLoad = SaveLoad();
    for (int second = 0; second < 5; ++second) {
        Write(kMain, Bytes{static_cast<std::uint8_t>(0xf0 + second)});
        clock.localTicks = platform::CivilToTicks(2027, 3, 5, 10, 15, second);
        EXPECT_FALSE(saveLoad.LoadProfile().has_value());
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"SaveDataV3.bin.unreadable-20270305-101502",
                                                 "SaveDataV3.bin.unreadable-20270305-101503",
                                                 "SaveDataV3.bin.unreadable-20270305-101504"}));
    EXPECT_EQ(Read("SaveDataV3.bin.unreadable-20270305-101504"), Bytes{0xf4});
}

// The clock is not moved between the loads, so both files would get the same name. The second gets
// "-2" added instead of replacing the first.
TEST_F(ProfileSaveLoadTest, TwoUnreadableFilesInOneSecondKeepSeparateNames) {
    auto saveLoad = SaveLoad();
    for (std::uint8_t mark : {0xf0, 0xf1}) {
        Write(kMain, Bytes{mark});
        EXPECT_FALSE(saveLoad.LoadProfile().has_value());
    }
    EXPECT_EQ(Read("SaveDataV3.bin.unreadable-20270305-101500"), Bytes{0xf0});
    EXPECT_EQ(Read("SaveDataV3.bin.unreadable-20270305-101500-2"), Bytes{0xf1});
}

TEST_F(ProfileSaveLoadTest, AnUnreadableFileThatCannotBeKeptAsideIsNeverSavedOver) {
    Write(kMain, Bytes{0xba, 0xd0});
    FaultyFileSystem fileSystem(dir.Path());
    // Only the first rename fails. That is the one that would move the bad file aside, so the file
    // stays under the main name.
    fileSystem.FailFirst(FileCall::Rename, std::errc::io_error);
    auto saveLoad = SaveLoad(fileSystem);
    LogCapture log;
    EXPECT_FALSE(saveLoad.LoadProfile().has_value());
    // The refusal comes from what this object remembers of its failed load, so the same object has
    // to be used for both calls. Without it, the save would replace the only copy of the player's
    // data.
    EXPECT_FALSE(saveLoad.SaveProfile(saveLoad.CreateProfile()));
    EXPECT_EQ(log.Count("Error during save profile!"), 1u) << log.Text();
    EXPECT_EQ(Names(), std::vector<std::string>{kMain});
    EXPECT_EQ(Read(kMain), (Bytes{0xba, 0xd0}));

    // The next start tries again, and this time the file goes aside.
    EXPECT_FALSE(saveLoad.LoadProfile().has_value());
    EXPECT_TRUE(saveLoad.SaveProfile(saveLoad.CreateProfile()));
    EXPECT_EQ(Read("SaveDataV3.bin.unreadable-20270305-101500"), (Bytes{0xba, 0xd0}));
}

TEST_F(ProfileSaveLoadTest, AProfileThatCannotBeEncodedFailsToSaveAndKeepsTheLastGoodFile) {
    auto saveLoad = SaveLoad();
    ASSERT_TRUE(saveLoad.SaveProfile(ProfileAtLevel(4)));
    Profile tooLong = ProfileAtLevel(5);
    // One byte over the string limit makes encoding fail. The save has to report that without
    // touching the main file, which keeps level 4, and without leaving a temporary file.
    tooLong.questStatus.easyQuestOrder.push_back(std::string(profile::kMaxStringBytes + 1, 'q'));
    LogCapture log;
    EXPECT_FALSE(saveLoad.SaveProfile(tooLong));
    EXPECT_EQ(log.Count("Error during save profile!"), 1u) << log.Text();
    EXPECT_EQ(Names(), std::vector<std::string>{kMain});
    EXPECT_EQ(Read(kMain), BytesAtLevel(4));
}

TEST_F(ProfileSaveLoadTest, DeleteRemovesTheMainFileAndABackupButNotTheTemporaryFile) {
    Write(kMain, BytesAtLevel(3));
    Write(kBackup, BytesAtLevel(2));
    Write(kTemp, BytesAtLevel(4));
    SaveLoad().DeleteProfile();
    // The temporary file stays although it holds a valid save at level 4. The load after it still
    // finds no profile, so deletion does not have to remove that file to take effect.
    EXPECT_EQ(Names(), std::vector<std::string>{kTemp});
    EXPECT_FALSE(LoadedLevel().has_value());
}

} // namespace
