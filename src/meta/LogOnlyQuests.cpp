/*
 * Keeps no state: QuestsAvailable answers false, and the other calls return after their log line.
 * The points given to CheckMoney show up in that line but are not added up anywhere.
 */
#include "meta/LogOnlyQuests.h"

#include <spdlog/spdlog.h>

bool LogOnlyQuests::QuestsAvailable() {
    spdlog::info("[QuestSystem] QuestsAvailable: no quests yet, false");
    return false;
}

void LogOnlyQuests::TryUpdatePlayersQuests() { spdlog::info("[QuestSystem] TryUpdatePlayersQuests: no quests yet"); }

void LogOnlyQuests::CheckMoney(int points) { spdlog::info("[QuestSystem] CheckMoney {}: no quests yet", points); }

void LogOnlyQuests::CheckUseContinue() { spdlog::info("[QuestSystem] CheckUseContinue: no quests yet"); }

void LogOnlyQuests::SkipUpdateTime() { spdlog::info("[QuestSystem] SkipUpdateTime: no quests yet"); }
