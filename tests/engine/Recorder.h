#pragma once

#include "support/TestEngine.h"
#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace engine_testing {

using testing_support::TestEngine;

// Collects what the test components report, in order.
using Journal = std::vector<std::string>;

// Writes "<label>.<Hook>" to a journal for every hook the engine calls.
class Recorder : public engine::Component {
public:
    Journal* journal = nullptr;
    std::string label = "r";
    bool recordFrames = true;   // FixedUpdate, Update and LateUpdate too

    Recorder() = default;
    Recorder(Journal& j, std::string l, bool frames = true) : journal(&j), label(std::move(l)), recordFrames(frames) {}

    void Note(const std::string& hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (recordFrames) Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTriggerEnter(const engine::TriggerContact& contact) override { Note("OnTriggerEnter " + contact.other->Name()); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        Note("OnCollisionEnter " + collision.other->Name());
    }
};

} // namespace engine_testing
