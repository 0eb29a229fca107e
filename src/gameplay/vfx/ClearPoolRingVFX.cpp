/*
 * Adds label texts and their animation to the base pool effect. Init looks up the labels and the
 * animator, and both forms of Play call the base first, then write the texts and fire the trigger.
 * The form with one argument takes its word from the template's term, the other from the number of
 * perfects before this goal. Each label and the animator may be absent, so they are tested at each
 * use.
 */
#include "gameplay/vfx/ClearPoolRingVFX.h"

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/localisation/Localisation.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/vfx/LabelAnimator.h"

namespace {

// Gives null for a missing child as well as for a child without a label.
engine::WorldLabel* LabelOf(const engine::SceneObject& root, std::string_view child) {
    const engine::SceneObject* object = root.Find(child);
    return object ? object->GetComponent<engine::WorldLabel>() : nullptr;
}

}  // namespace

void ClearPoolRingVFX::Configure(const engine::JsonReader& fields) {
    PoolVFX::Configure(fields);
    fields.Optional("textTerm", _textTerm);
}

void ClearPoolRingVFX::Init() {
    PoolVFX::Init();
    _text = LabelOf(Object(), "Text");
    _pointsCounter = LabelOf(Object(), "Points");
    _pointsCounterUgui = LabelOf(Object(), "PointsUi");
    _animator = Object().GetComponent<LabelAnimator>();
    if (!_pointsCounter && !_pointsCounterUgui)
        spdlog::warn("[VFX] {} has no points label; its goals show no points", Object().Name());
}

void ClearPoolRingVFX::Activate() {
    PoolVFX::Activate();
    // The effect is reused, so the animation of its last use is reset here and the labels stay
    // hidden until Play fires the trigger.
    if (LabelAnimator* animator = _animator.Get()) animator->ResetTrigger(LabelAnimator::PlayTrigger);
}

void ClearPoolRingVFX::Play(int pointsCount) {
    PoolVFX::Play(pointsCount);
    if (!_textTerm.empty())
        if (engine::WorldLabel* text = _text.Get()) text->label.text = Translate(_textTerm);
    ShowPoints(pointsCount);
    FireAnimation();
}

void ClearPoolRingVFX::Play(int stack, int pointsCount) {
    PoolVFX::Play(pointsCount);
    if (engine::WorldLabel* text = _text.Get()) {
        // The stack excludes the current goal: 0 shows the plain word, while 2 shows a count of 3.
        if (stack <= 0) {
            text->label.text = Translate(ClearShotText);
        } else {
            std::string counted = Translate(ClearShotTextX);
            // Only the first placeholder is replaced, and a translation without one is shown
            // unchanged.
            if (const std::size_t at = counted.find(ClearShotCountKey); at != std::string::npos)
                counted.replace(at, ClearShotCountKey.size(), std::to_string(stack + 1));
            text->label.text = std::move(counted);
        }
    }
    FireAnimation();
    ShowPoints(pointsCount);
}

std::string ClearPoolRingVFX::Translate(std::string_view termKey) const {
    if (_localisation) return _localisation->Translate(termKey);
    return std::string(termKey);
}

void ClearPoolRingVFX::ShowPoints(int pointsCount) {
    const std::string points = std::to_string(pointsCount) + "$";
    if (engine::WorldLabel* label = _pointsCounter.Get()) label->label.text = points;
    if (engine::WorldLabel* label = _pointsCounterUgui.Get()) label->label.text = points;
}

void ClearPoolRingVFX::FireAnimation() {
    if (LabelAnimator* animator = _animator.Get()) animator->SetTrigger(LabelAnimator::PlayTrigger);
}

std::string ClearPoolRingVFX::Text() const {
    const engine::WorldLabel* text = _text.Get();
    return text ? text->label.text : std::string();
}

std::string ClearPoolRingVFX::PointsText() const {
    const engine::WorldLabel* points = _pointsCounter.Get();
    // ShowPoints writes the same string to both labels, so the second can answer when the first is
    // absent.
    if (!points) points = _pointsCounterUgui.Get();
    return points ? points->label.text : std::string();
}
