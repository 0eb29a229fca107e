#pragma once

#include "profile/Records.h"

#include <cstdint>
#include <optional>
#include <vector>

// A card just added from a queue: its type, the copies added, and its level before them (the
// deck panel animates from there).
struct BallCardExtended {
    profile::BallType ballType{};
    std::int32_t level = 0;        // before the copies were added
    std::int32_t cardsAmount = 0;  // copies just added
};

// The rules over the player's ball cards, all kept in one profile Inventory that the match
// controller hands over (the system itself holds no state of its own):
//  - the collection: one card per ball type owned; a card's level is copies owned - 1;
//  - the active deck: up to three equipped cards, slot i being list entry i;
//  - two queues of cards granted but not yet revealed (the deck panel drains them).
//
// Empty deck slots. A slot set beyond the end of the deck leaves the slots before it empty. An
// empty slot is stored as a card of ball type 0 (kEmptySlotBall, no ball has that number) with
// level 0, so the deck list never holds an absent entry and the save can always be written.
// Files written without empty slots read exactly as before; every query below treats a type-0
// entry as no card.
class DeckSystem {
public:
    static constexpr int MaxActiveCards = 3;
    static constexpr std::int32_t kEmptySlotBall = 0;
    // Card levels stop here (a level is a count of copies, which no play gets near).
    static constexpr std::int32_t kMaxCardLevel = 2'000'000'000;

    explicit DeckSystem(profile::Inventory& inventory) : _inventory(&inventory) {}

    profile::Inventory& Inventory() { return *_inventory; }
    const profile::Inventory& Inventory() const { return *_inventory; }

    // An empty card: what an empty slot holds; equipping it clears the slot.
    static profile::BallCard EmptyCard();
    static bool IsEmpty(const profile::BallCard& card) { return card.ballType == kEmptySlotBall; }

    // Queries.
    const profile::BallCard* GetCardByType(profile::BallType ballType) const;
    profile::BallCard* GetCardByType(profile::BallType ballType);
    const profile::BallCard* GetInventoryBallCard(profile::BallType ballType) const { return GetCardByType(ballType); }
    // The collection card, or else a draft card (a copy either way).
    profile::BallCard GetCardByTypeNotNull(profile::BallType ballType) const;
    // A new card of that type at level 0, not added anywhere.
    static profile::BallCard GetDraftBallCard(profile::BallType ballType);
    // 0 when not owned.
    std::int32_t CardLevel(profile::BallType ballType) const;
    // A collection card has the card's type; true for an empty card.
    bool InventoryContains(const profile::BallCard& card) const;
    // False for an empty card; else some non-empty deck entry has its type.
    bool IsEquipped(const profile::BallCard& card) const;
    bool IsEquipped(profile::BallType ballType) const;
    // The deck's list itself (empty entries included).
    const std::vector<profile::BallCard>& GetActiveCards() const;
    // The collection's card of deck entry `slot`; none for an empty entry or a slot outside the deck.
    const profile::BallCard* GetActiveCard(int slot) const;
    // The deck holds fewer than three entries (an empty entry counts as one).
    bool HaveEmptySlots() const;
    bool HaveObtainedCards() const;
    // The number of unequipped collection cards before the first card of the card's type.
    int GetCardInventoryIndex(const profile::BallCard& card) const;

    // Changes.
    void AddCardToCollection(profile::BallType ballType, std::int32_t amount);
    // An owned type levels up by `amount`; a new one is appended at level amount - 1.
    void AddCardToCollection(const profile::BallCard& card, std::int32_t amount);
    // Level += amount, held within [-kMaxCardLevel, kMaxCardLevel].
    static void LevelUpCard(profile::BallCard& card, std::int32_t amount);
    // Does nothing unless InventoryContains(card). Pads the deck with empty entries up to `slot`
    // and puts the card there (an empty card clears the slot). Slots outside 0..2 are refused
    // (logged): the deck has three.
    void EquipCard(const profile::BallCard& card, int slot);
    void EquipCard(profile::BallType ballType, int slot);
    // Exchanges two deck entries; a slot outside the deck is refused (logged).
    void SwapEquippedCards(int slot1, int slot2);
    // For each entry in order, removes the first later entry of the same type (one per entry).
    void CheckDuplicateBalls();
    // One step of revealing queued cards: the last stackable type with all its copies, else the
    // last single card; adds them to the collection. None when both queues are empty.
    std::optional<BallCardExtended> TakeNextObtainedCard();

private:
    void MarkCollectionSet();
    void MarkDeckSet();

    profile::Inventory* _inventory;   // the match controller's profile owns it
};
