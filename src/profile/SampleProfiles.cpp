/*
 * Builds one fixed, fully populated profile from constants and the card count. Small helpers make
 * timers, quests and quest orders; MakePlayedProfile fills each sub-record, then hands it to its
 * parent's setter, working from the innermost record outwards. The setters store copies, so a
 * sub-record must be complete before it is handed over: later changes to the local variable would
 * not reach the profile. No clock or random source is read, which keeps the result repeatable.
 */
#include "profile/SampleProfiles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace profile {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Integer division drops the part of a day: the quotient is 739,236 days, and multiplying back
// gives 638'699'904'000'000'000, which is 2 h 40 min earlier than the number written here.
constexpr std::int64_t kSomeMidnight = 638'700'000'000'000'000 / kTicksPerDay * kTicksPerDay;   // December 2024

BallType NthBall(std::int32_t n) { return FromWire<BallType>(n); }

// The period comes in seconds but is stored in ticks: 86'400 becomes 864'000'000'000. The last
// update is already in ticks.
UpdateTimerParams Timer(std::int64_t lastUpdate, std::int64_t periodSeconds) {
    UpdateTimerParams timer;
    timer.__set_lastUpdateTimeInTicks(lastUpdate);
    timer.__set_updatePeriodInTicks(periodSeconds * kTicksPerSecond);
    return timer;
}

// The other numbers are derived from `progress`: 11 gives a newProgress of 3 (integer division)
// and an activeTime of 77, while 2 gives 0 and 14.
QuestNote Quest(const std::string& id, std::int32_t progress, std::vector<Rarity> rewardRarities) {
    QuestNote note;
    note.__set_questId(id);
    note.__set_savedProgress(progress);
    note.__set_newProgress(progress / 3);
    std::vector<Reward> rewards;
    for (const Rarity rarity : rewardRarities) {
        Reward reward;
        SetRewardRarity(reward, rarity);
        rewards.push_back(reward);
    }
    note.__set_rewards(rewards);
    note.__set_activeTime(progress * 7);
    return note;
}

// Numbering starts at 1: ("easy", 20) gives "easy_1" to "easy_20".
std::vector<std::string> QuestOrder(const std::string& prefix, int count) {
    std::vector<std::string> order;
    for (int i = 0; i < count; ++i) order.push_back(prefix + "_" + std::to_string(i + 1));
    return order;
}

} // namespace

Profile MakePlayedProfile(std::int32_t cardCount) {
    Profile profile;
    profile.__set_isAutoMirroring(true);
    profile.__set_currentLevel(87);

    Inventory inventory;
    std::vector<BallCard> cards;
    // Levels run through 0 to 11 in a scattered order: cards 1, 2 and 3 get 7, 2 and 9, and card
    // 12 gets 0. With a count of zero the list stays empty but is still marked set.
    for (std::int32_t n = 1; n <= cardCount; ++n) cards.push_back(NewBallCard(NthBall(n), (n * 7) % 12));
    inventory.__set_cards(cards);
    Deck deck;
    // The deck holds copies of the first cards. The min keeps the range inside the list when there
    // are fewer than three; its type is spelled out because 3 and size() differ in type.
    deck.__set_cards({cards.begin(), cards.begin() + std::min<std::size_t>(3, cards.size())});
    inventory.__set_activeDeck(deck);
    // This window writes straight into the local `inventory`, so the additions must come before
    // __set_inventory copies it.
    auto obtained = EditObtainedCards(inventory);
    for (const BallType ball : {BallType::Ball05_Blue, BallType::Ball11_Bowling, BallType::Ball17_Hotdog})
        obtained.push_back(ball);
    EditObtainedCardsStackable(inventory).push_back(BallType::Ball08_Rainbow);
    EditSpecialItems(inventory).push_back(SpecialItem::NoAds);
    profile.__set_inventory(inventory);

    SystemData system;
    system.__set_unrolledRolls(2);
    system.__set_tutorialIsFinished(true);
    system.__set_nonDrops(4);
    system.__set_questTutorialIsFinished(true);
    system.__set_nextRateUSShowTime(kSomeMidnight + 3 * kTicksPerDay);
    system.__set_rateUSShowedCount(1);

    Market market;
    auto daily = EditDailySingleBalls(market);
    for (const BallType ball : {BallType::Ball03_Brown, BallType::Ball12_Brick, BallType::Ball14_RingClock})
        daily.push_back(ball);
    market.__set_dailySingleBallsTimer(Timer(kSomeMidnight, 86'400));
    // Last updated at 06:00 with a four-hour period, so this timer runs to 10:00, unlike the daily
    // one that runs from midnight to midnight.
    market.__set_freeBallsPackTimer(Timer(kSomeMidnight + 6 * 3600 * kTicksPerSecond, 4 * 3600));
    // The pack's ball field is left unset, whereas the daily product below names its ball.
    MarketReceived freePack;
    SetMarketProductType(freePack, MarketProductType::FreeBallPack);
    MarketReceived dailyBall;
    SetMarketProductType(dailyBall, MarketProductType::DailySingleBall);
    SetBall(dailyBall, BallType::Ball12_Brick);
    market.__set_received({freePack, dailyBall});
    system.__set_market(market);

    DailyReward dailyReward;
    dailyReward.__set_claimDay(5);
    dailyReward.__set_claimStamp("-8585481876854775808");
    system.__set_dailyReward(dailyReward);

    RewardedVideoState ads;
    std::vector<UpgradeCardVideo> upgrades;
    for (std::int32_t n = 1; n <= cardCount; ++n) {
        UpgradeCardVideo upgrade;
        // Each card's time lies one hour further back: card 1 at 23:00 the day before, card 24 a
        // full day before.
        upgrade.__set_lastUpdageTime(kSomeMidnight - n * 3600 * kTicksPerSecond);
        SetBallType(upgrade, NthBall(n));
        upgrades.push_back(upgrade);
    }
    ads.__set_upgradeCards(upgrades);
    // A fresh record is enough here: the setter marks the field set, so it is written even though
    // nothing inside was changed.
    ads.__set_mainPanelVideo(BasicVideo());
    RenewQuest renewQuest;
    renewQuest.__set_day("12/21/2024");
    renewQuest.__set_count(2);
    ads.__set_renewQuest(renewQuest);
    RenewDailySingleBalls renewBalls;
    renewBalls.__set_date(kSomeMidnight);
    renewBalls.__set_usedRenews(1);
    ads.__set_renewDailySingleBalls(renewBalls);
    system.__set_adsState(ads);

    NotificationsData notifications;
    NotificationNote dailyNote;
    SetNotificationType(dailyNote, NotificationType::Daily);
    // 18:00 on the day after kSomeMidnight, six hours before the gift note's time.
    dailyNote.__set_updateTime(kSomeMidnight + kTicksPerDay + 18 * 3600 * kTicksPerSecond);
    NotificationNote giftNote;
    SetNotificationType(giftNote, NotificationType::Gift);
    giftNote.__set_updateTime(kSomeMidnight + 2 * kTicksPerDay);
    notifications.__set_plannedNotificationsTime({dailyNote, giftNote});
    notifications.__set_showNotifications(true);
    notifications.__set_notificationPopupShows(1);
    system.__set_notificationsData(notifications);

    system.__set_acceptedGDPR(true);
    system.__set_isSecondLevelFirstTimeStarted(true);
    system.__set_isLeaderBoardSignInOfferShowed(true);
    system.__set_autoSignInLeaderBoard(true);
    profile.__set_system(system);

    QuestStatus quests;
    ActiveQuests active;
    active.__set_easyQuest(Quest("easy_goals_10", 6, {Rarity::Common}));
    active.__set_mediumQuest(Quest("medium_perfect_series_5", 2, {Rarity::Common, Rarity::Rare}));
    // Kept in a variable, unlike the other two, because its ball has to be added before the setter
    // copies it.
    QuestNote hard = Quest("hard_ball_goals_25", 11, {Rarity::Rare, Rarity::Epic});
    SetBallType(hard, BallType::Ball09_ShoeExplorer);
    active.__set_hardQuest(hard);
    quests.__set_activeQuests(active);
    quests.__set_lastUpdateTimeInTicks(kSomeMidnight);
    quests.__set_easyQuestOrder(QuestOrder("easy", 20));
    quests.__set_mediumQuestOrder(QuestOrder("medium", 20));
    quests.__set_hardQuestOrder(QuestOrder("hard", 20));
    profile.__set_questStatus(quests);

    SettingsData settings;
    settings.__set_isVibrationOn(true);
    // Setting false still marks the field set, so it is written rather than left out.
    settings.__set_isMusicOn(false);
    settings.__set_isSFXOn(true);
    settings.__set_isAntialiasingOn(true);
    profile.__set_settings(settings);
    return profile;
}

} // namespace profile
