#include "ui/StartPanelChoice.h"

StartPanelChoice ChooseStartPanel(const profile::SystemData& system, bool needToShowGDPR, TutorialParameter tutorial) {
    if (needToShowGDPR) return StartPanelChoice::GDPRPanel;
    if (!system.tutorialIsFinished && tutorial != TutorialParameter::Off) return StartPanelChoice::PanelHardTutorial;
    return StartPanelChoice::StartPage;
}

std::string_view PanelClassOf(StartPanelChoice choice) {
    switch (choice) {
    case StartPanelChoice::GDPRPanel: return "GDPRPanel";
    case StartPanelChoice::PanelHardTutorial: return "PanelHardTutorial";
    case StartPanelChoice::StartPage: break;
    }
    return "PanelStart";
}
