#pragma once

#include "engine/ui/Interaction.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <string_view>

namespace engine::ui {

// What a collectible card shows. Texts are already translated and may carry markup.
struct CardFace {
    std::string_view title;   // the name band at the bottom
    std::string_view icon;    // sprite name
    Color frame = Color::Hex(0x8FA6BC);   // the frame's and the name band's colour (a rarity's, say)
    std::string_view badge;   // the level badge at the top left ("LVL 3"); empty: none
    bool locked = false;      // darkened, with a padlock
    bool highlighted = false; // a glowing frame: would take a drop, is selected
};

// A portrait card: a frame in the face's colour, the icon on a light inner panel, a level
// badge and a name band. Stateless.
void DrawCard(UiFrame& ui, const Rect& rect, const CardFace& face);

// A card that is also a button, with the big button's press animation.
class CardButton {
public:
    bool Draw(UiFrame& ui, const Rect& rect, const CardFace& face, bool enabled = true);
    float PressScale() const { return _press.value; }

private:
    Spring _press{1.0f, 0.0f};
};

} // namespace engine::ui
