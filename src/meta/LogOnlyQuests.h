#pragma once

#include "meta/Quests.h"

// Stand-in until quests land: one log line per call; no quests are available.
class LogOnlyQuests final : public IQuests {
public:
    bool QuestsAvailable() override;
    void TryUpdatePlayersQuests() override;
    void CheckMoney(int points) override;
    void CheckUseContinue() override;
    void SkipUpdateTime() override;
};
