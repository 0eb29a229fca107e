#pragma once

#include "core/GameActions.h"
#include "profile/Records.h"

#include <string_view>

// The first panel at the start of the game, first match wins:
//   1. the consent rule asks for consent                       -> GDPRPanel
//   2. the tutorial is not finished and the tutorial is not Off -> PanelHardTutorial
//   3. otherwise the start page's own steps (owed spins, new cards, the daily bonus, the
//      play panel), which come with the playable game; until then the plain start page.
enum class StartPanelChoice { GDPRPanel, PanelHardTutorial, StartPage };

StartPanelChoice ChooseStartPanel(const profile::SystemData& system, bool needToShowGDPR, TutorialParameter tutorial);

// The panel class to push for a choice ("GDPRPanel", "PanelHardTutorial", "PanelStart").
std::string_view PanelClassOf(StartPanelChoice choice);
