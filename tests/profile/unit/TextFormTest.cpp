/*
 * Pins the readable text of records in its two forms, ToText on one line and ToIndentedText with
 * one field per line. Both are compared with literal text, so a change in names, order or
 * punctuation shows up here. The records are built through setters and list accessors, because
 * only fields marked as set are shown.
 */
#include "profile/Records.h"
#include "profile/SampleProfiles.h"
#include "profile/TextForm.h"

#include <gtest/gtest.h>

namespace {

using namespace profile;

TEST(TextForm, ShowsOnlyTheFieldsThatWouldBeWritten) {
    EXPECT_EQ(ToText(Profile()), "Profile(CurrentLevel: 1)");
    // Antialiasing shows up because a new SettingsData already marks it as set, while an empty
    // Deck has nothing to show.
    EXPECT_EQ(ToText(SettingsData()), "SettingsData(IsAntialiasingOn: false)");
    EXPECT_EQ(ToText(Deck()), "Deck()");
}

// The comma before the first field is part of the expected one-line form of a BallCard; other
// records do not have it.
TEST(TextForm, ABallCardSeparatesEveryFieldIncludingItsFirst) {
    EXPECT_EQ(ToText(NewBallCard(BallType::Ball01_Starter, 0)), "BallCard(, BallType: Ball01_Starter, Level: 0)");
}

TEST(TextForm, NumbersOutsideAnEnumerationShowAsNumbers) {
    EXPECT_EQ(ToText(NewBallCard(FromWire<BallType>(10), 3)), "BallCard(, BallType: 10, Level: 3)");
    Reward reward;
    SetRewardRarity(reward, FromWire<Rarity>(-4));
    EXPECT_EQ(ToText(reward), "Reward(RewardRarity: -4)");
}

TEST(TextForm, NestsRecordsAndListsInOneLine) {
    Profile profile;
    profile.__set_isAutoMirroring(true);
    Inventory inventory;
    inventory.__set_cards({NewBallCard(BallType::Ball02_USArmy, 4)});
    EditObtainedCards(inventory).push_back(BallType::Ball05_Blue);
    EditObtainedCards(inventory).push_back(FromWire<BallType>(42));
    // The call adds nothing but marks the list as set, which is why SpecialItems appears as an
    // empty pair of brackets.
    EditSpecialItems(inventory);
    profile.__set_inventory(inventory);
    RenewQuest renew;
    renew.__set_day("12/21/2024");
    renew.__set_count(1);
    EXPECT_EQ(ToText(profile),
              "Profile(IsAutoMirroring: true, CurrentLevel: 1, Inventory: Inventory(Cards: [BallCard(, BallType: "
              "Ball02_USArmy, Level: 4)], ObtainedCards: [Ball05_Blue, 42], SpecialItems: []))");
    EXPECT_EQ(ToText(renew), "RenewQuest(Day: 12/21/2024, Count: 1)");
}

// Lists of records are spread over several lines, while lists of names or strings, and empty
// lists, stay on one. Fields follow the record's order and not the order of the setter calls:
// Cards is set last but printed before ObtainedCards.
TEST(TextForm, IndentedTextPutsOneFieldOnEachLine) {
    Profile profile;
    Inventory inventory;
    Deck deck;
    deck.__set_cards({NewBallCard(BallType::Ball01_Starter, 0)});
    inventory.__set_activeDeck(deck);
    EditObtainedCards(inventory).push_back(BallType::Ball17_Hotdog);
    inventory.__set_cards({});
    profile.__set_inventory(inventory);
    QuestStatus quests;
    // In this form strings are quoted, a quote inside gets a backslash and a line break becomes
    // \x0a, so a string cannot break the one-line rule.
    quests.__set_easyQuestOrder({"goals \"10\"", "line\nbreak"});
    profile.__set_questStatus(quests);
    EXPECT_EQ(ToIndentedText(profile), R"(Profile(
  CurrentLevel: 1
  Inventory: Inventory(
    ActiveDeck: Deck(
      Cards: [
        BallCard(
          BallType: Ball01_Starter
          Level: 0
        )
      ]
    )
    Cards: []
    ObtainedCards: [Ball17_Hotdog]
  )
  QuestStatus: QuestStatus(
    EasyQuestOrder: ["goals \"10\"", "line\x0abreak"]
  )
))");
}

TEST(TextForm, NamesTheValuesOfEveryEnumerationField) {
    const std::string text = ToText(MakePlayedProfile(20));
    // Several tokens include a neighbouring field or the record's name, which ties the value to
    // its place; a ball's name alone could match elsewhere in the text.
    for (const char* token : {"BallType: Ball01_Starter",               // BallCard
                              "ObtainedCards: [Ball05_Blue, Ball11_Bowling, Ball17_Hotdog]",
                              "SpecialItems: [NoAds]", "ObtainedCardsStackable: [Ball08_Rainbow]",
                              "DailySingleBalls: [Ball03_Brown, Ball12_Brick, Ball14_RingClock]",
                              "MarketProductType: DailySingleBall, Ball: Ball12_Brick",
                              "UpgradeCardVideo(LastUpdageTime: 638699868000000000, BallType: Ball01_Starter)",
                              "NotificationType: Gift", "RewardRarity: Epic", "BallType: Ball09_ShoeExplorer)"})
        EXPECT_NE(text.find(token), std::string::npos) << token << "\n" << text;
}

} // namespace
