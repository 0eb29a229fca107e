#pragma once

#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
}

// Registers the UI shell's components under their template names: "UIController", "UIAction"
// and one per panel class, named after it ("PlayPanel", "Popup"), the finger hint
// "PanelTutorial".
void RegisterUiComponents(engine::ComponentRegistry& components);

// The panel classes there are, each with its template "UI/Panels/<class>" (for "panel:<class>").
const std::vector<std::string>& PanelClasses();
