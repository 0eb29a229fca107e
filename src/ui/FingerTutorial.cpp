#include "ui/FingerTutorial.h"

#include <spdlog/spdlog.h>

void LogOnlyFingerTutorial::ShowTutorial() {
    ++_shown;
    spdlog::info("[PanelTutorial] show the finger tutorial: this scene has no overlay");
}

void LogOnlyFingerTutorial::HideTutorial() {
    --_shown;
    spdlog::info("[PanelTutorial] hide the finger tutorial: this scene has no overlay");
}

void LogOnlyFingerTutorial::StartTimerForTutorial() {
    spdlog::info("[PanelTutorial] restart the finger tutorial's timer: this scene has no overlay");
}
