#include "devscenes/WidgetShowcaseView.h"

void WidgetShowcaseView::OnUi(engine::ui::UiFrame& ui) {
    if (!_showcase) _showcase = std::make_unique<WidgetShowcase>(ui.Sprites(), _localisation, _options);
    _showcase->Draw(ui);
}
