/*
 * Resolves a station's line renderers by path and switches their objects on and off. FindLines has
 * to run before Show, which returns at once while the default line is unresolved. Which line is on
 * show is not stored: Shown reads it back from the active flags of the objects.
 */
#include "gameplay/TutorialLines.h"

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"

namespace {

// Gives null both for a missing object and for an object without a renderer, so callers have one
// case to test.
engine::LineRenderer* LineAt(engine::SceneObject& station, const std::string& path) {
    engine::SceneObject* object = station.Find(path);
    return object ? object->GetComponent<engine::LineRenderer>() : nullptr;
}

void SetShown(const engine::Ref<engine::LineRenderer>& line, bool shown) {
    // A reference that holds no renderer is passed over, which lets HideAll run over entries whose
    // line was not found.
    if (engine::LineRenderer* renderer = line.Get()) renderer->Object().SetActive(shown);
}

}  // namespace

bool TutorialByBall::ReadJson(const engine::JsonReader& reader) {
    std::string name;
    if (!reader.Required("ballType", name) || !reader.Required("line", linePath)) return false;
    for (const auto& [value, text] : profile::EnumNames<profile::BallType>()) {
        if (name == text) {
            BallType = profile::FromWire<profile::BallType>(value);
            return true;
        }
    }
    return reader.FailAt("ballType", "\"" + name + "\" is not a ball type");
}

void TutorialLines::FindLines(engine::SceneObject& station) {
    _tutorialLine = LineAt(station, "TutorialLine");
    for (TutorialByBall& custom : _customTutorialLines) {
        custom.CustomLineRenderer = LineAt(station, custom.linePath);
        if (!custom.CustomLineRenderer)
            spdlog::warn("[RingPoint] {}: tutorial line {} has no line renderer", station.Name(), custom.linePath);
    }
}

void TutorialLines::HideAll() {
    for (const TutorialByBall& custom : _customTutorialLines) SetShown(custom.CustomLineRenderer, false);
    SetShown(_tutorialLine, false);
}

void TutorialLines::Show(profile::BallType ballType) {
    if (!_tutorialLine) return;
    // Hiding first removes the line of an earlier ball type, which would otherwise stay visible
    // beside the new one.
    HideAll();
    for (const TutorialByBall& custom : _customTutorialLines) {
        // The first entry with this type and a resolved line wins. An entry whose line is missing
        // does not end the search, so its ball type can still fall through to the default line.
        if (custom.BallType == ballType && custom.CustomLineRenderer) {
            SetShown(custom.CustomLineRenderer, true);
            return;
        }
    }
    SetShown(_tutorialLine, true);
}

engine::LineRenderer* TutorialLines::Shown() const {
    for (const TutorialByBall& custom : _customTutorialLines)
        if (engine::LineRenderer* line = custom.CustomLineRenderer.Get(); line && line->Object().ActiveSelf()) return line;
    engine::LineRenderer* line = _tutorialLine.Get();
    return line && line->Object().ActiveSelf() ? line : nullptr;
}
