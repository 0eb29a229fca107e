#pragma once

#include "engine/routine/RoutineHandle.h"
#include "engine/ui/BigButton.h"
#include "ui/Panel.h"
#include "ui/ResultCards.h"

#include <optional>
#include <string>

class IMatchView;

// What the win and lose panels share: the city card of the level just played, its score bar
// with the points text, and the moment the card has popped in (OnCityInfoShowed), when the
// bar fills to the level's progress and the text shows the points made.
//
// The quest group, its banking routine and the quest timer come with the quest panel; until
// then the panels say so in the log and show no quest row.
class LevelResultPanel : public Panel {
public:
    static constexpr float kCityInfoShownAt = 0.5f;   // seconds of real time after the push

    void OnPush(bool permanently) override;
    void OnHide(bool permanently) override;
    // The animation event: the card has popped in.
    virtual void OnCityInfoShowed();

    const std::string& ScoreText() const { return _scoreText; }
    float BarValue() const { return _progressBar.Value(); }
    float BarTarget() const { return _progressBar.Target(); }
    const std::optional<LevelCard>& LevelInfo() const { return _levelInfo; }

protected:
    IMatchView* Match() const;
    // The timeline of the show, started by OnPush; OnCityInfoShowed by default.
    virtual engine::Routine ShowSteps();
    // The shown panel, before its button was pressed: the button acts.
    bool Pressable() const;
    int Target() const { return _levelInfo ? _levelInfo->goal : 0; }
    // The city card of `card` in `rect`, with its translated name and goal.
    void DrawLevelCard(engine::ui::UiFrame& ui, const engine::ui::Rect& rect, const std::optional<LevelCard>& card,
                       const GroupProgress& group, float groupFill, bool completed);
    // Says once per push that the quest row waits for the quest panel.
    void LogQuestGroupMissing(std::string_view behaviour);

    std::optional<LevelCard> _levelInfo;
    GroupProgress _levelGroup;
    SteppedValue _progressBar;
    std::string _scoreText;
    std::string _textFormat = "{0}/{1}";
    bool _buttonPressed = false;   // one press per show
    float _time = 0.0f;            // real seconds since the push

private:
    engine::RoutineHandle _showSteps;
};
