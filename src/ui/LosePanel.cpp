#include "ui/LosePanel.h"

#include "core/GameServices.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/UiPaint.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace {

using namespace engine::ui;

constexpr Rect kLoseCard = Rect::FromCenter({640.0f, 380.0f}, {640.0f, 580.0f});
constexpr Rect kLoseLevelCard = Rect::FromCenter({700.0f, 290.0f}, {360.0f, 210.0f});
constexpr glm::vec2 kLoseBall{420.0f, 290.0f};
constexpr Rect kLoseBar = Rect::FromCenter({660.0f, 452.0f}, {440.0f, 44.0f});
constexpr Rect kLoseRestartButton = Rect::FromCenter({640.0f, 572.0f}, {360.0f, 96.0f});

} // namespace

void LosePanel::OnPush(bool permanently) {
    LevelResultPanel::OnPush(permanently);
    LogQuestGroupMissing("ShowDeckPanel, wait 1.5 s");
    // The ads service has no separate load step yet: its interstitials are ready when asked.
    spdlog::info("[LosePanel] load interstitial {}: the ads service loads on demand", ToString(ADSInterstitialType::LoseInterstitial));
}

void LosePanel::Restart() {
    if (!Pressable()) return;
    _buttonPressed = true;
    if (GameServices* services = Services(); services && services->match) services->match->Restart(true);
}

void LosePanel::DrawContent(UiFrame& ui) {
    _time += ui.Dt();
    _progressBar.Step();
    _levelInfo.Step();
    const UiTheme& theme = ui.Theme();
    PanelCardStyle style;
    style.header = Tone::Pink;
    PanelCard(ui, kLoseCard, Translate("LABEL_LEVEL_FAILED"), style);

    // The ball sits a little deflated and sways, with a brave little frown.
    const float sway = std::sin(_time * 2.2f);
    // Twice the sway's frequency, so the ball swells and shrinks twice for each swing from side to
    // side.
    const float squash = 1.0f + 0.03f * std::sin(_time * 4.4f);
    FillRect(ui, Rect::FromCenter(kLoseBall + glm::vec2(0.0f, 88.0f), {150.0f - 10.0f * sway, 18.0f}), theme.shadow, 9.0f);
    // The pivot is 80 units below the ball's centre, so that point stays still while the scale
    // moves between 0.97 and 1.03.
    ui.PushTransform(kLoseBall + glm::vec2(0.0f, 80.0f), squash);
    DrawBall(ui, kLoseBall + glm::vec2(sway * 4.0f, 0.0f), 80.0f, {}, 0.35f + 0.12f * sway);
    DrawSadFace(ui, kLoseBall + glm::vec2(sway * 4.0f, 4.0f), 64.0f);
    ui.PopTransform();
    // A single tear-drop of sweat that comes back now and then.
    const float drop = std::fmod(_time, 2.6f);
    // Visible for the first 1.2 s of each 2.6 s. At 0.6 s the drop has sunk 18 units and its alpha
    // is 115; the test also keeps the alpha from going negative before the cast.
    if (drop < 1.2f) {
        const glm::vec2 at = kLoseBall + glm::vec2(62.0f, -60.0f + drop * 30.0f);
        FillCircle(ui, at, 9.0f, Color::Hex(0x8FD3FF, static_cast<std::uint8_t>(230 * (1.0f - drop / 1.2f))));
    }

    // The 460 is the natural width in LevelResultPanel::DrawCard, so both must change together.
    // The scale follows the width alone: 360 / 460 is about 0.78.
    DrawCard(ui, _levelInfo, kLoseLevelCard.Center(), kLoseLevelCard.Width() / 460.0f);
    DrawScoreBar(ui, kLoseBar, _progressBar.SliderValue(), _scoreText);

    LabelStyle hint;
    hint.size = 28.0f;
    hint.color = Color::Hex(0x5A668A);
    hint.outlineWidth = 0.0f;
    hint.shadow.a = 0;
    Label(ui, Rect::FromCenter({640.0f, 500.0f}, {560.0f, 36.0f}), Translate("LABEL_LOSE_HINT"), hint);

    const bool pressable = Pressable();
    ui.NameTapTarget("_buttonRestart", kLoseRestartButton, pressable);
    if (_buttonRestart.Draw(ui, kLoseRestartButton, Translate("BUTTON_RESTART"), pressable)) Restart();
}
