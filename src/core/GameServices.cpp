#include "core/GameServices.h"

#include "core/LogOnlyGameActions.h"
#include "core/MatchGameActions.h"
#include "core/SceneMatchView.h"
#include "meta/DateTimeWrapper.h"
#include "meta/LogOnlyDailyBonus.h"
#include "meta/LogOnlyQuests.h"
#include "meta/LogOnlyRewards.h"
#include "services/LogOnlyAds.h"
#include "services/LogOnlyLeaderBoard.h"
#include "services/LogOnlyNotifications.h"
#include "services/LogOnlyRatingPrompt.h"
#include "services/LogOnlyStore.h"
#include "services/LogOnlyTimeServer.h"
#include "services/ZavoAnalytics.h"
#include "platform/DesktopAnalytics.h"

GameServices GameServices::LogOnly() {
    GameServices services;
    // The scene's match answers the UI when there is one (the program adds the store and the
    // consent rule's configuration).
    services.game = std::make_unique<MatchGameActions>(std::make_unique<LogOnlyGameActions>(), nullptr, nullptr);
    services.match = std::make_unique<SceneMatchView>();
    services.localisation = std::make_unique<engine::Localisation>();
    // Without a data directory the records go to the log only (the program adds the event log
    // and the uploader).
    services.analytics =
        std::make_unique<ZavoAnalytics>(platform::LogOnlyAnalyticsRecorder([] { return DateTimeWrapper::UtcNow(); }));
    services.ads = std::make_unique<LogOnlyAds>();
    services.store = std::make_unique<LogOnlyStore>();
    services.leaderBoard = std::make_unique<LogOnlyLeaderBoard>();
    services.notifications = std::make_unique<LogOnlyNotifications>();
    services.ratingPrompt = std::make_unique<LogOnlyRatingPrompt>();
    services.timeServer = std::make_unique<LogOnlyTimeServer>();
    services.quests = std::make_unique<LogOnlyQuests>();
    services.rewards = std::make_unique<LogOnlyRewards>();
    services.dailyBonus = std::make_unique<LogOnlyDailyBonus>();
    return services;
}
