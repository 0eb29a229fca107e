#pragma once

#include "engine/loop/Engine.h"
#include "support/TempDir.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A frame clock whose next delta the test sets (seconds).
class ManualClock final : public engine::FrameClock {
public:
    explicit ManualClock(double* delta) : _delta(delta) {}
    double NextFrameDelta() override { return *_delta; }

private:
    double* _delta;
};

// An engine over a temporary assets folder, with a clock the test steers: every frame lasts
// `frameSeconds` of real time unless changed.
struct TestEngine {
    explicit TestEngine(double frame = 1.0 / 60.0, bool deterministic = true) : frameSeconds(frame) {
        engine::EngineDefinition definition;
        definition.clock = std::make_unique<ManualClock>(&frameSeconds);
        definition.assetsRoot = assets.Path();
        definition.deterministic = deterministic;
        engine = std::make_unique<engine::Engine>(std::move(definition));
    }

    // Writes `text` to <assets>/<relative>, creating folders.
    void WriteAsset(const std::string& relative, const std::string& text) const {
        const auto path = assets / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame();
    }
    // An open, active scene registered under `name` (empty unless `build` fills it).
    engine::Scene& OpenScene(const std::string& name = "Test", engine::SceneBuilder build = [](engine::Scene&) {}) {
        engine->Scenes().Registry().RegisterNamed(name, std::move(build));
        return *engine->Scenes().LoadScene(name, engine::LoadSceneMode::Additive);
    }

    testing_support::TempDir assets;
    double frameSeconds;
    std::unique_ptr<engine::Engine> engine;
};

} // namespace testing_support
