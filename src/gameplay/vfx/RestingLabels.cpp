/*
 * Remembers the height, alphas and local position of the labels below an object, then writes
 * scaled, faded and lifted values back to them. Collect() has to run before Apply(), which
 * otherwise finds an empty list and changes nothing.
 */
#include "gameplay/vfx/RestingLabels.h"

#include "engine/render/WorldLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

void CollectLabelsBelow(engine::SceneObject& object, std::vector<engine::WorldLabel*>& out) {
    for (engine::WorldLabel* label : object.GetComponents<engine::WorldLabel>()) out.push_back(label);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectLabelsBelow(object.Child(i), out);
}

}  // namespace

void RestingLabels::Collect(engine::SceneObject& object) {
    if (_collected) return;
    _collected = true;
    std::vector<engine::WorldLabel*> labels;
    CollectLabelsBelow(object, labels);
    for (engine::WorldLabel* label : labels)
        _labels.push_back(Rest{label, label->GetTransform().LocalPosition(), label->label.height, label->label.color.a,
                               label->label.outlineColor.a});
}

// Works from the stored look, not the label's present one, so repeated calls do not build up: a
// height of 0.5 at scale 2 gives 1.0 however often it is applied.
void RestingLabels::Apply(float scale, float opacity) const {
    for (const Rest& rest : _labels) {
        engine::WorldLabel* label = rest.label.Get();
        if (!label) continue;
        label->label.color.a = rest.alpha * opacity;
        label->label.outlineColor.a = rest.outlineAlpha * opacity;
        label->label.height = rest.height * scale;
    }
}

// The lift runs along the parent's Y axis, because the stored position is local.
void RestingLabels::Apply(float scale, float opacity, float lift) const {
    Apply(scale, opacity);
    for (const Rest& rest : _labels)
        if (engine::WorldLabel* label = rest.label.Get())
            label->GetTransform().SetLocalPosition(rest.localPosition + glm::vec3(0.0f, lift, 0.0f));
}
