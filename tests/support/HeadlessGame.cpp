#include "support/HeadlessGame.h"

#include "core/DevScenes.h"
#include "core/Game.h"
#include "core/GameSetup.h"
#include "engine/core/GlobalRandom.h"
#include "engine/loop/Engine.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiHost.h"
#include "ui/Panel.h"
#include "ui/UIController.h"

namespace testing_support {

std::filesystem::path GameAssets() { return HS_ASSETS_DIR; }

HeadlessGame::HeadlessGame(HeadlessDefinition definition) : _definition(std::move(definition)) {
    // A new run: the match controller's statics start as a fresh process has them.
    Game::currentLevel = 1;
    Game::isPlaying = false;
    if (_definition.seed) engine::GlobalRandom::Seed(*_definition.seed, true);
    services.localisation->LoadTables(_definition.assets / "localisation");
    if (_definition.ui) {
        const engine::ScreenMetrics screen;   // 1280 x 720 screen units at 96 DPI, as headless runs have
        _input.SetScreen(screen);
        _ui = engine::ui::UiHost::CreateHeadless({}, screen.size, screen.dpi);
        services.sprites = &_ui->Sprites();
    }
    engine::EngineDefinition engineDefinition;
    engineDefinition.assetsRoot = _definition.assets;
    engineDefinition.deterministic = true;
    engineDefinition.clock = std::make_unique<engine::FixedClock>(_definition.frameSeconds);
    _engine = std::make_unique<engine::Engine>(std::move(engineDefinition));
    GameSceneOptions gameScene;
    gameScene.dataDir = _definition.dataDir;
    RegisterGame(*_engine, services, gameScene);
    RegisterDevScenes(*_engine, services);
}

HeadlessGame::~HeadlessGame() = default;

engine::Scene* HeadlessGame::Open(std::string_view name) { return _engine->Scenes().LoadScene(name); }

engine::Scene& HeadlessGame::Open(const std::string& name, std::function<void(engine::Scene&)> build) {
    _engine->Scenes().Registry().RegisterNamed(name, std::move(build));
    return *_engine->Scenes().LoadScene(name);
}

void HeadlessGame::Frame() {
    _input.Dispatch(*_engine);
    _engine->RunFrame();
    if (_ui) {
        DrawUi();
    } else {
        _input.EndUiFrame(false);
    }
}

void HeadlessGame::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void HeadlessGame::DrawUi() {
    const auto pointer = _input.Pointer();
    if (pointer && !_fingerLifted) {
        _ui->SetPointer(pointer->position, pointer->pressed);
    } else {
        _ui->SetPointerAway();
    }
    _fingerLifted = _releasing;
    _releasing = false;
    _previousTargets = _ui->TapTargets();
    engine::ui::UiFrame& frame = _ui->BeginFrame(static_cast<float>(_engine->GetTime().RealDeltaTime()));
    engine::ui::DrawSceneUi(*_engine, frame);
    if (overlay) overlay(frame);
    _ui->EndFrame();
    _input.EndUiFrame(_ui->PointerCaptured());
}

void HeadlessGame::Pointer(engine::PointerAction action, glm::vec2 at) {
    _fingerLifted = false;
    _releasing = action == engine::PointerAction::Up;
    _input.Push(engine::InputEvent::Pointer(action, at));
}

void HeadlessGame::TapAt(glm::vec2 at) {
    for (const engine::PointerAction action : {engine::PointerAction::Move, engine::PointerAction::Down,
                                               engine::PointerAction::Up}) {
        Pointer(action, at);
        Frame();
    }
    Frame();
}

bool HeadlessGame::Press(std::string_view name) {
    const engine::ui::TapTarget* target = Target(name);
    if (!target) return false;
    TapAt(target->screenRect.Center());
    return true;
}

bool HeadlessGame::PressWhenReady(std::string_view name, int limit) {
    const auto ready = [&] {
        const engine::ui::TapTarget* target = Target(name);
        if (!target || !target->enabled) return false;
        for (const engine::ui::TapTarget& before : _previousTargets)
            if (before.name == target->name && before.layer == target->layer)
                return before.screenRect.min == target->screenRect.min && before.screenRect.max == target->screenRect.max;
        return false;
    };
    return RunUntil(ready, limit) && Press(name);
}

const engine::ui::TapTarget* HeadlessGame::Target(std::string_view name) const {
    if (!_ui) return nullptr;
    const engine::ui::TapTarget* found = nullptr;
    for (const engine::ui::TapTarget& target : _ui->TapTargets())
        if (target.name == name && (!found || target.layer >= found->layer)) found = &target;
    return found;
}

std::string HeadlessGame::TargetNames() const {
    if (!_ui) return "no UI";
    std::string names;
    for (const engine::ui::TapTarget& target : _ui->TapTargets())
        names += (names.empty() ? "" : ", ") + target.name + (target.enabled ? "" : " (disabled)");
    return names.empty() ? "no tap targets" : "tap targets: " + names;
}

Game* HeadlessGame::Match() const { return Game::Instance(); }

UIController* HeadlessGame::Panels() const { return UIController::Instance(); }

std::string HeadlessGame::TopPanel() const {
    const UIController* panels = Panels();
    const Panel* top = panels ? panels->TopPanel() : nullptr;
    return top ? top->ClassName() : std::string();
}

void HeadlessGame::Quit() { _engine->SendApplicationQuit(); }

} // namespace testing_support
