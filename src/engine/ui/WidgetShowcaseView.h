#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/WidgetShowcase.h"

#include <memory>

namespace engine {
class Localisation;
}

namespace engine::ui {

// The widget showcase as a scene component: the "widgets" dev scene. Made in code (it needs the
// run's localisation, which must outlive it); its pictures go into the UI's atlas on its first
// frame.
class WidgetShowcaseView : public Component, public UiDrawer {
public:
    WidgetShowcaseView(Localisation& localisation, WidgetShowcaseOptions options = {})
        : _localisation(localisation), _options(options) {}

    // Null before the first UI frame.
    WidgetShowcase* Showcase() const { return _showcase.get(); }
    void OnUi(UiFrame& ui) override;

private:
    Localisation& _localisation;
    WidgetShowcaseOptions _options;
    std::unique_ptr<WidgetShowcase> _showcase;
};

} // namespace engine::ui
