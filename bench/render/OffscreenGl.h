#pragma once

#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// What a drawing benchmark needs: a hidden window for the GL context, a renderer and a
// 1280 x 720 target to draw into (bound by the caller). Open() skips the benchmark with the reason when any of
// them cannot be made.
struct OffscreenGl {
    static constexpr glm::ivec2 size{1280, 720};
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::RenderTarget> target;

    bool Open(benchmark::State& state, engine::RendererDefinition rendererDefinition = {}) {
        std::string error;
        engine::WindowDefinition definition;
        definition.hidden = true;
        definition.vsync = false;
        window = engine::Window::Open(definition, error);
        if (!window) {
            state.SkipWithError(("no GL window: " + error).c_str());
            return false;
        }
        renderer = std::make_unique<engine::Renderer>(std::move(rendererDefinition));
        if (!renderer->Initialize(error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        target = engine::RenderTarget::Create(size, 0, error);
        if (!target) {
            state.SkipWithError(error.c_str());
            return false;
        }
        return true;
    }
};
