#pragma once

#include "engine/ui/UiScale.h"
#include "engine/ui/UiTheme.h"
#include "engine/ui/UiTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ImDrawList;

namespace engine::ui {

class SpriteAtlas;
class UiFonts;

using WidgetId = std::uint32_t;

// A named place the pointer can press (a button) as it appeared on the screen in one frame:
// what the bot and the tests find buttons by, so they press them like a finger would.
struct TapTarget {
    std::string name;
    Rect screenRect;
    bool enabled = true;
    int layer = 0;   // modal layers open above it; only the highest layer's targets take a press
};

// One UI frame as the widgets see it, between UiHost::BeginFrame and EndFrame: where to draw,
// how design units map to the screen, the pointer, and the frame's real time step.
//
// Everything is in design units. Transforms (a panel popping in) and opacity (a panel fading)
// nest; widgets drawn inside them are drawn and hit-tested where they appear.
class UiFrame {
public:
    // Seconds of unscaled real time since the previous UI frame (what UI animations run on).
    float Dt() const { return _dt; }
    const UiScale& Scale() const { return _scale; }
    // The whole screen in design units.
    Rect Canvas() const { return Rect::FromSize({0.0f, 0.0f}, _scale.canvasSize); }
    // The whole screen in the current transform's units (what a backdrop must cover).
    Rect VisibleArea() const { return {FromScreen({0.0f, 0.0f}), FromScreen(_scale.canvasSize * _scale.scale)}; }
    const UiTheme& Theme() const { return *_theme; }
    SpriteAtlas& Sprites() const { return *_sprites; }
    const UiFonts& Fonts() const { return *_fonts; }

    // The pointer in design units under the current transform, and whether it is pressed.
    glm::vec2 Pointer() const;
    bool PointerDown() const;

    // A panel's show/hide look: scale about `pivot`, then move by `offset`, at `opacity`.
    void PushTransform(glm::vec2 pivot, float scale, glm::vec2 offset = {0.0f, 0.0f}, float opacity = 1.0f);
    void PopTransform();
    float Opacity() const { return _transforms.back().opacity; }
    // Design units to screen units and back under the current transform.
    glm::vec2 ToScreen(glm::vec2 design) const;
    Rect ToScreen(const Rect& design) const;
    glm::vec2 FromScreen(glm::vec2 screen) const;
    // Design lengths (radii, thicknesses, font sizes) to screen units.
    float ToScreenLength(float design) const { return design * _transforms.back().scale; }

    // Limits drawing and hits to `rect`, intersected with the current limit.
    void PushClip(const Rect& rect);
    void PopClip();

    // A full-screen layer above everything drawn so far that takes all pointer input while it
    // is open: popups and modal cards. Layers nest; each must be ended in the same frame.
    void BeginModalLayer(std::string_view name);
    void EndModalLayer();
    bool ModalLayerOpened() const { return _modalOpened; }
    // Asks the current modal layer to take, when it ends, every press that no widget of the
    // layer took (widgets drawn later would lose to it otherwise). Returns whether the layer's
    // background was tapped in the previous frame.
    bool CatchLayerBackground(WidgetId id);
    // Draws (no hits) above every layer until EndOverlay: dragged and flying cards.
    void BeginOverlay();
    void EndOverlay();

    // Names the button drawn at `rect` (design units, current transform) for this frame.
    void NameTapTarget(std::string_view name, const Rect& rect, bool enabled = true);
    const std::vector<TapTarget>& TapTargets() const { return _tapTargets; }

    // A widget that gives feedback was clicked (Interact calls it): the host's click handler runs.
    void WidgetClicked() const {
        if (_clickHandler) _clickHandler();
    }

    // Widget ids, unique within the current layer and id scope.
    WidgetId Id(const void* object) const;
    WidgetId Id(std::string_view name) const;
    void PushIdScope(const void* object);
    void PushIdScope(std::string_view name);
    void PopIdScope();

    // The draw list of the current layer, for widget implementations.
    ImDrawList* DrawList() const { return _drawLists.back(); }
    // Packs a colour with the current opacity, for widget implementations.
    std::uint32_t Pack(Color color) const;

private:
    friend class UiHost;
    struct Transform {
        float scale = 1.0f;           // screen units per design unit
        glm::vec2 translation{0.0f};  // screen units
        float opacity = 1.0f;
    };
    // Opens a full-screen, invisible ImGui window as a layer above the ones opened before it.
    static void BeginLayerWindow(const char* name);
    void Begin(float dt, const UiScale& scale, const UiTheme* theme, SpriteAtlas* sprites, const UiFonts* fonts);
    // Ends open layers and scopes a widget forgot to close; returns how many it had to close.
    int CloseDangling();

    float _dt = 0.0f;
    UiScale _scale;
    const UiTheme* _theme = nullptr;
    SpriteAtlas* _sprites = nullptr;
    const UiFonts* _fonts = nullptr;
    // Everything pushed this frame, innermost last, so that it unwinds in the right order.
    enum class Scope { Transform, WindowClip, ListClip, Modal, Overlay, Id };
    // Pops scopes down to and including the innermost `kind`; false (nothing popped) when none is open.
    bool PopScope(Scope kind);
    void PopTop();
    int _modalDepth = 0;

    std::vector<Transform> _transforms;
    std::vector<ImDrawList*> _drawLists;
    std::vector<Scope> _scopes;
    struct BackgroundCatch {
        WidgetId id;
        int depth;          // the modal layer it belongs to
        bool tapped;        // in the frame it was submitted
        bool carried;       // from the previous frame
    };
    std::vector<BackgroundCatch> _backgroundCatches;   // kept across frames
    bool _modalOpened = false;   // a modal layer was opened this frame
    std::vector<TapTarget> _tapTargets;   // this frame's
    std::function<void()> _clickHandler;  // the host's
};

} // namespace engine::ui
