#pragma once

#include "engine/scene/Component.h"

// Asks the match controller for the first panel (`Game.PushStartPanel()`) once the scene has
// started: consent, the hard tutorial or the start page. For a scene whose UIController has no
// default panel; the match controller does this itself on its first frame.
class StartPanelOnStart : public engine::Component {
protected:
    void Start() override;
};
