#pragma once

#include "profile/Enums.h"
#include "profile/schema/profile_types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

// The profile's records as game code uses them: the classes generated from
// schema/profile.thrift, with typed access to the enumeration-valued fields.
//
// How a record behaves:
//  - Each field is a public member with the schema's name (`profile.currentLevel`); its setter
//    `__set_<field>(value)` stores the value and marks the field set. Only set fields are
//    written. A fresh record has its construction defaults set and nothing else.
//  - A sub-record or list is a member held by value. Change it in place only once it is set
//    (by its setter or by reading it), or the change is not written: the flag, not the content,
//    decides. The Edit* accessors below mark their list set.
//  - `BallCard` has no flags: both fields are always written.
//  - Records are values: a card copied into two lists is two cards. Look cards up by ball type.
//  - Encoding: profile/Serialization.h. Text for logs: profile/TextForm.h.
namespace profile {

using schema::ActiveQuests;
using schema::BallCard;
using schema::BasicVideo;
using schema::DailyReward;
using schema::Deck;
using schema::Inventory;
using schema::Market;
using schema::MarketReceived;
using schema::NotificationNote;
using schema::NotificationsData;
using schema::Profile;
using schema::QuestNote;
using schema::QuestStatus;
using schema::RenewDailySingleBalls;
using schema::RenewQuest;
using schema::Reward;
using schema::RewardedVideoState;
using schema::SettingsData;
using schema::SystemData;
using schema::TimeRequest;
using schema::TimeResponse;
using schema::UpdateTimerParams;
using schema::UpgradeCardVideo;

// BallCard's second constructor.
inline BallCard NewBallCard(BallType ballType, std::int32_t level) {
    BallCard card;
    card.__set_ballType(ToWire(ballType));
    card.__set_level(level);
    return card;
}

// A typed window on a list of enumeration numbers held by a record: EnumList changes that
// list, EnumView only reads it.
template <class E, class Values>
class BasicEnumList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = E;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = E;

        Iterator() = default;
        explicit Iterator(const std::int32_t* at) : _at(at) {}
        E operator*() const { return FromWire<E>(*_at); }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_at;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const std::int32_t* _at = nullptr;
    };

    explicit BasicEnumList(Values& values) : _values(&values) {}

    std::size_t size() const { return _values->size(); }
    bool empty() const { return _values->empty(); }
    E operator[](std::size_t index) const { return FromWire<E>((*_values)[index]); }
    bool contains(E value) const { return std::find(_values->begin(), _values->end(), ToWire(value)) != _values->end(); }
    Iterator begin() const { return Iterator(_values->data()); }
    Iterator end() const { return Iterator(_values->data() + _values->size()); }

    void push_back(E value)
        requires(!std::is_const_v<Values>)
    {
        _values->push_back(ToWire(value));
    }
    void erase(std::size_t index)
        requires(!std::is_const_v<Values>)
    {
        _values->erase(_values->begin() + static_cast<std::ptrdiff_t>(index));
    }
    void clear()
        requires(!std::is_const_v<Values>)
    {
        _values->clear();
    }

private:
    Values* _values;   // owned by the record
};

template <class E> using EnumList = BasicEnumList<E, std::vector<std::int32_t>>;
template <class E> using EnumView = BasicEnumList<E, const std::vector<std::int32_t>>;

// Typed accessors of the enumeration-valued fields. Setters mark the field set, like the
// generated ones.
inline BallType GetBallType(const BallCard& card) { return FromWire<BallType>(card.ballType); }
inline void SetBallType(BallCard& card, BallType value) { card.__set_ballType(ToWire(value)); }

inline BallType GetBallType(const UpgradeCardVideo& video) { return FromWire<BallType>(video.ballType); }
inline void SetBallType(UpgradeCardVideo& video, BallType value) { video.__set_ballType(ToWire(value)); }

inline BallType GetBallType(const QuestNote& note) { return FromWire<BallType>(note.ballType); }
inline void SetBallType(QuestNote& note, BallType value) { note.__set_ballType(ToWire(value)); }

inline MarketProductType GetMarketProductType(const MarketReceived& received) {
    return FromWire<MarketProductType>(received.marketProductType);
}
inline void SetMarketProductType(MarketReceived& received, MarketProductType value) {
    received.__set_marketProductType(ToWire(value));
}

inline BallType GetBall(const MarketReceived& received) { return FromWire<BallType>(received.ball); }
inline void SetBall(MarketReceived& received, BallType value) { received.__set_ball(ToWire(value)); }

inline NotificationType GetNotificationType(const NotificationNote& note) {
    return FromWire<NotificationType>(note.notificationType);
}
inline void SetNotificationType(NotificationNote& note, NotificationType value) {
    note.__set_notificationType(ToWire(value));
}

inline Rarity GetRewardRarity(const Reward& reward) { return FromWire<Rarity>(reward.rewardRarity); }
inline void SetRewardRarity(Reward& reward, Rarity value) { reward.__set_rewardRarity(ToWire(value)); }

inline EnumView<BallType> GetObtainedCards(const Inventory& inventory) { return EnumView<BallType>(inventory.obtainedCards); }
inline EnumList<BallType> EditObtainedCards(Inventory& inventory) {
    inventory.__isset.obtainedCards = true;
    return EnumList<BallType>(inventory.obtainedCards);
}

inline EnumView<SpecialItem> GetSpecialItems(const Inventory& inventory) { return EnumView<SpecialItem>(inventory.specialItems); }
inline EnumList<SpecialItem> EditSpecialItems(Inventory& inventory) {
    inventory.__isset.specialItems = true;
    return EnumList<SpecialItem>(inventory.specialItems);
}

inline EnumView<BallType> GetObtainedCardsStackable(const Inventory& inventory) {
    return EnumView<BallType>(inventory.obtainedCardsStackable);
}
inline EnumList<BallType> EditObtainedCardsStackable(Inventory& inventory) {
    inventory.__isset.obtainedCardsStackable = true;
    return EnumList<BallType>(inventory.obtainedCardsStackable);
}

inline EnumView<BallType> GetDailySingleBalls(const Market& market) { return EnumView<BallType>(market.dailySingleBalls); }
inline EnumList<BallType> EditDailySingleBalls(Market& market) {
    market.__isset.dailySingleBalls = true;
    return EnumList<BallType>(market.dailySingleBalls);
}

} // namespace profile
