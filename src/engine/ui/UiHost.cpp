/*
 * Owns an ImGui context, its backend, the fonts and the sprites, and runs one UI frame at a time
 * through them. BeginFrame updates the scale, rebuilds the atlas if needed, settles the pointer
 * and opens the canvas window; widgets then draw through the UiFrame it returns; EndFrame closes
 * what is open, records who holds the pointer and renders. Several hosts can exist side by side,
 * so the entry points that use ImGui make their own context current first.
 */
#include "engine/ui/UiHost.h"

#include "engine/ui/UiBackend.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>
#include <spdlog/spdlog.h>

#include <cfloat>
#include <cmath>

namespace engine::ui {
namespace {

// Fonts are re-rasterised when the raster scale moves by one of these steps (a resize).
constexpr float kRasterScaleStep = 0.125f;
constexpr float kLongestUiStep = 0.25f;   // seconds; a stall does not fling animations to their end

ImGuiContext* CreateUiContext() {
    ImGuiContext* context = ImGui::CreateContext();
    // CreateContext leaves an already current context in place, so a second host has to switch
    // explicitly.
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // the UI is laid out in code; nothing to remember between runs
    io.LogFilename = nullptr;
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;   // the game owns the cursor
    ImGui::GetStyle().AntiAliasedFill = true;
    ImGui::GetStyle().AntiAliasedLines = true;
    return context;
}

bool IsPointerEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return true;
    default:
        return false;
    }
}

} // namespace

std::unique_ptr<UiHost> UiHost::CreateHeadless(const UiHostDefinition& definition, glm::vec2 screenSize, float dpi) {
    ImGuiContext* context = CreateUiContext();
    return std::unique_ptr<UiHost>(new UiHost(definition, CreateHeadlessUiBackend(screenSize, dpi), context, true));
}

std::unique_ptr<UiHost> UiHost::CreateWindowed(const UiHostDefinition& definition, SDL_Window* window,
                                               void* glContext, std::string& error) {
    // The backend needs a current context, so the context comes first, and it is destroyed here on
    // failure because no host owns it yet.
    ImGuiContext* context = CreateUiContext();
    auto backend = CreateSdlGlUiBackend(window, glContext, error);
    if (!backend) {
        ImGui::DestroyContext(context);
        return nullptr;
    }
    return std::unique_ptr<UiHost>(new UiHost(definition, std::move(backend), context, false));
}

UiHost::UiHost(const UiHostDefinition& definition, std::unique_ptr<UiBackend> backend, ImGuiContext* context,
               bool headless)
    : _definition(definition), _context(context), _backend(std::move(backend)), _fonts(definition.fonts),
      _headless(headless) {
    // The atlas is rasterised for the current scale, so the scale has to be known first.
    UpdateScale();
    RebuildAtlas();
}

UiHost::~UiHost() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    // A host destroyed in mid-frame closes its scopes and the canvas, so that ImGui's begin and
    // end calls match.
    if (_inFrame) {
        _frame.CloseDangling();
        ImGui::End();
        ImGui::EndFrame();
    }
    // The backend goes before the context it was set up in.
    _backend.reset();
    ImGui::DestroyContext(_context);
    if (previous != _context) ImGui::SetCurrentContext(previous);   // another host stays usable
}

bool UiHost::ProcessEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(_context);
    _backend->ProcessEvent(event);
    // The capture state dates from the last EndFrame, so the answer reflects the UI as it was last
    // drawn. Other events, such as keys, return false.
    return IsPointerEvent(event) && _pointerCaptured;
}

void UiHost::SetScreenSize(glm::vec2 screenSize) { _backend->SetScreenSize(screenSize); }

// The override stays in force from frame to frame until it is replaced or cleared.
void UiHost::SetPointer(glm::vec2 screenPosition, bool down) { _pointer = PointerOverride{screenPosition, down, false}; }

void UiHost::SetPointerAway() { _pointer = PointerOverride{{0.0f, 0.0f}, false, true}; }

void UiHost::ClearPointerOverride() { _pointer.reset(); }

UiFrame& UiHost::BeginFrame(float realDeltaSeconds) {
    if (_inFrame) {
        spdlog::error("[UiHost] a frame began before the previous one ended; ending it");
        EndFrame();
    }
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    UpdateScale();
    // Comparing floats exactly works here because both sides come from the same rounding to a
    // step. The rebuild must come before ImGui::NewFrame, since the atlas may not change during a
    // frame.
    if (AtlasRasterScale() != _atlasRasterScale || _sprites.NeedsRebuild()) RebuildAtlas();
    _backend->NewFrame();
    const float dt = std::isfinite(realDeltaSeconds) ? std::clamp(realDeltaSeconds, 0.0f, kLongestUiStep) : 0.0f;
    // Only ImGui sees this minimum; the widgets get the real dt, which may be 0.
    io.DeltaTime = std::max(dt, 1.0e-4f);   // ImGui refuses a zero step
    // Comes after the backend's NewFrame, which may set the mouse, and before ImGui's, which reads
    // it.
    ApplyPointerOverride();
    io.MouseDragThreshold = _scale.dragSlop;
    ImGui::NewFrame();
    UiFrame::BeginLayerWindow("##canvas");
    _frame.Begin(dt, _scale, &_definition.theme, &_sprites, &_fonts);
    _inFrame = true;
    return _frame;
}

void UiHost::EndFrame() {
    if (!_inFrame) return;
    ImGui::SetCurrentContext(_context);
    const bool modalOpened = _frame.ModalLayerOpened();
    // Closing a modal layer can still test its background for a press, so this comes before the
    // hovered and active ids are read.
    if (const int dangling = _frame.CloseDangling(); dangling > 0) {
        spdlog::error("[UiHost] {} transforms, clips, layers or id scopes were left open this frame", dangling);
    }
    const ImGuiContext& g = *_context;
    // Over empty canvas both ids are 0 and the game gets the pointer; an open modal layer takes it
    // everywhere.
    _pointerCaptured = g.HoveredId != 0 || g.ActiveId != 0 || modalOpened;
    // A copy, because the frame clears its own list at the next Begin.
    _lastTapTargets = _frame.TapTargets();
    ImGui::End();   // the canvas
    ImGui::Render();
    _backend->Render(ImGui::GetDrawData());
    _inFrame = false;
}

const ImDrawData* UiHost::DrawData() const {
    ImGui::SetCurrentContext(_context);
    return ImGui::GetDrawData();
}

void UiHost::UpdateScale() {
    _scale = ComputeUiScale(_definition.scale, _backend->ScreenSize(), _backend->Dpi(), _backend->FramebufferScale());
}

float UiHost::AtlasRasterScale() const {
    // A raster scale of 1.3 is 10.4 steps, rounds to 10 and gives 1.25, so small resizes keep the
    // atlas. The lower bound of one step keeps a tiny window from rounding to 0.
    return std::max(kRasterScaleStep, std::round(_scale.RasterScale() / kRasterScaleStep) * kRasterScaleStep);
}

void UiHost::RebuildAtlas() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const float rasterScale = AtlasRasterScale();
    // Clearing first lets the second attempt start from an empty atlas. Sprites only reserve their
    // space here, since places are assigned by Build.
    auto build = [&] {
        atlas.Clear();
        atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
        atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
        _fonts.AddTo(atlas, rasterScale);
        _sprites.ReserveIn(atlas);
        return atlas.Build();
    };
    if (!build()) {
        _fonts.FallBackToBuiltIn();
        if (!build()) spdlog::critical("[UiHost] the UI atlas cannot be built even with the built-in font");
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    // The sprite pixels go in after the build has placed them and before the backend is told to
    // make the texture.
    _sprites.CopyInto(atlas, pixels, width, height);
    _backend->AtlasChanged(atlas);
    // The old default font went with the cleared atlas, so it has to be picked again after every
    // rebuild.
    ImGui::GetIO().FontDefault = _fonts.Pick(26.0f);
    _atlasRasterScale = rasterScale;
    ++_atlasBuilds;
}

void UiHost::ApplyPointerOverride() {
    ImGuiIO& io = ImGui::GetIO();
    if (!_pointer) {
        // With no override, a headless host has no mouse at all, while a windowed one keeps what
        // its backend set. ImGui reads -FLT_MAX as no mouse.
        if (_headless) {
            io.MousePos = {-FLT_MAX, -FLT_MAX};
            io.MouseDown[0] = false;
        }
        return;
    }
    io.MousePos = _pointer->away ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(_pointer->position.x, _pointer->position.y);
    io.MouseDown[0] = _pointer->down && !_pointer->away;
}

} // namespace engine::ui
