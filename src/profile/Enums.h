/*
 * Gives the profile's stored numbers strong types and turns them back into numbers or names. On
 * reading, FromWire casts a stored number to its enumeration; on writing, ToWire casts it back,
 * and the typed accessors in Records.h are built on this pair. EnumName looks a value up in the
 * table that EnumNames picks for its type. That table belongs to the schema, so an entry added
 * there without a line here still gets its name, though game code has no enumerator for it; an
 * entry removed from the schema stops the build here.
 */
#pragma once

#include "profile/schema/profile_types.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

// The profile's enumerations as game code uses them. The values come from the schema's
// enumerations, so the two cannot drift apart. Each has a fixed 32-bit underlying type: any
// number read from a file is a valid value (a ball of a later version, a damaged file) and is
// written back unchanged; EnumName tells whether it is one of the table's.
namespace profile {

// No enumerator is named Ball10, and the digits in a name do not promise the stored number: take
// that from ToWire. A file may hold a number outside this list, so a switch over balls has to cope
// with values that match no case.
enum class BallType : std::int32_t {
    Ball01_Starter = schema::BallType::Ball01_Starter,
    Ball02_USArmy = schema::BallType::Ball02_USArmy,
    Ball03_Brown = schema::BallType::Ball03_Brown,
    Ball04_BrownZavoworks = schema::BallType::Ball04_BrownZavoworks,
    Ball05_Blue = schema::BallType::Ball05_Blue,
    Ball06_USAFlag = schema::BallType::Ball06_USAFlag,
    Ball07_RedWhite = schema::BallType::Ball07_RedWhite,
    Ball08_Rainbow = schema::BallType::Ball08_Rainbow,
    Ball09_ShoeExplorer = schema::BallType::Ball09_ShoeExplorer,
    Ball11_Bowling = schema::BallType::Ball11_Bowling,
    Ball12_Brick = schema::BallType::Ball12_Brick,
    Ball13_Helmet = schema::BallType::Ball13_Helmet,
    Ball14_RingClock = schema::BallType::Ball14_RingClock,
    Ball15_Wheel = schema::BallType::Ball15_Wheel,
    Ball16_LadyShoe = schema::BallType::Ball16_LadyShoe,
    Ball17_Hotdog = schema::BallType::Ball17_Hotdog,
};

// Saved in a Reward's rewardRarity, so renumbering the schema's entries would change what rewards
// in existing saves mean.
enum class Rarity : std::int32_t {
    Common = schema::Rarity::Common,
    Rare = schema::Rarity::Rare,
    Epic = schema::Rarity::Epic,
};

// ActiveQuests tells its quests apart by field (easyQuest, mediumQuest, hardQuest); no accessor in
// Records.h returns this type.
enum class Difficulty : std::int32_t {
    Easy = schema::Difficulty::Easy,
    Medium = schema::Difficulty::Medium,
    Hard = schema::Difficulty::Hard,
};

enum class QuestType : std::int32_t {
    Goals = schema::QuestType::Goals,
    MovingGoals = schema::QuestType::MovingGoals,
    StaticGoals = schema::QuestType::StaticGoals,
    LuckyShots = schema::QuestType::LuckyShots,
    BounceShots = schema::QuestType::BounceShots,
    PerfectShots = schema::QuestType::PerfectShots,
    PerfectSeries = schema::QuestType::PerfectSeries,
    UseContinues = schema::QuestType::UseContinues,
    CompleteLevels = schema::QuestType::CompleteLevels,
    SpinRoulette = schema::QuestType::SpinRoulette,
    PlayTimeInSec = schema::QuestType::PlayTimeInSec,
    EarnMoney = schema::QuestType::EarnMoney,
    PerfectShotsX2 = schema::QuestType::PerfectShotsX2,
    PerfectShotsX3 = schema::QuestType::PerfectShotsX3,
};

// NoAds is also a SpecialItem, but the two are separate types without implicit conversion, so the
// compiler rejects a product passed where an owned item is expected.
enum class MarketProductType : std::int32_t {
    NoAds = schema::MarketProductType::NoAds,
    SpecialOffer = schema::MarketProductType::SpecialOffer,
    BestOffer = schema::MarketProductType::BestOffer,
    DailySingleBall = schema::MarketProductType::DailySingleBall,
    FreeBallPack = schema::MarketProductType::FreeBallPack,
};

enum class NotificationType : std::int32_t {
    Daily = schema::NotificationType::Daily,
    Gift = schema::NotificationType::Gift,
};

// Held as plain numbers in the inventory's specialItems list; GetSpecialItems and EditSpecialItems
// convert at its edge.
enum class SpecialItem : std::int32_t {
    NoAds = schema::SpecialItem::NoAds,
};

// Names differ in length and IND is the start of INDO, so text must be matched against the whole
// name, not a prefix.
enum class Country : std::int32_t {
    BRA = schema::Country::BRA,
    CAN = schema::Country::CAN,
    CHN = schema::Country::CHN,
    FRA = schema::Country::FRA,
    DEU = schema::Country::DEU,
    IND = schema::Country::IND,
    ITA = schema::Country::ITA,
    JPN = schema::Country::JPN,
    GBR = schema::Country::GBR,
    USA = schema::Country::USA,
    MEX = schema::Country::MEX,
    COL = schema::Country::COL,
    RUS = schema::Country::RUS,
    SPA = schema::Country::SPA,
    SAF = schema::Country::SAF,
    ARA = schema::Country::ARA,
    AUS = schema::Country::AUS,
    INDO = schema::Country::INDO,
    VIET = schema::Country::VIET,
    TURK = schema::Country::TURK,
    NIC = schema::Country::NIC,
    PER = schema::Country::PER,
    ECV = schema::Country::ECV,
    CHIL = schema::Country::CHIL,
    ARG = schema::Country::ARG,
    NOR = schema::Country::NOR,
    SWE = schema::Country::SWE,
};

// The schema's name table of each enumeration (number to name).
template <class E> const std::map<int, const char*>& EnumNames();
// A full specialization is an ordinary function, so without `inline` each source file including
// this header would define it again and linking would fail. The general template has no body: an
// enumeration without a line here compiles in EnumName but does not link.
template <> inline const std::map<int, const char*>& EnumNames<BallType>() { return schema::_BallType_VALUES_TO_NAMES; }
template <> inline const std::map<int, const char*>& EnumNames<Rarity>() { return schema::_Rarity_VALUES_TO_NAMES; }
template <> inline const std::map<int, const char*>& EnumNames<Difficulty>() { return schema::_Difficulty_VALUES_TO_NAMES; }
template <> inline const std::map<int, const char*>& EnumNames<QuestType>() { return schema::_QuestType_VALUES_TO_NAMES; }
template <> inline const std::map<int, const char*>& EnumNames<MarketProductType>() { return schema::_MarketProductType_VALUES_TO_NAMES; }
template <> inline const std::map<int, const char*>& EnumNames<NotificationType>() { return schema::_NotificationType_VALUES_TO_NAMES; }
template <> inline const std::map<int, const char*>& EnumNames<SpecialItem>() { return schema::_SpecialItem_VALUES_TO_NAMES; }
template <> inline const std::map<int, const char*>& EnumNames<Country>() { return schema::_Country_VALUES_TO_NAMES; }

// The number stored in the file.
template <class E> constexpr std::int32_t ToWire(E value) { return static_cast<std::int32_t>(value); }

// Any stored number, known or not.
template <class E> constexpr E FromWire(std::int32_t value) { return static_cast<E>(value); }

// The table's name of `value`, or nothing for a number outside the table.
template <class E> std::optional<std::string_view> EnumName(E value) {
    const auto& names = EnumNames<E>();
    // The lookup uses find because the table is const and a miss must not add an entry; an unknown
    // number ends as nullopt.
    const auto it = names.find(ToWire(value));
    if (it == names.end()) return std::nullopt;
    // The view points at the table's own text and copies nothing.
    return std::string_view(it->second);
}

} // namespace profile
