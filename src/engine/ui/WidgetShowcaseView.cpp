/*
 * Draws one lazily built showcase per view.
 */
#include "engine/ui/WidgetShowcaseView.h"

namespace engine::ui {

void WidgetShowcaseView::OnUi(UiFrame& ui) {
    // Built here since its constructor needs the frame's sprite atlas.
    if (!_showcase) _showcase = std::make_unique<WidgetShowcase>(ui.Sprites(), _localisation, _options);
    _showcase->Draw(ui);
}

} // namespace engine::ui
