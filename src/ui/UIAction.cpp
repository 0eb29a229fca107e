#include "ui/UIAction.h"

#include "core/GameServices.h"
#include "engine/assets/JsonReader.h"
#include "engine/scene/SceneObject.h"
#include "ui/Panel.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

#include <array>
#include <utility>

namespace {

using PanelAction = UIAction::PanelAction;

// This table serves both directions, ToString and PanelActionNamed. A new action needs a row and a
// larger array size; without its row it prints as "unknown" and cannot be named in scene data.
constexpr std::array<std::pair<PanelAction, std::string_view>, 11> kActions{{
    {PanelAction::Play, "Play"},
    {PanelAction::NextLevel, "NextLevel"},
    {PanelAction::Restart, "Restart"},
    {PanelAction::Roulette, "Roulette"},
    {PanelAction::PlayPanel, "PlayPanel"},
    {PanelAction::DeckPanel, "DeckPanel"},
    {PanelAction::QuestPanel, "QuestPanel"},
    {PanelAction::SettingsPanel, "SettingsPanel"},
    {PanelAction::MarketPanel, "MarketPanel"},
    {PanelAction::StackPop, "StackPop"},
    {PanelAction::GDPRPopup, "GDPRPopup"},
}};

constexpr std::array<std::pair<engine::ui::Tone, std::string_view>, 6> kTones{{
    {engine::ui::Tone::Orange, "Orange"},
    {engine::ui::Tone::Green, "Green"},
    {engine::ui::Tone::Blue, "Blue"},
    {engine::ui::Tone::Pink, "Pink"},
    {engine::ui::Tone::Purple, "Purple"},
    {engine::ui::Tone::Yellow, "Yellow"},
}};

} // namespace

std::string_view ToString(PanelAction action) {
    for (const auto& [value, name] : kActions)
        if (value == action) return name;
    return "unknown";
}

std::optional<PanelAction> PanelActionNamed(std::string_view name) {
    for (const auto& [value, known] : kActions)
        if (known == name) return value;
    return std::nullopt;
}

void UIAction::Configure(const engine::JsonReader& fields) {
    std::string actionName(ToString(action)), toneName = "Orange";
    glm::vec4 box{rect.min, rect.Size()};
    // The current size serves as the fallback for an optional field, while a tone that is left out
    // falls back to Orange.
    float fontSize = _button.Style().fontSize;
    if (!fields.Required("action", actionName) || !fields.Optional("label", label) || !fields.Optional("rect", box) ||
        !fields.Optional("tone", toneName) || !fields.Optional("fontSize", fontSize))
        return;
    const auto named = PanelActionNamed(actionName);
    if (!named) {
        fields.FailAt("action", "names no panel action");
        return;
    }
    // Written as a negated "greater than" so that a NaN size fails too; "z <= 0" would let it
    // through.
    if (!(box.z > 0.0f && box.w > 0.0f)) {
        fields.FailAt("rect", "must be [x, y, width, height] with a width and height above 0");
        return;
    }
    // Both limits are exclusive: 4 and 200 themselves are refused, 4.5 and 199 pass.
    if (!(fontSize > 4.0f && fontSize < 200.0f)) {
        fields.FailAt("fontSize", "must be between 4 and 200");
        return;
    }
    std::optional<engine::ui::Tone> tone;
    for (const auto& [value, name] : kTones)
        if (name == toneName) tone = value;
    if (!tone) {
        fields.FailAt("tone", "must be one of Orange, Green, Blue, Pink, Purple, Yellow");
        return;
    }
    // The action, rectangle and style change only here, after every check has passed, so a
    // rejected description leaves those as they were.
    action = *named;
    rect = engine::ui::Rect::FromSize({box.x, box.y}, {box.z, box.w});
    _button.Style().tone = *tone;
    _button.Style().fontSize = fontSize;
}

// An empty result means the action needs no panel of its own, and Shown then keeps the button
// visible. The names must match those pushed in OnClick, or a button could be shown for one panel
// and open another.
std::string_view UIAction::TargetPanel() const {
    switch (action) {
    case PanelAction::Roulette: return "RoulettePanel";
    case PanelAction::PlayPanel: return "PlayPanel";
    case PanelAction::DeckPanel: return "DeckPanel";
    case PanelAction::QuestPanel: return "QuestPanel";
    case PanelAction::SettingsPanel: return "SettingsPanel";
    case PanelAction::MarketPanel: return "MarketPanel";
    case PanelAction::GDPRPopup: return "GDPRPanel";
    case PanelAction::Play:
    case PanelAction::NextLevel:
    case PanelAction::Restart:
    case PanelAction::StackPop: break;
    }
    return {};
}

// The controller of the enclosing panel is preferred; the global instance is used when there is no
// such panel or it has no controller.
UIController* UIAction::FindController() const {
    const Panel* panel = Object().GetComponentInParent<Panel>();
    return panel && panel->Controller() ? panel->Controller() : UIController::Instance();
}

bool UIAction::Shown() const {
    const std::string_view target = TargetPanel();
    if (target.empty()) return true;
    // Without a controller there is no scene to ask; the click reports that.
    const UIController* controller = FindController();
    return !controller || controller->GetPanel(target) != nullptr;
}

bool UIAction::Draw(engine::ui::UiFrame& ui, std::string_view text) {
    // A hidden button returns before its tap target is registered, so scripted input cannot find
    // it either.
    if (!Shown()) return false;
    ui.NameTapTarget(ToString(action), rect);
    if (!_button.Draw(ui, rect, text)) return false;
    OnClick();
    return true;
}

void UIAction::OnClick() {
    UIController* controller = FindController();
    GameServices* services = controller ? controller->Services() : nullptr;
    if (!controller || !services) {
        spdlog::error("[UIAction] {} on \"{}\": no UIController with services to act through", ToString(action),
                      Object().Name());
        return;
    }
    switch (action) {
    case PanelAction::Play: services->match->Play(); return;
    case PanelAction::NextLevel: services->match->NextLevel(); return;
    case PanelAction::Restart: services->match->Restart(true); return;
    case PanelAction::Roulette: controller->PushPanel("RoulettePanel", false); return;
    case PanelAction::PlayPanel:
        if (services->dailyBonus->RewardIsReady() && services->match->CanShowDailyBonusButtonOnPlayPanel()) {
            services->dailyBonus->TryToShowDailyBonus();
        } else {
            controller->PushPanel("PlayPanel", false);
        }
        return;
    case PanelAction::DeckPanel: controller->PushPanel("DeckPanel", false); return;
    case PanelAction::QuestPanel: controller->PushPanel("QuestPanel", false); return;
    case PanelAction::SettingsPanel: controller->PushPanel("SettingsPanel", false); return;
    case PanelAction::MarketPanel: controller->PushPanel("MarketPanel", false); return;
    case PanelAction::StackPop: controller->Pop(false); return;
    case PanelAction::GDPRPopup: controller->PushPanel("GDPRPanel", false); return;
    }
}
