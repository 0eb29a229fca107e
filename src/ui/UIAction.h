#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/BigButton.h"
#include "engine/ui/UiTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class UIController;

// A button that only navigates: it carries this component instead of code of its own. Its
// panel draws it. Template: {"type": "UIAction", "action": "Play", "label": "BUTTON_PLAY",
// "rect": [x, y, width, height] (on the panel's 1280 x 720 reference screen), "tone": "Green",
// "fontSize": 34}.
class UIAction : public engine::Component {
public:
    enum class PanelAction : std::int32_t {
        Play = 1,
        NextLevel = 2,
        Restart = 3,
        Roulette = 4,
        PlayPanel = 5,
        DeckPanel = 6,
        QuestPanel = 7,
        SettingsPanel = 8,
        MarketPanel = 9,
        StackPop = 10,
        GDPRPopup = 11,
    };

    PanelAction action = PanelAction::Play;
    std::string label;             // term key of the button's text
    engine::ui::Rect rect{{0.0f, 0.0f}, {240.0f, 80.0f}};

    // What a click does. Pushes are never immediate.
    void OnClick();
    // Draws the button with `text`; a click runs OnClick. True on the frame of the click. A
    // button that would push a panel the scene lacks is not drawn (that page comes later).
    bool Draw(engine::ui::UiFrame& ui, std::string_view text);
    // The panel class a click pushes; empty for the actions that push none.
    std::string_view TargetPanel() const;
    // Whether the button is drawn: its target panel, if any, is in its controller's scene.
    bool Shown() const;

    void Configure(const engine::JsonReader& fields) override;

private:
    UIController* FindController() const;

    engine::ui::BigButton _button;
};

std::string_view ToString(UIAction::PanelAction action);
std::optional<UIAction::PanelAction> PanelActionNamed(std::string_view name);
