/*
 * Reads and checks the shadow's settings, then gives each render collection one shadow on the
 * ground height below the object, fainter the higher it is.
 */
#include "engine/render/BlobShadowCaster.h"

#include "engine/assets/JsonReader.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BlobShadowCaster::Configure(const JsonReader& fields) {
    if (!fields.Optional("radius", radius) || !fields.Optional("opacity", opacity) ||
        !fields.Optional("groundHeight", groundHeight) || !fields.Optional("heightFade", heightFade))
        return;
    // Negated comparisons make NaN fail too.
    if (!(radius > 0.0f)) {
        fields.FailAt("radius", "must be above 0");
    } else if (!(opacity >= 0.0f && opacity <= 1.0f)) {
        fields.FailAt("opacity", "must be from 0 to 1");
    } else if (!(heightFade >= 0.0f)) {
        fields.FailAt("heightFade", "must be at least 0");
    }
}

void BlobShadowCaster::CollectRender(RenderCollection& collection) const {
    const glm::vec3 at = Object().GetTransform().Position();
    // Below the ground counts as height 0, so opacity never rises above its setting.
    const float height = std::max(0.0f, at.y - groundHeight);
    // Opacity 0.6 with heightFade 0.5 at height 2 gives 0.6 / 2 = 0.3.
    collection.scene.shadows.push_back({{at.x, groundHeight, at.z}, radius, opacity / (1.0f + heightFade * height)});
}

} // namespace engine
