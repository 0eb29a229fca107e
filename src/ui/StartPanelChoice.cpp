/*
 * Picks the first panel by testing the profile and page facts in a fixed order of priority, and
 * maps the choice to a panel class name. Nothing is pushed here, so the rules depend on the
 * arguments alone.
 */
#include "ui/StartPanelChoice.h"

StartPanelChoice ChooseStartPanel(const profile::Profile& player, bool needToShowGDPR, TutorialParameter tutorial,
                                  const StartPageFacts& page) {
    const profile::SystemData& system = player.system;
    if (needToShowGDPR) return StartPanelChoice::GDPRPanel;
    if (!system.tutorialIsFinished && tutorial != TutorialParameter::Off) return StartPanelChoice::PanelHardTutorial;
    if (system.unrolledRolls > 0 && page.hasRoulettePanel) return StartPanelChoice::RoulettePanel;
    if (page.haveObtainedCards && page.hasDeckPanel) return StartPanelChoice::DeckPanel;
    // With the tutorial finished, the bonus ready and the second level never started, level 2
    // gives PlayPanel and level 3 gives DailyBonus.
    if (!page.dailyBonusReady || !system.tutorialIsFinished ||
        (!system.isSecondLevelFirstTimeStarted && player.currentLevel <= 2))
        return StartPanelChoice::PlayPanel;
    return StartPanelChoice::DailyBonus;
}

std::string_view PanelClassOf(StartPanelChoice choice) {
    switch (choice) {
    case StartPanelChoice::GDPRPanel: return "GDPRPanel";
    case StartPanelChoice::PanelHardTutorial: return "PanelHardTutorial";
    case StartPanelChoice::RoulettePanel: return "RoulettePanel";
    case StartPanelChoice::DeckPanel: return "DeckPanel";
    case StartPanelChoice::PlayPanel: return "PlayPanel";
    case StartPanelChoice::DailyBonus: break;
    }
    return {};
}
