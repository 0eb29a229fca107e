#include "ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/ContinuePanel.h"
#include "ui/GDPRPanel.h"
#include "ui/HUDPanel.h"
#include "ui/LosePanel.h"
#include "ui/PanelHardTutorial.h"
#include "ui/PanelTutorial.h"
#include "ui/LeaderBoardPanel.h"
#include "ui/LeaderBoardSignInPanel.h"
#include "ui/PlayPanel.h"
#include "ui/Popup.h"
#include "ui/RatePromptPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/SkipPanel.h"
#include "ui/UIAction.h"
#include "ui/UIController.h"
#include "ui/WinPanel.h"

void RegisterUiComponents(engine::ComponentRegistry& components) {
    components.Register<UIController>("UIController");
    components.Register<UIAction>("UIAction");
    components.Register<PanelTutorial>("PanelTutorial");
    components.Register<PlayPanel>("PlayPanel");
    components.Register<HUDPanel>("HUDPanel");
    components.Register<Popup>("Popup");
    components.Register<SettingsPanel>("SettingsPanel");
    components.Register<GDPRPanel>("GDPRPanel");
    components.Register<PanelHardTutorial>("PanelHardTutorial");
    components.Register<WinPanel>("WinPanel");
    components.Register<LosePanel>("LosePanel");
    components.Register<ContinuePanel>("ContinuePanel");
    components.Register<SkipPanel>("SkipPanel");
    components.Register<RatePromptPanel>("RatePromptPanel");
    components.Register<LeaderBoardSignInPanel>("LeaderBoardSignInPanel");
    components.Register<LeaderBoardPanel>("LeaderBoardPanel");
}

const std::vector<std::string>& PanelClasses() {
    static const std::vector<std::string> classes{"PlayPanel",     "HUDPanel",  "Popup",         "SettingsPanel", "GDPRPanel",
                                                  "PanelHardTutorial", "WinPanel", "LosePanel", "ContinuePanel", "SkipPanel",
                                                  "RatePromptPanel", "LeaderBoardSignInPanel", "LeaderBoardPanel"};
    return classes;
}
