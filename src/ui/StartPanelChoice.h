#pragma once

#include "core/TutorialParameter.h"
#include "profile/Records.h"

#include <string_view>

// What the start page's steps need to know beyond the profile. A step whose panel the scene
// does not have (yet) is passed over.
struct StartPageFacts {
    bool hasRoulettePanel = false;
    bool hasDeckPanel = false;
    bool haveObtainedCards = false;   // newly obtained cards wait to be shown
    bool dailyBonusReady = false;
};

// The first panel at the start of the game, first match wins:
//   1. the consent rule asks for consent                          -> GDPRPanel
//   2. the tutorial is not finished and the tutorial is not Off    -> PanelHardTutorial
//   3. roulette spins are owed (and the scene has the roulette)    -> RoulettePanel
//   4. new cards wait to be shown (and the scene has the deck)     -> DeckPanel
//   5. the daily bonus is not ready, or the tutorial is not finished, or the second level was
//      never started and the current level is 2 or below           -> PlayPanel
//   6. otherwise the daily bonus shows itself                      -> DailyBonus (nothing pushed)
enum class StartPanelChoice { GDPRPanel, PanelHardTutorial, RoulettePanel, DeckPanel, PlayPanel, DailyBonus };

StartPanelChoice ChooseStartPanel(const profile::Profile& player, bool needToShowGDPR, TutorialParameter tutorial,
                                  const StartPageFacts& page = {});

// The panel class to push for a choice ("GDPRPanel", "PlayPanel", ...); empty for DailyBonus.
std::string_view PanelClassOf(StartPanelChoice choice);
