#include "ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/PanelStart.h"
#include "ui/Popup.h"
#include "ui/UIAction.h"
#include "ui/UIController.h"

void RegisterUiComponents(engine::ComponentRegistry& components) {
    components.Register<UIController>("UIController");
    components.Register<UIAction>("UIAction");
    components.Register<PanelStart>("PanelStart");
    components.Register<Popup>("Popup");
}

const std::vector<std::string>& PanelClasses() {
    static const std::vector<std::string> classes{"PanelStart", "Popup"};
    return classes;
}
