#pragma once

#include "core/MatchView.h"

#include <map>
#include <string>
#include <vector>

// The match as the panels read it, steered by the test; the operations are written down.
// Group ends follow the game's first groups (1-2, 3-4, 5-7, 8-10, 11-13) unless set.
class FakeMatch final : public IMatchView {
public:
    bool HasMatch() const override { return card.has_value(); }
    MatchState GameState() const override { return state; }
    int PointsCount() const override { return points; }
    float ProgressValue() const override {
        if (!card || card->goal <= 0) return 0.0f;
        const float value = static_cast<float>(points) / static_cast<float>(card->goal);
        return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    }
    int CurrentLevel() const override { return currentLevel; }
    int CurrentRingPointIndx() const override { return ringPoint; }
    std::optional<LevelCard> CurrentLevelCard() const override { return card; }
    std::optional<LevelCard> LevelCardFor(int levelIndex) const override {
        if (!card) return std::nullopt;
        LevelCard next = *card;
        next.levelIndex = levelIndex;
        next.groupEnd = GetLevelsCountInGroup(levelIndex);
        return next;
    }
    int GetLevelsCountInGroup(int levelIndex) const override {
        ++groupEndReads;
        if (levelIndex <= 0) return 1;
        for (const int end : groupEnds)
            if (levelIndex <= end) return end;
        return levelIndex;
    }
    bool ShowAim() const override { return showAim; }
    glm::vec2 DragStartPosition() const override { return dragStart; }
    std::optional<PullHint> TutorialPull(glm::vec2, float) const override { return std::nullopt; }
    std::string BallSpriteForRing(int) const override { return "Balls/Ball01_Starter"; }
    profile::BallType GetRandomBall() override {
        const profile::BallType ball = randomBalls.empty() ? profile::BallType::Ball01_Starter
                                                           : randomBalls[nextRandom++ % randomBalls.size()];
        drawnBalls.push_back(ball);
        return ball;
    }
    std::string GetBallSprite(profile::BallType type) const override {
        return "Balls/Ball" + std::to_string(static_cast<int>(type));
    }
    void Continue() override { calls.push_back("Continue"); }
    void SkipRing() override { calls.push_back("SkipRing"); }
    void UpdateBalls() override { calls.push_back("UpdateBalls"); }
    bool TakeNeedShowRateUS() override {
        const bool was = needShowRateUS;
        needShowRateUS = false;
        return was;
    }
    bool IsInGameSkipButtonActive() const override { return skipButtonActive; }

    // A level card with bright colours and a small skyline.
    static LevelCard Card(int levelIndex, int groupEnd, int goal, std::string cityName = "CITY_OLD_TOWN") {
        LevelCard c;
        c.levelIndex = levelIndex;
        c.groupEnd = groupEnd;
        c.goal = goal;
        c.cityName = std::move(cityName);
        c.boardColors.background = {0.35f, 0.7f, 1.0f, 1.0f};
        c.boardColors.silhouette = {0.1f, 0.3f, 0.6f, 1.0f};
        c.boardColors.name = {1.0f, 0.85f, 0.2f, 1.0f};
        c.boardColors.goal = {1.0f, 1.0f, 1.0f, 1.0f};
        c.boardColors.border = {1.0f, 0.5f, 0.1f, 1.0f};
        c.silhouette.name = "test";
        c.silhouette.blocks = {{0.05f, 0.2f, 0.6f, 0.0f}, {0.3f, 0.15f, 0.9f, 0.2f}, {0.55f, 0.3f, 0.5f, 0.0f}};
        return c;
    }

    // Level 5 in the group that ends at 7, goal 120. Reset it to play without a match, since
    // `HasMatch` only looks at whether a card is there.
    std::optional<LevelCard> card = Card(5, 7, 120);
    MatchState state = MatchState::Aim;
    int points = 0;
    int currentLevel = 6;
    int ringPoint = 0;
    bool showAim = false;
    glm::vec2 dragStart{0.0f};
    bool needShowRateUS = false;
    bool skipButtonActive = false;
    std::vector<int> groupEnds{2, 4, 7, 10, 13};
    std::vector<profile::BallType> randomBalls;
    std::vector<profile::BallType> drawnBalls;
    std::vector<std::string> calls;
    // Mutable because the const `GetLevelsCountInGroup` counts its own calls.
    mutable int groupEndReads = 0;

private:
    // Keeps running when a test replaces `randomBalls`, so the new list may not start at its first
    // entry.
    std::size_t nextRandom = 0;
};
