// The save format of Hoop Street: every record of the player's profile (the file
// "SaveDataV3.bin" is exactly one encoded Profile, binary protocol) and the two messages of
// the time-server exchange. The bytes of this file are a contract with every save already on a
// player's device: never renumber a field, never change a field's type.
//
// The "is set" rule, in Thrift terms:
//  - Every field is `optional`: it is written only once it has been set (by its setter or by
//    reading it); nothing clears the flag.
//  - An optional field with a default starts set, so a fresh record writes it.
//  - BallCard's two fields are `required`: always written, and a card without either fails to
//    read with INVALID_DATA.
//
// Enumeration-valued fields are plain `i32` here, with their enumeration named in a comment.
// The bytes are the same as an enum field's, but the generated C++ would cast every number read
// into the enum type, and a number outside the table (a ball from a later version, a damaged
// file) must be kept as it is. Game code reads and writes them through the typed accessors of
// src/profile/Records.h.
//
// Records are declared before use: the compiler does not reorder them.

namespace cpp profile.schema

enum BallType {
  Ball01_Starter = 1,
  Ball02_USArmy = 2,
  Ball03_Brown = 3,
  Ball04_BrownZavoworks = 4,
  Ball05_Blue = 5,
  Ball06_USAFlag = 6,
  Ball07_RedWhite = 7,
  Ball08_Rainbow = 8,
  Ball09_ShoeExplorer = 9,
  Ball11_Bowling = 11,
  Ball12_Brick = 12,
  Ball13_Helmet = 13,
  Ball14_RingClock = 14,
  Ball15_Wheel = 15,
  Ball16_LadyShoe = 16,
  Ball17_Hotdog = 17,
}

enum Rarity {
  Common = 1,
  Rare = 2,
  Epic = 3,
}

enum Difficulty {
  Easy = 1,
  Medium = 2,
  Hard = 3,
}

enum QuestType {
  Goals = 1,
  MovingGoals = 2,
  StaticGoals = 3,
  LuckyShots = 4,
  BounceShots = 5,
  PerfectShots = 6,
  PerfectSeries = 7,
  UseContinues = 8,
  CompleteLevels = 9,
  SpinRoulette = 10,
  PlayTimeInSec = 11,
  EarnMoney = 12,
  PerfectShotsX2 = 13,
  PerfectShotsX3 = 14,
}

enum MarketProductType {
  NoAds = 1,
  SpecialOffer = 2,
  BestOffer = 3,
  DailySingleBall = 4,
  FreeBallPack = 5,
}

enum NotificationType {
  Daily = 1,
  Gift = 2,
}

enum SpecialItem {
  NoAds = 1,
}

// No record field uses it; it stays for the consent rules that name countries.
enum Country {
  BRA = 0,
  CAN = 1,
  CHN = 2,
  FRA = 3,
  DEU = 4,
  IND = 5,
  ITA = 6,
  JPN = 7,
  GBR = 8,
  USA = 9,
  MEX = 10,
  COL = 11,
  RUS = 12,
  SPA = 13,
  SAF = 14,
  ARA = 15,
  AUS = 16,
  INDO = 17,
  VIET = 18,
  TURK = 19,
  NIC = 20,
  PER = 21,
  ECV = 22,
  CHIL = 23,
  ARG = 24,
  NOR = 25,
  SWE = 26,
}

struct BallCard {
  1: required i32 ballType,          // BallType
  2: required i32 level,             // copies owned - 1; a new starter card has 0
}

struct Deck {
  1: optional list<BallCard> cards,  // in slot order
}

struct Inventory {
  1: optional Deck activeDeck,
  2: optional list<BallCard> cards,  // one per ball type; these card levels are authoritative
  3: optional list<i32> obtainedCards,           // BallType; not yet revealed, oldest first
  4: optional list<i32> specialItems,            // SpecialItem
  5: optional list<i32> obtainedCardsStackable,  // BallType; from packs, revealed first
}

// The persisted form of a periodic timer; times in ticks (100 ns since 0001-01-01, local).
struct UpdateTimerParams {
  1: optional i64 lastUpdateTimeInTicks,  // 1000 or less: not started
  2: optional i64 startDayTimeInTicks,    // after local midnight
  3: optional i64 updatePeriodInTicks,
}

struct MarketReceived {
  1: optional i32 marketProductType,  // MarketProductType
  2: optional i32 ball,               // BallType; only for DailySingleBall
}

struct Market {
  1: optional list<i32> dailySingleBalls,  // BallType, in display order
  2: optional UpdateTimerParams dailySingleBallsTimer,
  3: optional UpdateTimerParams freeBallsPackTimer,
  4: optional list<MarketReceived> received,  // collected in their current period
}

struct DailyReward {
  1: optional i32 claimDay,      // next day to claim, from 0
  2: optional string claimStamp, // decimal binary date-time of the last claim; empty: never
}

struct UpgradeCardVideo {
  1: optional i64 lastUpdageTime,  // ticks
  2: optional i32 ballType,        // BallType
}

// Kept in the file; the game never reads or changes it.
struct BasicVideo {
  1: optional i64 lastUpdageTime,  // ticks
}

struct RenewQuest {
  1: optional string day,  // local date in the device's short date format
  2: optional i32 count,
}

struct RenewDailySingleBalls {
  1: optional i64 date,  // ticks of the local midnight the count belongs to
  2: optional i32 usedRenews,
}

struct RewardedVideoState {
  1: optional list<UpgradeCardVideo> upgradeCards,
  2: optional BasicVideo mainPanelVideo,
  3: optional RenewQuest renewQuest,
  4: optional RenewDailySingleBalls renewDailySingleBalls,
}

struct NotificationNote {
  1: optional i32 notificationType,  // NotificationType
  2: optional i64 updateTime,        // ticks: when it fires
}

struct NotificationsData {
  1: optional list<NotificationNote> plannedNotificationsTime,
  2: optional bool showNotifications,
  3: optional i32 notificationPopupShows,
}

struct SystemData {
  1: optional i32 lastEpicRoll = 0,
  2: optional i32 lastRareRoll = 0,
  3: optional i32 unrolledRolls = 0,
  // A file without it reads as finished; a brand-new profile clears it explicitly.
  4: optional bool tutorialIsFinished = true,
  5: optional i32 nonDrops = 0,
  6: optional bool questTutorialIsFinished = false,
  7: optional i32 lastLevelInGroup = 3,
  8: optional i64 nextRateUSShowTime,  // ticks
  9: optional i32 rateUSShowedCount,
  10: optional Market market,
  11: optional DailyReward dailyReward,
  12: optional RewardedVideoState adsState,
  13: optional NotificationsData notificationsData,
  14: optional bool acceptedGDPR = false,
  15: optional bool isSecondLevelFirstTimeStarted = false,
  16: optional bool isLeaderBoardSignInOfferShowed = false,
  17: optional bool autoSignInLeaderBoard = false,
}

struct Reward {
  1: optional i32 rewardRarity,  // Rarity
}

struct QuestNote {
  1: optional string questId,  // empty in a placeholder note
  2: optional i32 savedProgress,
  3: optional i32 newProgress,
  4: optional list<Reward> rewards,
  5: optional i32 activeTime,  // seconds of play
  6: optional i32 ballType,    // BallType; only for quests that name a ball
}

struct ActiveQuests {
  1: optional QuestNote easyQuest,
  2: optional QuestNote mediumQuest,
  3: optional QuestNote hardQuest,
}

struct QuestStatus {
  1: optional ActiveQuests activeQuests,
  2: optional i64 lastUpdateTimeInTicks,
  3: optional list<string> easyQuestOrder,
  4: optional list<string> mediumQuestOrder,
  5: optional list<string> hardQuestOrder,
}

struct SettingsData {
  1: optional bool isVibrationOn,
  2: optional bool isMusicOn,
  3: optional bool isSFXOn,
  4: optional bool isAntialiasingOn = false,
}

// The root: the whole save file.
struct Profile {
  1: optional string id,          // no part of the game sets it
  2: optional i32 totalScore,     // no part of the game sets it
  3: optional bool isAutoMirroring,
  4: optional i32 currentLevel = 1,  // the level played next, from 1
  5: optional Inventory inventory,
  6: optional SystemData system,
  7: optional QuestStatus questStatus,
  8: optional SettingsData settings,
}

// Time-server exchange (Thrift JSON over HTTP); milliseconds since 1970-01-01 UTC.
struct TimeRequest {
  1: optional i64 sendTimeStampUnix,
}

struct TimeResponse {
  1: optional i64 sendTimeStampUnix,  // the request's, echoed
  2: optional i64 serverUTCTimeStampUnix,
}

// Part of the schema since the first saves; nothing in the game uses them.
struct System {
  1: optional i32 lastEpicRoll = 0,
  2: optional i32 lastRareRoll = 0,
}

struct UpdateTimer {
  1: optional i64 lastUpdateTimeInTicks,
  2: optional i64 updatePeriodInTicks,
}

struct QuestGroup {
  1: optional string easyQuest,
  2: optional string mediumQuest,
  3: optional string hardQuest,
}
