#include "ui/LevelResultPanel.h"

#include "core/GameServices.h"
#include "engine/ui/UiAnimator.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

IMatch* LevelResultPanel::Match() const {
    GameServices* services = Services();
    return services ? services->match.get() : nullptr;
}

void LevelResultPanel::OnPush(bool permanently) {
    Panel::OnPush(permanently);
    IMatch* match = Match();
    _levelCard = match ? match->CurrentLevelCard() : std::nullopt;
    SetupCard(_levelInfo, _levelCard);
    _progressBar.SetValue(0.0f, false);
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
    IMatch* match = Match();
    _progressBar.SetValue(match ? match->ProgressValue() : 0.0f, true);
    _scoreText = FormatPoints(_textFormat, match ? match->PointsCount() : 0, Target());
}

bool LevelResultPanel::Pressable() const {
    const UIController* controller = Controller();
    // The animator's flag drops as soon as hiding starts, so a card on its way out takes no press.
    return !_buttonPressed && controller && controller->TopPanel() == this && Animator().GetBool(engine::ui::kIsShow);
}

void LevelResultPanel::SetupCard(UILevelInfo& info, const std::optional<LevelCard>& card) {
    info.Bind([this](std::string_view key) { return Translate(key); }, Match());
    info.Setup(card ? *card : SampleLevelCard(), "$");
}

void LevelResultPanel::DrawCard(engine::ui::UiFrame& ui, const UILevelInfo& info, glm::vec2 centre, float scale) {
    // The card's natural size; the result cards show it smaller, side by side.
    constexpr glm::vec2 kNatural{460.0f, 290.0f};
    // The card is laid out at full size and scaled about its own centre: at 0.5 it covers 230 by
    // 145.
    ui.PushTransform(centre, scale);
    info.Draw(ui, engine::ui::Rect::FromCenter(centre, kNatural));
    ui.PopTransform();
}

void LevelResultPanel::LogQuestGroupMissing(std::string_view behaviour) {
    spdlog::info("[{}] quest group ({}): no quest panel yet, nothing to bank", ClassName(), behaviour);
}
