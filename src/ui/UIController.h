#pragma once

#include "engine/scene/SceneSingleton.h"
#include "engine/assets/Curve.h"
#include "engine/input/InputListener.h"
#include "engine/localisation/Localisation.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiTypes.h"
#include "ui/FingerTutorial.h"
#include "ui/Panel.h"
#include "ui/Popup.h"

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

struct GameServices;

// What is drawn above every panel.
struct TopPanels {
    FingerTutorial* tutorial = nullptr;   // the finger hint; the controller's log-only one by default
    Panel* cheat = nullptr;               // the debug menu, when the scene has one
};

// Shows every page of the game: a stack of panels with exactly one active panel, the hide
// animation of the old panel before the new one shows, one shared black background behind
// panels that ask for it (and one behind popups), the ad banner and the finger-tutorial
// overlay as panels require, and the back key routed to the active popup, else the active panel.
// A second, independent stack holds the confirmation popups. A scene singleton.
//
// Its panels are the Panel components on the objects below its own. Template:
//   {"type": "UIController", "defaultPanel": "PlayPanel",
//    "blackBackgroundShowAnimation": curve, "blackBackgroundHideAnimation": curve}
// The curves map normalised time 0..1 to the dimming's opacity.
//
// A transition (PushPanel, Pop), on game time, the old panel's hide time h (0.15 s by default):
//
//   t = 0   old.OnHide; the background count changes; the back key is blocked
//   t = h   the old panel's object is deactivated, then the new one is shown (OnPush); the
//           back key opens again, at once or when the background has faded in
//
// A push while an earlier one waits cancels it: the earlier panel is never shown but stays in the
// stack below. Pushing the active panel again leaves it shown; popping the last panel is refused.
class UIController : public engine::SceneSingleton<UIController>, public engine::ui::UiDrawer, public engine::InputListener {
public:
    // Editor data.
    std::vector<Panel*> allPanels;   // found under this object at creation
    std::string defaultPanel;        // class of the panel pushed at creation; empty: none
    engine::Curve blackBackgroundShowAnimation = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 0.62f);
    engine::Curve blackBackgroundHideAnimation = engine::Curve::Linear(0.0f, 0.62f, 1.0f, 0.0f);
    TopPanels topPanels;

    // The scene's builder hands over the run's services (before the scene starts); they must
    // outlive the scene.
    void Connect(GameServices& services);
    GameServices* Services() const { return _services; }
    // The text of a term key in the current language (the key itself, logged once, when missing).
    const std::string& Translate(std::string_view termKey) const;

    // Pushes the scene's panel of exactly class T; null when there is none.
    template <class T>
    T* PushPanel(bool immediate = false) {
        return static_cast<T*>(PushPanel(FindExact(typeid(T)), immediate));
    }
    // The same by class name ("PlayPanel"); null (logged) when the scene has no such panel.
    Panel* PushPanel(std::string_view className, bool immediate = false);
    // Removes the top panel and returns to the one below (refused, logged, for the last one).
    // Returns the new top.
    Panel* Pop(bool immediate = false);
    template <class T>
    T* GetPanel() const {
        return static_cast<T*>(FindExact(typeid(T)));
    }
    Panel* GetPanel(std::string_view className) const;

    Popup* PushPopup(std::string text, std::string okButtonText, std::string cancelButtonText,
                     std::function<void()> onOkButtonPressed, std::function<void()> onCancelButtonPressed,
                     bool immediate = false);
    // Null for no record.
    Popup* PushPopup(const Popup::PopupParams* popupParams, bool immediate = false);
    // Closes the popup and shows the previous one, if any (returned); null when none is left.
    Popup* PopPopup(bool immediate = false);

    bool IsBlackBackgroundActive() const { return _blackBackgroundPanelsCount > 0; }
    // The panel shown; it lags behind the stack's top while a transition waits.
    Panel* TopPanel() const { return _activePanel; }
    const std::vector<Panel*>& Panels() const { return allPanels; }
    // The screen the panels were last drawn on, in design units (the 1280 x 720 reference before
    // the first UI frame).
    engine::ui::Rect Canvas() const { return _canvas; }
    // The ads controller hides the banner's backdrop; showing it does nothing.
    void HideBannerBack() { _bannerBackShown = false; }
    void ShowBannerBack() {}

    // View state, for tests and tools.
    const std::vector<Panel*>& Stack() const { return _screenStack; }
    Popup* ActivePopup() const { return _activePopup; }
    std::size_t PopupCount() const { return _popupsStack.size(); }
    bool CanProcessBackKey() const { return _canProcessBackKey; }
    float BlackBackgroundOpacity() const { return _blackBackgroundImage.opacity; }
    float PopupBackgroundOpacity() const { return _blackPopupBackgroundImage.opacity; }
    bool BannerBackShown() const { return _bannerBackShown; }

    void Configure(const engine::JsonReader& fields) override;
    void OnUi(engine::ui::UiFrame& ui) override;
    int UiOrder() const override { return 100; }   // above the game's own UI
    void OnBackKey() override;

protected:
    void Awake() override;

private:
    // A full-screen dimming image: `opacity` follows the show or hide curve; while it catches
    // touches nothing below it gets the pointer.
    struct Dimming {
        float opacity = 0.0f;
        bool catchesTouches = false;
        bool Visible() const { return opacity > 0.0f; }
    };

    Panel* FindExact(const std::type_info& type) const;
    Panel* PushPanel(Panel* panel, bool immediate);
    void Transition(Panel& next, bool immediate, bool overlays);
    void ReturnTo(Panel& panel, Panel* leaving, bool immediate, bool overlays);
    void StopTransition();
    void Show(Panel& panel, bool immediate);
    void HideBlackBackground(Panel* from, Panel& to, bool immediate);
    void UpdateOverlays(Panel* from, Panel& to);
    void ShowAtOnce(Dimming& image);
    void HideAtOnce(Dimming& image);
    void ShowPopup(Popup& popup, const Popup::PopupParams& params, bool immediate);
    engine::Routine FadeIn(Dimming& image, float seconds);
    engine::Routine FadeOut(Dimming& image, float seconds);
    engine::Routine DisablePanel(engine::Ref<Panel> panel, float seconds);
    engine::Routine PushAfterDelay(engine::Ref<Panel> panel, float seconds);

    GameServices* _services = nullptr;
    engine::Localisation _noTexts;              // stands in while no services are connected
    LogOnlyFingerTutorial _logOnlyTutorial;

    std::vector<Panel*> _screenStack;
    Panel* _activePanel = nullptr;
    Panel* _waitingPanel = nullptr;             // the panel a waiting push will show
    std::vector<Popup::PopupParams> _popupsStack;
    Popup* _activePopup = nullptr;
    Dimming _blackBackgroundImage;
    Dimming _blackPopupBackgroundImage;
    int _blackBackgroundPanelsCount = 0;
    int _lastBackBackgroundCount = 0;
    bool _bannerBackShown = true;
    engine::ui::Rect _canvas{{0.0f, 0.0f}, {1280.0f, 720.0f}};
    bool _canProcessBackKey = true;

    engine::RoutineHandle _showBackgroundRoutine;
    engine::RoutineHandle _hideBackgroundRoutine;
    engine::RoutineHandle _showPopupBackgroundRoutine;
    engine::RoutineHandle _hidePopupBackgroundRoutine;
    engine::RoutineHandle _disablePanelRoutine;
    engine::RoutineHandle _pushAfterDelayRoutine;
};
