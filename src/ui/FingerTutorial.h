#pragma once

// The finger-tutorial overlay as the panel stack reaches it: shown over panels that ask for it
// while a new player aims. The game's overlay is PanelTutorial.
class FingerTutorial {
public:
    virtual ~FingerTutorial() = default;
    virtual void ShowTutorial() = 0;
    virtual void HideTutorial() = 0;
    // Shows it again after a short wait (the match asks when an aim is cancelled).
    virtual void StartTimerForTutorial() = 0;
};

// What the controller falls back to in a scene without a PanelTutorial (dev scenes, tools):
// one log line per request; nothing is drawn.
class LogOnlyFingerTutorial final : public FingerTutorial {
public:
    void ShowTutorial() override;
    void HideTutorial() override;
    void StartTimerForTutorial() override;
    int Shown() const { return _shown; }

private:
    int _shown = 0;   // show requests minus hide requests, for tests
};
