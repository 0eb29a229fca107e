#pragma once

namespace engine {
class Engine;
}

namespace engine::ui {

class UiFrame;

// A component that draws UI mixes this in (next to engine::Component). Each UI frame,
// DrawSceneUi calls every live one of the loaded scenes, lowest UiOrder first (scene order
// among equals), so later ones draw on top. Within one layer the earlier widget takes the
// pointer where widgets overlap (see Interact); anything that must take it from what is drawn
// before it opens a modal layer.
class UiDrawer {
public:
    virtual ~UiDrawer() = default;
    virtual void OnUi(UiFrame& ui) = 0;
    virtual int UiOrder() const { return 0; }
};

// The UI of the engine's loaded scenes, drawn into `ui` (between UiHost::BeginFrame and
// EndFrame). An exception thrown out of a drawer is logged and the others still draw.
void DrawSceneUi(Engine& engine, UiFrame& ui);

} // namespace engine::ui
