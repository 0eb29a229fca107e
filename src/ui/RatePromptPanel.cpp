#include "ui/RatePromptPanel.h"

#include "engine/ui/Interaction.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace engine::ui;

constexpr Rect kRateCard = Rect::FromCenter({640.0f, 370.0f}, {660.0f, 460.0f});
constexpr float kRateStarSize = 84.0f;
constexpr float kRateStarGap = 18.0f;
constexpr float kRateStarsY = 352.0f;

} // namespace

Rect RatePromptPanel::CardRect() { return kRateCard; }

Rect RatePromptPanel::StarRect(int star) {
    const float row = kStars * kRateStarSize + (kStars - 1) * kRateStarGap;
    const float x = kRateCard.Center().x - row * 0.5f + (star - 1) * (kRateStarSize + kRateStarGap);
    return Rect::FromSize({x, kRateStarsY - kRateStarSize * 0.5f}, {kRateStarSize, kRateStarSize});
}

Rect RatePromptPanel::RateButtonRect() { return Rect::FromCenter({kRateCard.Center().x, 458.0f}, {320.0f, 80.0f}); }
Rect RatePromptPanel::LaterButtonRect() { return Rect::FromCenter({kRateCard.Center().x - 130.0f, 550.0f}, {230.0f, 62.0f}); }
Rect RatePromptPanel::NeverButtonRect() { return Rect::FromCenter({kRateCard.Center().x + 130.0f, 550.0f}, {230.0f, 62.0f}); }

void RatePromptPanel::OnAwake() {
    BigButtonStyle rate;
    rate.tone = Tone::Green;
    rate.fontSize = 34.0f;
    _rateButton = BigButton(rate);
    BigButtonStyle later;
    later.tone = Tone::Blue;
    later.fontSize = 26.0f;
    _laterButton = BigButton(later);
    BigButtonStyle never = later;
    never.tone = Tone::Pink;
    _neverButton = BigButton(never);
}

void RatePromptPanel::SetPrompt(Prompt prompt) {
    _prompt = std::move(prompt);
    _stars = 0;
    _starPop.fill(0.0f);
}

void RatePromptPanel::ChooseStars(int stars) { _stars = std::clamp(stars, 0, kStars); }

bool RatePromptPanel::Close() {
    UIController* controller = Controller();
    if (!controller || controller->TopPanel() != this || !Animator().GetBool(kIsShow)) return false;
    controller->Pop(false);
    return true;
}

void RatePromptPanel::Rate() {
    if (_stars < 1) {
        spdlog::info("[RatePromptPanel] rate pressed with no star chosen: nothing to send");
        return;
    }
    // The answers are kept first: a new showing could replace them.
    const auto onRate = _prompt.onRate;
    const int stars = _stars;
    if (!Close()) return;
    if (onRate) onRate(stars);
}

void RatePromptPanel::Later() {
    const auto onLater = _prompt.onLater;
    if (Close() && onLater) onLater();
}

void RatePromptPanel::Never() {
    const auto onNever = _prompt.onNever;
    if (Close() && onNever) onNever();
}

const std::string& RatePromptPanel::Text(const std::string& text, const char* termKey) const {
    return text.empty() ? Translate(termKey) : text;
}

void RatePromptPanel::DrawStar(UiFrame& ui, int star) {
    const UiTheme& theme = ui.Theme();
    const Rect rect = StarRect(star);
    ui.NameTapTarget("_star" + std::to_string(star), rect);
    const Interaction input = Interact(ui, ui.Id(&_starPop[star - 1]), rect);
    if (input.clicked) ChooseStars(star);
    const bool lit = star <= _stars;
    float& pop = _starPop[star - 1];
    pop = lit ? std::min(1.0f, pop + ui.Dt() * 6.0f) : 0.0f;
    // A lit star swells a little past its size, then settles.
    const float swell = lit ? 1.0f + 0.18f * std::sin(pop * 3.14159f) : (input.hovered ? 1.05f : 1.0f);
    const glm::vec2 centre = rect.Center();
    const float outer = kRateStarSize * 0.5f * swell;
    FillStar(ui, centre + glm::vec2(0.0f, 4.0f), outer + theme.outline * 1.5f, outer * 0.48f + theme.outline, theme.ink);
    FillStar(ui, centre, outer + theme.outline * 1.5f, outer * 0.48f + theme.outline, theme.ink);
    const Color face = lit ? theme.yellow : Color::Hex(0xD5DCE8);
    FillStar(ui, centre, outer, outer * 0.48f, face.Shade(-0.12f));
    FillStar(ui, centre - glm::vec2(0.0f, outer * 0.06f), outer * 0.86f, outer * 0.4f, face.Shade(lit ? 0.18f : 0.1f));
}

void RatePromptPanel::DrawContent(UiFrame& ui) {
    PanelCardStyle style;
    style.header = Tone::Yellow;
    const Rect content = PanelCard(ui, kRateCard, Text(_prompt.title, kTitleKey), style);
    LabelStyle message;
    message.size = 28.0f;
    message.color = Color::Hex(0x2A3866);
    message.outlineWidth = 0.0f;
    message.shadow.a = 0;
    message.wrap = true;
    Label(ui, {content.min + glm::vec2(24.0f, 6.0f), {content.max.x - 24.0f, StarRect(1).min.y - 8.0f}}, Text(_prompt.message, kMessageKey),
          message);
    for (int star = 1; star <= kStars; ++star) DrawStar(ui, star);

    const bool rateable = _stars > 0;
    ui.NameTapTarget("_rateButton", RateButtonRect(), rateable);
    if (_rateButton.Draw(ui, RateButtonRect(), Text(_prompt.rateButton, kRateKey), rateable)) {
        Rate();
        return;
    }
    ui.NameTapTarget("_laterButton", LaterButtonRect());
    if (_laterButton.Draw(ui, LaterButtonRect(), Text(_prompt.laterButton, kLaterKey))) {
        Later();
        return;
    }
    ui.NameTapTarget("_neverButton", NeverButtonRect());
    if (_neverButton.Draw(ui, NeverButtonRect(), Text(_prompt.neverButton, kNeverKey))) Never();
}
