#pragma once

#include "engine/routine/RoutineHandle.h"
#include "engine/ui/BigButton.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/ResultCards.h"
#include "ui/UILevelInfo.h"

#include <optional>
#include <string>

class IMatch;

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
    const ::ProgressBar& Bar() const { return _progressBar; }
    const UILevelInfo& LevelInfo() const { return _levelInfo; }

protected:
    IMatch* Match() const;
    // The timeline of the show, started by OnPush; OnCityInfoShowed by default.
    virtual engine::Routine ShowSteps();
    // The shown panel, before its button was pressed: the button acts.
    bool Pressable() const;
    int Target() const { return _levelCard ? _levelCard->goal : 0; }
    // Fills `info` from `card` (the sample city without one), translating with this panel.
    void SetupCard(UILevelInfo& info, const std::optional<LevelCard>& card);
    // A city card drawn at `scale` of its natural size around `centre`.
    static void DrawCard(engine::ui::UiFrame& ui, const UILevelInfo& info, glm::vec2 centre, float scale);
    // Says once per push that the quest row waits for the quest panel.
    void LogQuestGroupMissing(std::string_view behaviour);

    std::optional<LevelCard> _levelCard;   // of the level just played; none without a match
    UILevelInfo _levelInfo;
    ::ProgressBar _progressBar;   // the game's bar, not engine::ui::ProgressBar
    std::string _scoreText;
    std::string _textFormat = "{0}/{1}";
    bool _buttonPressed = false;   // one press per show
    float _time = 0.0f;            // real seconds since the push

private:
    engine::RoutineHandle _showSteps;
};
