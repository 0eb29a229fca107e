#include "engine/ui/UiFrame.h"

#include "engine/ui/Interaction.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

namespace engine::ui {
namespace {

constexpr ImGuiWindowFlags kLayerFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse;

} // namespace

void UiFrame::BeginLayerWindow(const char* name) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin(name, nullptr, kLayerFlags);
    // Begin has already read both style values, so they can be restored before any widget is
    // drawn.
    ImGui::PopStyleVar(2);
    // Done on every call, so the order in which layers are opened is their stacking order.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
}

void UiFrame::Begin(float dt, const UiScale& scale, const UiTheme* theme, SpriteAtlas* sprites, const UiFonts* fonts) {
    _dt = dt;
    _scale = scale;
    _theme = theme;
    _sprites = sprites;
    _fonts = fonts;
    // The base transform has no entry in the scope stack, so PopTop does not remove it and back()
    // stays valid all frame.
    _transforms.assign(1, Transform{scale.scale, {0.0f, 0.0f}, 1.0f});
    _drawLists.assign(1, ImGui::GetWindowDrawList());
    _scopes.clear();
    _modalDepth = 0;
    _modalOpened = false;
    _tapTargets.clear();
    // A tap is carried into the next frame only, for its layer to read.
    std::erase_if(_backgroundCatches, [](const BackgroundCatch& c) { return !c.tapped || c.carried; });
    for (BackgroundCatch& c : _backgroundCatches) c.carried = true;
}

int UiFrame::CloseDangling() {
    const int dangling = static_cast<int>(_scopes.size());
    while (!_scopes.empty()) PopTop();
    return dangling;
}

void UiFrame::PopTop() {
    const Scope top = _scopes.back();
    _scopes.pop_back();
    switch (top) {
    case Scope::Transform:
        _transforms.pop_back();
        break;
    case Scope::WindowClip:
        ImGui::PopClipRect();
        break;
    case Scope::ListClip:
        DrawList()->PopClipRect();
        break;
    case Scope::Modal:
        for (BackgroundCatch& c : _backgroundCatches) {
            if (!c.carried && c.depth == _modalDepth) c.tapped = Interact(*this, c.id, VisibleArea(), true, ClickFeedback::Silent).clicked;
        }
        ImGui::End();
        _drawLists.pop_back();
        --_modalDepth;
        break;
    case Scope::Overlay:
        _drawLists.pop_back();
        break;
    case Scope::Id:
        ImGui::PopID();
        break;
    }
}

// With Transform, Clip and Id open in that order, closing the Transform first closes the Id and
// the clip, so ImGui's own stacks stay matched. If no such scope is open, nothing is popped.
bool UiFrame::PopScope(Scope kind) {
    const auto open = std::find(_scopes.rbegin(), _scopes.rend(), kind);
    if (open == _scopes.rend()) {
        spdlog::error("[UiFrame] a scope was closed that is not open");
        return false;
    }
    if (open != _scopes.rbegin()) spdlog::error("[UiFrame] scopes closed out of order; closing the inner ones first");
    while (_scopes.back() != kind) PopTop();
    PopTop();
    return true;
}

glm::vec2 UiFrame::Pointer() const {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    // Without a valid mouse position, a point far off the screen keeps ordinary rectangles from
    // being hit.
    if (!ImGui::IsMousePosValid(&mouse)) return {-1.0e6f, -1.0e6f};
    return FromScreen({mouse.x, mouse.y});
}

bool UiFrame::PointerDown() const { return ImGui::GetIO().MouseDown[0]; }

void UiFrame::PushTransform(glm::vec2 pivot, float scale, glm::vec2 offset, float opacity) {
    const Transform& parent = _transforms.back();
    Transform child;
    child.scale = parent.scale * scale;
    // A point p goes to (p - pivot) * scale + pivot + offset, and then through the parent; this is
    // the constant part of that. With pivot 100, scale 0.5, no offset and a parent scale of 2, it
    // is 100, so the pivot lands on 100 * 1 + 100 = 200, just where the parent alone puts it.
    child.translation = (pivot * (1.0f - scale) + offset) * parent.scale + parent.translation;
    child.opacity = parent.opacity * std::clamp(opacity, 0.0f, 1.0f);
    _transforms.push_back(child);
    _scopes.push_back(Scope::Transform);
}

void UiFrame::PopTransform() { PopScope(Scope::Transform); }

glm::vec2 UiFrame::ToScreen(glm::vec2 design) const {
    const Transform& t = _transforms.back();
    return design * t.scale + t.translation;
}

Rect UiFrame::ToScreen(const Rect& design) const { return {ToScreen(design.min), ToScreen(design.max)}; }

void UiFrame::NameTapTarget(std::string_view name, const Rect& rect, bool enabled) {
    // Converted to screen units now, because the current transform may be popped before the list
    // is read.
    _tapTargets.push_back({std::string(name), ToScreen(rect), enabled, _modalDepth});
}

glm::vec2 UiFrame::FromScreen(glm::vec2 screen) const {
    const Transform& t = _transforms.back();
    // The exact inverse of ToScreen, which requires a scale other than zero.
    return (screen - t.translation) / t.scale;
}

void UiFrame::PushClip(const Rect& rect) {
    const Rect screen = ToScreen(rect);
    // On a layer window the clip also limits which widgets can be hovered; the overlay has no hits.
    if (DrawList() == ImGui::GetWindowDrawList()) {
        ImGui::PushClipRect({screen.min.x, screen.min.y}, {screen.max.x, screen.max.y}, true);
        _scopes.push_back(Scope::WindowClip);
    } else {
        DrawList()->PushClipRect({screen.min.x, screen.min.y}, {screen.max.x, screen.max.y}, true);
        _scopes.push_back(Scope::ListClip);
    }
}

void UiFrame::PopClip() {
    if (!_scopes.empty() && (_scopes.back() == Scope::WindowClip || _scopes.back() == Scope::ListClip)) {
        PopTop();
        return;
    }
    const auto open = std::find_if(_scopes.rbegin(), _scopes.rend(),
                                   [](Scope s) { return s == Scope::WindowClip || s == Scope::ListClip; });
    // Reached when a clip is not innermost: the nearest clip of either kind is closed along with
    // what is inside it. With no clip open, either kind makes PopScope log the error.
    PopScope(open == _scopes.rend() ? Scope::WindowClip : *open);
}

void UiFrame::BeginModalLayer(std::string_view name) {
    // ImGui identifies a window by its name, so layers open in the same frame need different names
    // to get windows of their own.
    const std::string windowName = "##modal/" + std::string(name);
    BeginLayerWindow(windowName.c_str());
    _drawLists.push_back(ImGui::GetWindowDrawList());
    _scopes.push_back(Scope::Modal);
    ++_modalDepth;
    _modalOpened = true;
}

void UiFrame::EndModalLayer() { PopScope(Scope::Modal); }

bool UiFrame::CatchLayerBackground(WidgetId id) {
    bool tapped = false;
    // A tap takes two frames: this call registers the catch, the end of the layer tests it, Begin
    // marks it as carried, and the same call in the next frame returns it.
    for (BackgroundCatch& c : _backgroundCatches) {
        if (c.id == id && c.carried) tapped = c.tapped;
    }
    // Dropping the old entry reports a tap only once and leaves one catch per id, however often
    // this is called.
    std::erase_if(_backgroundCatches, [&](const BackgroundCatch& c) { return c.id == id; });
    _backgroundCatches.push_back({id, _modalDepth, false, false});
    return tapped;
}

void UiFrame::BeginOverlay() {
    // The foreground list belongs to no layer window, and the modal depth stays as it is.
    _drawLists.push_back(ImGui::GetForegroundDrawList());
    _scopes.push_back(Scope::Overlay);
}

void UiFrame::EndOverlay() { PopScope(Scope::Overlay); }

WidgetId UiFrame::Id(const void* object) const { return ImGui::GetID(object); }

WidgetId UiFrame::Id(std::string_view name) const { return ImGui::GetID(name.data(), name.data() + name.size()); }

void UiFrame::PushIdScope(const void* object) {
    ImGui::PushID(object);
    _scopes.push_back(Scope::Id);
}

void UiFrame::PushIdScope(std::string_view name) {
    ImGui::PushID(name.data(), name.data() + name.size());
    _scopes.push_back(Scope::Id);
}

void UiFrame::PopIdScope() { PopScope(Scope::Id); }

std::uint32_t UiFrame::Pack(Color color) const {
    const float alpha = color.a * _transforms.back().opacity;
    // Adding 0.5 rounds to the nearest step: an alpha of 255 at opacity 0.5 is 127.5 and is packed
    // as 128.
    return IM_COL32(color.r, color.g, color.b, static_cast<int>(alpha + 0.5f));
}

} // namespace engine::ui
