#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiAnimator.h"
#include "services/Analytics.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class UiFrame;
}

struct GameServices;
class UIAction;
class UIController;

// Base of every full-screen page of the game (start, HUD, win, lose, popups ...). A scene
// component on its own object under the UIController's object; every panel exists once in the
// scene and is shown and hidden by the controller, never created or destroyed at run time.
// Panels keep only view state (what they show, their animation); they change the game only
// through its operations.
//
// Template fields (all optional): "haveBlackBackground", "blackBagroundShowTime" (seconds),
// "haveFingerTutorial", "haveBottomBanner", "analyticsScreen" (a ZavoAnalytics screen name),
// "hideAnimationDuration" and "showAnimationDuration" (seconds). Navigation buttons are UIAction
// components on the panel's child objects; the panel draws them.
class Panel : public engine::Component {
public:
    bool haveFingerTutorial = false;   // the finger-tutorial overlay is shown over this panel
    bool haveBottomBanner = false;     // the ad banner is shown while this panel is active

    // The panel's exact class ("PlayPanel"): what the controller looks panels up by.
    const std::string& ClassName() const;

    // The show and hide animations; `permanently` jumps to their end (the stack's `immediate`).
    virtual void OnPush(bool permanently);
    virtual void OnHide(bool permanently);
    virtual void OnPop(bool permanently);
    // The back key reached this panel (it is the active one and no popup is shown). By
    // default: opens the daily bonus when its button may show on the start panel.
    virtual void OnBackKeyPressed();

    // Draws the panel and its buttons with its show or hide animation. The controller calls it
    // each UI frame while the panel's object is active.
    void Draw(engine::ui::UiFrame& ui);

    bool HaveBlackBackground() const { return _haveBlackBackground; }
    float BlackBackgroundShowTime() const { return _blackBagroundShowTime; }
    float HideAnimationDuration() const { return _hideAnimationDuration; }
    AnalyticsScreen Screen() const { return _analyticsScreen; }
    const engine::ui::UiAnimator& Animator() const { return _animator; }
    // The controller that owns this panel; null before it took the panel.
    UIController* Controller() const { return _controller; }

    void Configure(const engine::JsonReader& fields) override;

protected:
    // The creation hook: sets up the animator, then OnAwake. Subclasses override OnAwake.
    void Awake() override;
    virtual void OnAwake() {}
    // A hidden panel starts its next show from the beginning, as an animator does when its
    // object comes back.
    void OnDisable() override;
    // The panel's own picture, laid out on the 1280 x 720 reference screen, which stays centred
    // on wider or taller canvases. Its buttons are drawn after it.
    virtual void DrawContent(engine::ui::UiFrame& ui) {}
    // How a point of the show or hide tween looks; a pop by default.
    virtual engine::ui::ShowHideLook Look() const { return engine::ui::PopLook(_animator); }

    // The run's services through the controller; null when it has none.
    GameServices* Services() const;
    // The text of a term key in the current language; the key itself when there is no table.
    const std::string& Translate(std::string_view termKey) const;

    bool _haveBlackBackground = false;
    float _blackBagroundShowTime = 0.2f;     // seconds of game time
    float _showAnimationDuration = 0.25f;    // seconds of real time
    float _hideAnimationDuration = 0.15f;    // seconds of game time; the next panel waits this long
    AnalyticsScreen _analyticsScreen = AnalyticsScreen::NotSetName;
    engine::ui::UiAnimator _animator;

private:
    friend class UIController;
    void CollectActions();

    UIController* _controller = nullptr;
    std::vector<engine::Ref<UIAction>> _actions;
    mutable std::string _className;
    mutable std::string _echoed;   // a term key shown as itself while no controller has the texts
};
