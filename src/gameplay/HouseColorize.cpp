#include "gameplay/HouseColorize.h"

#include "engine/assets/JsonReader.h"
#include "engine/scene/SceneObject.h"

void HouseColorize::Configure(const engine::JsonReader& fields) {
    fields.Optional("step", step);
    fields.Optional("color2", _color2);
    _shaderStep = step;
}

void HouseColorize::SetColor(glm::vec4 color) {
    if (!Object().ActiveInHierarchy()) return;
    _color2 = color;
}

void HouseColorize::Update() {
    if (_shaderStep != step) _shaderStep = step;
}
