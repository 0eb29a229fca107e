#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "profile/Enums.h"

namespace engine {
class JsonReader;
class LineRenderer;
class SceneObject;
}

// A tutorial line drawn for one ball type instead of the station's default line.
struct TutorialByBall {
    profile::BallType BallType = profile::BallType::Ball01_Starter;
    engine::Ref<engine::LineRenderer> CustomLineRenderer;
    std::string linePath;  // the line's object below the station, "TutorialLines/Fire"

    // {"ballType": "Ball05_Blue", "line": "TutorialLines/Blue"}
    bool ReadJson(const engine::JsonReader& reader);
};

// A station's tutorial lines: the arc that shows a new player where to throw, by default one
// line, or a line of its own for some ball types. A line is shown by activating its object.
class TutorialLines {
public:
    std::vector<TutorialByBall> _customTutorialLines;

    // The default line is the LineRenderer of the child "TutorialLine"; custom lines are looked
    // up by their paths (a missing one is logged and skipped).
    void FindLines(engine::SceneObject& station);
    // Hides every line, then shows the custom line of `ballType`, or the default line when none
    // matches. Nothing happens without a default line.
    void Show(profile::BallType ballType);
    void HideAll();

    engine::LineRenderer* DefaultLine() const { return _tutorialLine.Get(); }
    // The line on show, or null.
    engine::LineRenderer* Shown() const;

private:
    engine::Ref<engine::LineRenderer> _tutorialLine;
};
