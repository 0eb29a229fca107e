#pragma once

#include "engine/ui/BigButton.h"
#include "engine/ui/UiTypes.h"
#include "profile/Enums.h"
#include "ui/Panel.h"
#include "ui/UILevelInfo.h"

#include <string>

// The start page between levels: the next city with its goal, Play, the navigation buttons
// (a button whose panel the scene lacks is not shown), a ball icon that keeps changing, the
// leaderboard button where the platform has one and the quests button once quests are open.
// A new player is sent on to the hard tutorial instead. The back key asks whether to quit.
//
// Template fields: those of Panel, and "changeBallIconTime" (seconds, 2.5 by default).
class PlayPanel : public Panel {
public:
    void OnPush(bool permanently) override;
    void OnBackKeyPressed() override;
    void Update() override;

    // `Game.Play()`.
    void StartGame();
    // The leaderboard button: opens the board, signing in first when needed.
    void PressLeaderBoard();
    // The quests button: the quest panel.
    void PressQuests();

    // View state, for tests and tools.
    const UILevelInfo& LevelInfo() const { return _levelInfo; }
    bool QuestsButtonShown() const { return _questsButtonShown; }
    bool LeaderBoardButtonShown() const { return _leaderBoardButtonShown; }
    profile::BallType BallIcon() const { return _prevRandomBall; }
    const std::string& BallIconSprite() const { return _ballIconSprite; }

    // On the reference screen, for scripted input.
    static engine::ui::Rect LevelInfoRect();
    static engine::ui::Rect LeaderBoardButtonRect();
    static engine::ui::Rect QuestsButtonRect();
    static engine::ui::Rect BallIconRect();

    void Configure(const engine::JsonReader& fields) override;

protected:
    void OnAwake() override;
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    bool TutorialIsFinished() const;
    void FillLevelInfo();
    void ShowRatePromptIfDue();
    void ShowRandomBall();
    void DrawBallIcon(engine::ui::UiFrame& ui);

    UILevelInfo _levelInfo;
    engine::ui::BigButton _questsButton;
    engine::ui::BigButton _leaderBoardButton;
    bool _questsButtonShown = false;
    bool _leaderBoardButtonShown = false;
    bool _offerLogged = false;
    float _changeBallIconTime = 2.5f;   // seconds
    float _iconShowStartTime = 0.0f;    // seconds: game time at a push, real time after
    profile::BallType _prevRandomBall = profile::BallType::Ball01_Starter;
    std::string _ballIconSprite;
    float _iconAge = 0.0f;              // real seconds since the icon last changed (its pop-in)
};
