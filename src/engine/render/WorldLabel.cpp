/*
 * Reads a text label's settings from JSON and, at each collection, adds a copy placed at its
 * object's position to the scene.
 */
#include "engine/render/WorldLabel.h"

#include "engine/render/RenderJson.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void WorldLabel::Configure(const JsonReader& fields) {
    if (!fields.Required("text", label.text) || !fields.Optional("height", label.height) ||
        !OptionalColor(fields, "color", label.color) || !OptionalColor(fields, "outlineColor", label.outlineColor) ||
        !fields.Optional("outlineWidth", label.outlineWidth) || !fields.Optional("onTop", label.onTop))
        return;
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(label.height > 0.0f)) fields.FailAt("height", "must be above 0");
}

void WorldLabel::CollectRender(RenderCollection& collection) const {
    if (label.text.empty()) return;
    collection.scene.labels.push_back(label);
    // Only the copy in the scene gets the position; this method is const and leaves the member as
    // configured.
    collection.scene.labels.back().position = Object().GetTransform().Position();
}

} // namespace engine
