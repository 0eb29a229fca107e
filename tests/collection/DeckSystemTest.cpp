/*
 * Checks the card rules that DeckSystem applies to a player's inventory: levels from collected
 * copies, draining of newly obtained cards, and the three slots of the active deck. DeckSystem
 * works directly on the Inventory it is given, so the tests set up or inspect that structure
 * beside the calls. Cards have to be in the collection before they can be equipped, which is why
 * most deck tests begin with AddCardToCollection. Levels count from zero, so a card's level is its
 * number of copies minus one until the cap is reached.
 */
#include "collection/DeckSystem.h"
#include "profile/Serialization.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using profile::BallCard;
using profile::BallType;

// On the wire kFirst is 1 and kSecond is 5. The expected decks below use those numbers directly,
// so changing these constants means changing the lists too.
constexpr BallType kFirst = BallType::Ball01_Starter;
constexpr BallType kSecond = BallType::Ball05_Blue;
constexpr BallType C = BallType::Ball08_Rainbow;
constexpr BallType D = BallType::Ball12_Brick;

// Gives the deck as wire numbers in slot order, with kEmptySlotBall for an empty slot, so that a
// whole deck can be compared in one line.
std::vector<std::int32_t> DeckTypes(const DeckSystem& deck) {
    std::vector<std::int32_t> types;
    for (const BallCard& card : deck.GetActiveCards()) types.push_back(card.ballType);
    return types;
}

// GoogleTest builds a new fixture for each test, so no cards carry over. The inventory is declared
// first because deck is initialised with it.
class DeckSystemTest : public testing::Test {
protected:
    profile::Inventory inventory;
    DeckSystem deck{inventory};
};

// The first copy brings the card in at level 0 and each further copy adds one, so three copies
// give level 2. They all share a single card in the collection.
TEST_F(DeckSystemTest, CopiesRaiseTheLevelOneByOne) {
    deck.AddCardToCollection(kFirst, 1);
    EXPECT_EQ(deck.CardLevel(kFirst), 0);
    deck.AddCardToCollection(kFirst, 1);
    deck.AddCardToCollection(kFirst, 1);
    EXPECT_EQ(deck.CardLevel(kFirst), 2);
    EXPECT_EQ(inventory.cards.size(), 1u);
    EXPECT_TRUE(inventory.__isset.cards) << "a changed collection must be written";
}

TEST_F(DeckSystemTest, SeveralCopiesAtOnceAddTheirCount) {
    deck.AddCardToCollection(kSecond, 2);   // new: level 1
    // Two copies gave level 1, and three more raise it to 4. The same total of five in one go, as
    // for C below, must end at the same level.
    deck.AddCardToCollection(kSecond, 3);
    EXPECT_EQ(deck.CardLevel(kSecond), 4);
    deck.AddCardToCollection(C, 5);
    EXPECT_EQ(deck.CardLevel(C), 4);
}

// The card starts at the largest 32-bit value, so simply adding 5 would overflow a signed integer.
// The level has to come out at the cap instead.
TEST_F(DeckSystemTest, LevelsStopAtTheCapInsteadOfOverflowing) {
    inventory.cards.push_back(profile::NewBallCard(kFirst, std::numeric_limits<std::int32_t>::max()));
    deck.AddCardToCollection(kFirst, 5);
    EXPECT_EQ(deck.CardLevel(kFirst), DeckSystem::kMaxCardLevel);
}

TEST_F(DeckSystemTest, UnknownTypesGiveNoCardOrADraft) {
    EXPECT_EQ(deck.GetCardByType(D), nullptr);
    EXPECT_EQ(deck.CardLevel(D), 0);
    // The NotNull variant returns a card by value, so a caller can show a type the player does not
    // own without changing the collection.
    const BallCard draft = deck.GetCardByTypeNotNull(D);
    EXPECT_EQ(profile::GetBallType(draft), D);
    EXPECT_EQ(draft.level, 0);
    EXPECT_TRUE(inventory.cards.empty()) << "a draft is added nowhere";
}

// The stackable list ends with kFirst, so the first step takes both of its copies and leaves
// kSecond alone in the list. The single card C comes last, after the stackable list has run empty.
TEST_F(DeckSystemTest, StackableCardsDrainAllCopiesOfTheLastTypeFirst) {
    // The returned object edits the inventory's own list: cards pushed through it are what
    // TakeNextObtainedCard finds, even though it is held by value here.
    auto stackable = profile::EditObtainedCardsStackable(inventory);
    stackable.push_back(kFirst);
    stackable.push_back(kSecond);
    stackable.push_back(kFirst);
    profile::EditObtainedCards(inventory).push_back(C);

    const auto first = deck.TakeNextObtainedCard();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ballType, kFirst);
    EXPECT_EQ(first->cardsAmount, 2);
    // Two copies of a new type give level 1, and 1 - 2 = -1.
    EXPECT_EQ(first->level, -1) << "CardLevel after the step minus the copies: -1 for a type not owned before";
    EXPECT_EQ(deck.CardLevel(kFirst), 1);
    EXPECT_EQ(inventory.obtainedCardsStackable, (std::vector<std::int32_t>{profile::ToWire(kSecond)}));

    const auto second = deck.TakeNextObtainedCard();
    EXPECT_EQ(second->ballType, kSecond);
    EXPECT_EQ(second->cardsAmount, 1);
    const auto third = deck.TakeNextObtainedCard();
    EXPECT_EQ(third->ballType, C);
    EXPECT_FALSE(deck.HaveObtainedCards());
    EXPECT_FALSE(deck.TakeNextObtainedCard());
}

// Singles are taken from the end of the list, one per call. kSecond had three copies, so it
// reports level 2 and then stands at 3. kFirst was not owned, so it reports -1 and then stands at
// 0.
TEST_F(DeckSystemTest, SingleCardsDrainNewestFirstAndReportTheLevelBefore) {
    deck.AddCardToCollection(kSecond, 3);   // level 2
    auto single = profile::EditObtainedCards(inventory);
    single.push_back(kFirst);
    single.push_back(kSecond);
    const auto first = deck.TakeNextObtainedCard();
    EXPECT_EQ(first->ballType, kSecond);
    EXPECT_EQ(first->level, 2);
    EXPECT_EQ(deck.CardLevel(kSecond), 3);
    const auto second = deck.TakeNextObtainedCard();
    EXPECT_EQ(second->ballType, kFirst);
    EXPECT_EQ(second->level, -1);
    EXPECT_EQ(deck.CardLevel(kFirst), 0);
}

TEST_F(DeckSystemTest, EquippingBeyondTheEndLeavesEmptySlotsThatCountAsNoCard) {
    deck.AddCardToCollection(kFirst, 1);
    deck.AddCardToCollection(kSecond, 1);
    deck.EquipCard(kFirst, 0);
    // Slot 1 has not been filled yet, so the deck grows with an empty entry there and reads 1, 0,
    // 5.
    deck.EquipCard(kSecond, 2);
    EXPECT_EQ(DeckTypes(deck), (std::vector<std::int32_t>{1, DeckSystem::kEmptySlotBall, 5}));
    EXPECT_EQ(deck.GetActiveCard(1), nullptr);
    EXPECT_EQ(deck.GetActiveCard(2), deck.GetCardByType(kSecond)) << "the collection's card, not the deck's copy";
    EXPECT_EQ(deck.GetActiveCard(3), nullptr);
    EXPECT_EQ(deck.GetActiveCard(-1), nullptr);
    EXPECT_FALSE(deck.HaveEmptySlots()) << "three entries, even with one empty";
    EXPECT_FALSE(deck.IsEquipped(DeckSystem::EmptyCard()));
    EXPECT_TRUE(deck.IsEquipped(kSecond));
}

TEST_F(DeckSystemTest, ADeckWithAnEmptySlotSavesAndReadsBackTheSame) {
    deck.AddCardToCollection(kFirst, 1);
    deck.AddCardToCollection(C, 4);
    // Equipping slot 2 of an empty deck puts two empty entries before the card, and the saved form
    // must keep them or the card would come back in slot 0.
    deck.EquipCard(C, 2);
    profile::Profile player;
    // The setter also marks the field as set, without which an optional field would be left out of
    // the bytes.
    player.__set_inventory(inventory);
    const auto bytes = profile::Serialize(player);
    const auto back = profile::DeSerialize<profile::Profile>(bytes);
    // The profile read back is const, while DeckSystem needs an inventory it may change, hence the
    // copy.
    profile::Inventory readInventory = back.inventory;
    DeckSystem readDeck(readInventory);
    EXPECT_EQ(DeckTypes(readDeck), DeckTypes(deck));
    EXPECT_EQ(readDeck.GetActiveCard(0), nullptr);
    EXPECT_EQ(readDeck.GetActiveCard(1), nullptr);
    ASSERT_NE(readDeck.GetActiveCard(2), nullptr);
    EXPECT_EQ(readDeck.GetActiveCard(2)->level, 3);
}

TEST_F(DeckSystemTest, EquippingAnUnownedCardChangesNothing) {
    deck.EquipCard(D, 0);
    EXPECT_TRUE(deck.GetActiveCards().empty());
    // The unset flag shows that a refused equip does not even mark the deck as changed.
    EXPECT_FALSE(inventory.__isset.activeDeck);
}

TEST_F(DeckSystemTest, AnEmptyCardClearsItsSlot) {
    deck.AddCardToCollection(kFirst, 1);
    deck.EquipCard(kFirst, 0);
    // Clearing keeps the entry and empties it, so the deck still has one element. HaveEmptySlots
    // is true below because that is fewer than three entries.
    deck.EquipCard(DeckSystem::EmptyCard(), 0);
    EXPECT_EQ(DeckTypes(deck), (std::vector<std::int32_t>{DeckSystem::kEmptySlotBall}));
    EXPECT_TRUE(deck.HaveEmptySlots());
}

TEST_F(DeckSystemTest, SlotsOutsideTheDeckAreRefused) {
    testing_support::LogCapture log;
    deck.AddCardToCollection(kFirst, 1);
    deck.EquipCard(kFirst, 3);
    deck.EquipCard(kFirst, -1);
    // The largest int has to be refused before the deck is grown towards it.
    deck.EquipCard(kFirst, std::numeric_limits<int>::max());
    EXPECT_TRUE(deck.GetActiveCards().empty());
    deck.EquipCard(kFirst, 0);
    // Slot 2 is within the deck's limit, but the deck has one entry so far, so the swap has
    // nothing there to exchange. Its message is the fourth, after the three refused equips.
    deck.SwapEquippedCards(0, 2);
    EXPECT_EQ(log.Count("[DeckSystem]"), 4u) << log.Text();
}

TEST_F(DeckSystemTest, SwappingExchangesTwoEntries) {
    deck.AddCardToCollection(kFirst, 1);
    deck.AddCardToCollection(kSecond, 1);
    deck.EquipCard(kFirst, 0);
    deck.EquipCard(kSecond, 1);
    deck.SwapEquippedCards(0, 1);
    EXPECT_EQ(DeckTypes(deck), (std::vector<std::int32_t>{5, 1}));
}

// Empty entries are passed over and do not count as duplicates of each other, so {0, 0, 5} stays
// as it is. In {5, 0, 5} the later 5 goes and the empty entry between them stays.
TEST_F(DeckSystemTest, DuplicateTypesAreRemovedOncePerEntryAndEmptyEntriesPassed) {
    struct Case {
        std::vector<std::int32_t> before, after;
    };
    const Case cases[] = {
        {{1, 5, 1}, {1, 5}},
        {{1, 1, 1}, {1, 1}},   // one duplicate per entry and pass
        {{0, 0, 5}, {0, 0, 5}},
        {{5, 0, 5}, {5, 0}},
    };
    for (const Case& c : cases) {
        inventory.activeDeck.cards.clear();
        // The entries are pushed straight into the inventory because EquipCard would ignore types
        // the player does not own.
        for (std::int32_t type : c.before) inventory.activeDeck.cards.push_back(profile::NewBallCard(profile::FromWire<BallType>(type), 0));
        deck.CheckDuplicateBalls();
        EXPECT_EQ(DeckTypes(deck), c.after);
    }
}

TEST_F(DeckSystemTest, InventoryIndexCountsOnlyUnequippedCardsBefore) {
    for (BallType type : {kFirst, kSecond, C, D}) deck.AddCardToCollection(type, 1);
    deck.EquipCard(kSecond, 0);
    // D is at position 3 in the collection, and one card before it is equipped, so its index among
    // the unequipped ones is 3 - 1 = 2.
    EXPECT_EQ(deck.GetCardInventoryIndex(*deck.GetCardByType(D)), 2);   // A and C
    EXPECT_EQ(deck.GetCardInventoryIndex(*deck.GetCardByType(kFirst)), 0);
}

} // namespace
