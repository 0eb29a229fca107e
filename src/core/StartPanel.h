#pragma once

#include "core/TutorialParameter.h"
#include "profile/Records.h"

class IStore;
struct GDPRConfig;

// Pushes the run's first panel: consent when the player still has to give it (the store's
// currency decides where consent is needed), then the hard tutorial for a new player, else the
// start page. `player` null counts as a new player; without a store, consent is asked until given.
void PushFirstPanel(const profile::Profile* player, IStore* store, const GDPRConfig* gdprConfig,
                    TutorialParameter tutorialParameter);
