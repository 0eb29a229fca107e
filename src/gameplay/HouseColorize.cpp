/*
 * Paints a house by pushing one colour and one step value into the wall materials it gathers in
 * Awake. Colour goes out at once from OnEnable and SetColor; step goes out from Update only when
 * it differs from the last value pushed.
 */
#include "gameplay/HouseColorize.h"

#include "engine/assets/JsonReader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace {

void CollectWalls(const engine::SceneObject& at, std::vector<engine::Ref<engine::MeshRenderer>>& walls) {
    for (engine::MeshRenderer* mesh : at.GetComponents<engine::MeshRenderer>())
        if (mesh->material.mode == engine::ColorMode::StepFill) walls.emplace_back(mesh);
    for (std::size_t i = 0; i < at.ChildCount(); ++i) CollectWalls(at.Child(i), walls);
}

}  // namespace

void HouseColorize::Configure(const engine::JsonReader& fields) {
    fields.Optional("step", step);
    fields.Optional("color2", _ownColor);
    _color2 = _ownColor;
    // Starting equal to step keeps the first Update from pushing again what Awake pushes.
    _shaderStep = step;
}

void HouseColorize::Awake() {
    _walls.clear();
    CollectWalls(Object(), _walls);
    PushStep();
}

void HouseColorize::OnEnable() {
    _color2 = _ownColor;
    PushColor();
}

void HouseColorize::SetColor(glm::vec4 color) {
    if (!Object().ActiveInHierarchy() || _walls.empty()) return;
    _color2 = color;
    PushColor();
}

void HouseColorize::Update() {
    if (_shaderStep == step) return;
    _shaderStep = step;
    PushStep();
}

void HouseColorize::PushColor() const {
    // A wall destroyed since Awake reads as null and is skipped.
    for (const engine::Ref<engine::MeshRenderer>& wall : _walls)
        if (engine::MeshRenderer* mesh = wall.Get()) mesh->material.SetColor("_Color2", _color2);
}

void HouseColorize::PushStep() const {
    // A step of 0.25 reaches the shader as 0.75.
    for (const engine::Ref<engine::MeshRenderer>& wall : _walls)
        if (engine::MeshRenderer* mesh = wall.Get()) mesh->material.SetFloat("_Step", 1.0f - _shaderStep);
}
