/*
 * Applies the card rules straight to the profile's Inventory: ownership, levels, deck slots and
 * the queues of obtained cards. Queued cards pass from TakeNextObtainedCard through
 * AddCardToCollection to LevelUpCard. The deck holds copies of cards, so their levels can fall
 * behind the collection, which is where GetActiveCard looks the current card up. Changes to the
 * collection, the deck or a queue also set the matching __isset flag; LevelUpCard sets none, so
 * whoever calls it directly must see to that.
 */
#include "collection/DeckSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>

using profile::BallCard;
using profile::BallType;

BallCard DeckSystem::EmptyCard() {
    BallCard card;
    card.ballType = kEmptySlotBall;
    card.level = 0;
    return card;
}

const BallCard* DeckSystem::GetCardByType(BallType ballType) const {
    for (const BallCard& card : _inventory->cards)
        if (card.ballType == profile::ToWire(ballType)) return &card;
    return nullptr;
}

BallCard* DeckSystem::GetCardByType(BallType ballType) {
    // Casting const away is sound here because the card lives in an Inventory this object may
    // change. The pointer is valid only until the collection's vector next grows.
    return const_cast<BallCard*>(static_cast<const DeckSystem&>(*this).GetCardByType(ballType));
}

BallCard DeckSystem::GetCardByTypeNotNull(BallType ballType) const {
    const BallCard* card = GetCardByType(ballType);
    return card ? *card : GetDraftBallCard(ballType);
}

BallCard DeckSystem::GetDraftBallCard(BallType ballType) { return profile::NewBallCard(ballType, 0); }

std::int32_t DeckSystem::CardLevel(BallType ballType) const {
    const BallCard* card = GetCardByType(ballType);
    // A single owned copy is level 0 too, so 0 does not prove that the card is missing;
    // GetCardByType does.
    return card ? card->level : 0;
}

bool DeckSystem::InventoryContains(const BallCard& card) const {
    return IsEmpty(card) || GetCardByType(profile::GetBallType(card)) != nullptr;
}

bool DeckSystem::IsEquipped(const BallCard& card) const { return !IsEmpty(card) && IsEquipped(profile::GetBallType(card)); }

bool DeckSystem::IsEquipped(BallType ballType) const {
    // Padding entries in the deck carry type 0, so without this test an empty slot would count as
    // an equipped ball.
    if (profile::ToWire(ballType) == kEmptySlotBall) return false;
    const auto& deck = GetActiveCards();
    return std::any_of(deck.begin(), deck.end(), [&](const BallCard& entry) { return entry.ballType == profile::ToWire(ballType); });
}

const std::vector<BallCard>& DeckSystem::GetActiveCards() const { return _inventory->activeDeck.cards; }

const BallCard* DeckSystem::GetActiveCard(int slot) const {
    const auto& deck = GetActiveCards();
    if (slot < 0 || slot > MaxActiveCards || static_cast<std::size_t>(slot) >= deck.size()) return nullptr;
    const BallCard& entry = deck[static_cast<std::size_t>(slot)];
    if (IsEmpty(entry)) return nullptr;
    // Null as well when the deck names a type that the collection does not hold.
    return GetCardByType(profile::GetBallType(entry));
}

bool DeckSystem::HaveEmptySlots() const { return GetActiveCards().size() < static_cast<std::size_t>(MaxActiveCards); }

bool DeckSystem::HaveObtainedCards() const {
    return !_inventory->obtainedCards.empty() || !_inventory->obtainedCardsStackable.empty();
}

int DeckSystem::GetCardInventoryIndex(const BallCard& card) const {
    int index = 0;
    // For a collection A, B, C with A equipped, C gives 1. A type that is not owned runs to the
    // end and gives the number of all unequipped cards.
    for (const BallCard& owned : _inventory->cards) {
        if (owned.ballType == card.ballType) break;
        if (!IsEquipped(owned)) ++index;
    }
    return index;
}

void DeckSystem::AddCardToCollection(BallType ballType, std::int32_t amount) {
    AddCardToCollection(profile::NewBallCard(ballType, 0), amount);
}

void DeckSystem::AddCardToCollection(const BallCard& card, std::int32_t amount) {
    MarkCollectionSet();
    // With amount 3, an owned card at level 2 goes to 5. A new card starts at its own level, 0 for
    // a draft, and goes to 2, because the first copy is the card itself.
    if (BallCard* owned = GetCardByType(profile::GetBallType(card))) {
        LevelUpCard(*owned, amount);
        return;
    }
    _inventory->cards.push_back(card);
    LevelUpCard(_inventory->cards.back(), amount - 1);
}

void DeckSystem::LevelUpCard(BallCard& card, std::int32_t amount) {
    // The sum is made in 64 bits because two values near the limit add up to about 4,000,000,000,
    // more than 32 bits can hold before the clamp.
    const std::int64_t level = std::clamp<std::int64_t>(std::int64_t{card.level} + amount, -kMaxCardLevel, kMaxCardLevel);
    card.level = static_cast<std::int32_t>(level);
}

void DeckSystem::EquipCard(const BallCard& card, int slot) {
    // Empty cards pass this test, which is what lets a slot be cleared.
    if (!InventoryContains(card)) return;
    if (slot < 0 || slot >= MaxActiveCards) {
        spdlog::error("[DeckSystem] EquipCard to slot {}: the deck has slots 0 to {}", slot, MaxActiveCards - 1);
        return;
    }
    MarkDeckSet();
    // Slot 2 of an empty deck first grows the list to three empty entries, then the last one is
    // overwritten.
    auto& deck = _inventory->activeDeck.cards;
    while (static_cast<std::size_t>(slot) >= deck.size()) deck.push_back(EmptyCard());
    deck[static_cast<std::size_t>(slot)] = card;
}

void DeckSystem::EquipCard(BallType ballType, int slot) {
    const BallCard* owned = GetCardByType(ballType);
    // A type that is not owned becomes a draft, which the other overload then ignores.
    EquipCard(owned ? *owned : GetDraftBallCard(ballType), slot);
}

void DeckSystem::SwapEquippedCards(int slot1, int slot2) {
    auto& deck = _inventory->activeDeck.cards;
    // The bound is the list's present length, not MaxActiveCards: with one entry stored, slots 0
    // and 2 cannot be swapped.
    const auto inside = [&](int slot) { return slot >= 0 && static_cast<std::size_t>(slot) < deck.size(); };
    if (!inside(slot1) || !inside(slot2)) {
        spdlog::error("[DeckSystem] SwapEquippedCards({}, {}): the deck has {} entries", slot1, slot2, deck.size());
        return;
    }
    MarkDeckSet();
    std::swap(deck[static_cast<std::size_t>(slot1)], deck[static_cast<std::size_t>(slot2)]);
}

void DeckSystem::CheckDuplicateBalls() {
    auto& deck = _inventory->activeDeck.cards;
    for (std::size_t i = 0; i < deck.size(); ++i) {
        // Empty entries all share type 0 and would otherwise be removed as duplicates of each
        // other.
        if (IsEmpty(deck[i])) continue;
        for (std::size_t j = i + 1; j < deck.size(); ++j) {
            if (deck[j].ballType == deck[i].ballType) {
                MarkDeckSet();
                // Later entries move down a slot: A, A, B becomes A, B.
                deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(j));
                break;
            }
        }
    }
}

std::optional<BallCardExtended> DeckSystem::TakeNextObtainedCard() {
    BallType type{};
    std::int32_t amount = 0;
    auto& stackable = _inventory->obtainedCardsStackable;
    auto& single = _inventory->obtainedCards;
    if (!stackable.empty()) {
        // The value is copied out because std::erase takes it by reference while it moves the
        // elements. A queue of 7, 5, 7 gives type 7 with amount 2 and leaves 5.
        const std::int32_t last = stackable.back();
        const auto removed = std::erase(stackable, last);
        _inventory->__isset.obtainedCardsStackable = true;
        type = profile::FromWire<BallType>(last);
        amount = static_cast<std::int32_t>(std::min<std::size_t>(removed, static_cast<std::size_t>(kMaxCardLevel)));
    } else if (!single.empty()) {
        type = profile::FromWire<BallType>(single.back());
        single.pop_back();
        _inventory->__isset.obtainedCards = true;
        amount = 1;
    } else {
        return std::nullopt;
    }
    AddCardToCollection(type, amount);
    // The level is read after the copies went in and counted back. A new card with 3 copies ends
    // at level 2 and reports -1, which sets it apart from a card already owned at level 0.
    const std::int64_t before = std::int64_t{CardLevel(type)} - amount;
    return BallCardExtended{type, static_cast<std::int32_t>(std::max<std::int64_t>(before, -kMaxCardLevel)), amount};
}

void DeckSystem::MarkCollectionSet() { _inventory->__isset.cards = true; }

// The deck is a record inside the Inventory, so both the record and its card list need their flag.
void DeckSystem::MarkDeckSet() {
    _inventory->__isset.activeDeck = true;
    _inventory->activeDeck.__isset.cards = true;
}
