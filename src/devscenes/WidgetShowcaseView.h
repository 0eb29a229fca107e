#pragma once

#include "devscenes/WidgetShowcase.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawer.h"

#include <memory>

namespace engine {
class Localisation;
}

// The widget showcase as a scene component: the "widgets" dev scene. Made in code (it needs the
// run's localisation, which must outlive it); its pictures go into the UI's atlas on its first
// frame.
class WidgetShowcaseView : public engine::Component, public engine::ui::UiDrawer {
public:
    WidgetShowcaseView(engine::Localisation& localisation, WidgetShowcaseOptions options = {})
        : _localisation(localisation), _options(options) {}

    // Null before the first UI frame.
    WidgetShowcase* Showcase() const { return _showcase.get(); }
    void OnUi(engine::ui::UiFrame& ui) override;

private:
    engine::Localisation& _localisation;
    WidgetShowcaseOptions _options;
    std::unique_ptr<WidgetShowcase> _showcase;
};
