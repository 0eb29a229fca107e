#pragma once

// The three-quest system as the match reaches it.
class IQuests {
public:
    virtual ~IQuests() = default;
    virtual bool QuestsAvailable() = 0;
    virtual void TryUpdatePlayersQuests() = 0;
    // Points scored, for the quests that count them.
    virtual void CheckMoney(int points) = 0;
    virtual void CheckUseContinue() = 0;
    // Debug menu: the quest timers run out now.
    virtual void SkipUpdateTime() = 0;
};
