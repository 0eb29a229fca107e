#include "ui/LevelResultPanel.h"

#include "core/GameServices.h"
#include "engine/ui/UiAnimator.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

IMatchView* LevelResultPanel::Match() const {
    GameServices* services = Services();
    return services ? services->match.get() : nullptr;
}

void LevelResultPanel::OnPush(bool permanently) {
    Panel::OnPush(permanently);
    IMatchView* match = Match();
    _levelInfo = match ? match->CurrentLevelCard() : std::nullopt;
    _levelGroup = match && _levelInfo ? GroupProgressOf(*match, _levelInfo->levelIndex) : GroupProgress{};
    _progressBar.Set(0.0f, false);
    _scoreText = FormatPoints(_textFormat, 0, Target());
    _buttonPressed = false;
    _time = 0.0f;
    if (!match) spdlog::info("[{}] no match: the card shows no level", ClassName());
    _showSteps.Stop();
    if (IsLive()) _showSteps = StartRoutine(ShowSteps());
}

void LevelResultPanel::OnHide(bool permanently) {
    Panel::OnHide(permanently);
    _showSteps.Stop();
}

engine::Routine LevelResultPanel::ShowSteps() {
    co_await engine::WaitRealSeconds(kCityInfoShownAt);
    OnCityInfoShowed();
}

void LevelResultPanel::OnCityInfoShowed() {
    IMatchView* match = Match();
    _progressBar.Set(match ? match->ProgressValue() : 0.0f, true);
    _scoreText = FormatPoints(_textFormat, match ? match->PointsCount() : 0, Target());
}

bool LevelResultPanel::Pressable() const {
    const UIController* controller = Controller();
    return !_buttonPressed && controller && controller->TopPanel() == this && Animator().GetBool(engine::ui::kIsShow);
}

void LevelResultPanel::DrawLevelCard(engine::ui::UiFrame& ui, const engine::ui::Rect& rect, const std::optional<LevelCard>& card,
                                     const GroupProgress& group, float groupFill, bool completed) {
    std::string goal;
    if (card) {
        goal = Translate("LABEL_MAKE");
        const std::string_view digits = "{CITY_GOAL_DIGITS}";
        if (const auto at = goal.find(digits); at != std::string::npos) goal.replace(at, digits.size(), std::to_string(card->goal));
        goal += "$";
    }
    CityCardLook look;
    look.card = card ? &*card : nullptr;
    look.name = card && !card->cityName.empty() ? std::string_view(Translate(card->cityName)) : std::string_view();
    std::string name(look.name);   // Translate's text may be replaced by the next lookup
    look.name = name;
    look.goal = goal;
    look.group = group;
    look.groupFill = groupFill;
    look.completed = completed;
    DrawCityCard(ui, rect, look);
}

void LevelResultPanel::LogQuestGroupMissing(std::string_view behaviour) {
    spdlog::info("[{}] quest group ({}): no quest panel yet, nothing to bank", ClassName(), behaviour);
}
