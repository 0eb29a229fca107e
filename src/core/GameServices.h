#pragma once

#include "core/Match.h"
#include "engine/localisation/Localisation.h"
#include "meta/DailyBonus.h"
#include "meta/Quests.h"
#include "meta/Rewards.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/LeaderBoard.h"
#include "services/Notifications.h"
#include "services/RatingPrompt.h"
#include "services/Store.h"
#include "services/TimeServer.h"

#include <memory>

namespace engine::ui {
class SpriteAtlas;
}
class AudioSettings;

// The services and meta systems the game reaches through interfaces, owned for the whole run by
// the program and handed to the scenes that need them.
struct GameServices {
    // The panels' way to the match: LogOnly gives the one over the scene's `Game`, which answers
    // quietly in a scene without one. Never null: panels ask it without looking.
    std::unique_ptr<IMatch> match;
    std::unique_ptr<engine::Localisation> localisation;   // the program loads its tables
    std::unique_ptr<IAnalytics> analytics;
    std::unique_ptr<IAds> ads;
    std::unique_ptr<IStore> store;
    std::unique_ptr<ILeaderBoard> leaderBoard;
    std::unique_ptr<INotifications> notifications;
    std::unique_ptr<IRatingPrompt> ratingPrompt;
    std::unique_ptr<ITimeServer> timeServer;
    std::unique_ptr<IQuests> quests;
    std::unique_ptr<IRewards> rewards;
    std::unique_ptr<IDailyBonus> dailyBonus;
    // The UI's named pictures, where the ball icons go; null until the program opens its UI.
    engine::ui::SpriteAtlas* sprites = nullptr;
    // The player's sound switches and volumes (the settings panel's rows); the program's, null
    // in runs without sound settings.
    AudioSettings* audio = nullptr;

    // Every one the log-only stand-in (each system replaces its own when it lands), analytics
    // recording to the log only; the panels' match is the scene's when there is one.
    static GameServices LogOnly();
};
