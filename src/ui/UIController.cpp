#include "ui/UIController.h"

#include "core/GameServices.h"
#include "engine/assets/JsonReader.h"
#include "engine/time/Time.h"
#include "engine/ui/Interaction.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

// Index
// [SECTION] Set-up and lookups
// [SECTION] The panel stack
// [SECTION] The black backgrounds
// [SECTION] Popups
// [SECTION] Back key and drawing

namespace {

// The dimming's colour; its opacity comes from the curves.
constexpr engine::ui::Color kDimming = engine::ui::Color::Hex(0x050A1E);

// Panel times are floats as designers write them (0.15); widened as they are, 0.15f is
// 0.15000000596 s, which a 60 Hz clock reaches one frame late. Microseconds are plenty.
double GameSeconds(float seconds) { return std::round(static_cast<double>(seconds) * 1.0e6) / 1.0e6; }

} // namespace

// [SECTION] Set-up and lookups

void UIController::Connect(GameServices& services) { _services = &services; }

const std::string& UIController::Translate(std::string_view termKey) const {
    if (_services && _services->localisation) return _services->localisation->Translate(termKey);
    return _noTexts.Translate(termKey);
}

void UIController::Configure(const engine::JsonReader& fields) {
    fields.Optional("defaultPanel", defaultPanel) &&
        fields.Optional("blackBackgroundShowAnimation", blackBackgroundShowAnimation) &&
        fields.Optional("blackBackgroundHideAnimation", blackBackgroundHideAnimation);
}

void UIController::Awake() {
    engine::SceneSingleton<UIController>::Awake();
    if (!_services) spdlog::error("[UIController] no services were connected: buttons and popups will do nothing");
    if (!topPanels.tutorial) topPanels.tutorial = &_logOnlyTutorial;
    allPanels.clear();
    struct Walk {
        static void Collect(engine::SceneObject& at, std::vector<Panel*>& into) {
            for (std::size_t i = 0; i < at.ChildCount(); ++i) {
                engine::SceneObject& child = at.Child(i);
                for (Panel* panel : child.GetComponents<Panel>()) into.push_back(panel);
                Collect(child, into);
            }
        }
    };
    Walk::Collect(Object(), allPanels);
    // Every panel starts hidden; then the default one shows at once.
    for (Panel* panel : allPanels) {
        panel->_controller = this;
        panel->GetTransform().SetLocalScale(glm::vec3(1.0f));
        panel->Object().SetActive(false);
    }
    if (!defaultPanel.empty() && !PushPanel(defaultPanel, true))
        spdlog::error("[UIController] the default panel {} is not in the scene", defaultPanel);
    HideBannerBack();
}

Panel* UIController::FindExact(const std::type_info& type) const {
    for (Panel* panel : allPanels)
        if (typeid(*panel) == type) return panel;
    return nullptr;
}

Panel* UIController::GetPanel(std::string_view className) const {
    for (Panel* panel : allPanels)
        if (panel->ClassName() == className) return panel;
    return nullptr;
}

// [SECTION] The panel stack

Panel* UIController::PushPanel(std::string_view className, bool immediate) {
    Panel* panel = GetPanel(className);
    if (!panel) {
        spdlog::warn("[UIController] no panel of class {} in this scene; nothing changes", className);
        return nullptr;
    }
    return PushPanel(panel, immediate);
}

Panel* UIController::PushPanel(Panel* panel, bool immediate) {
    if (!panel) return nullptr;
    // The stack never holds a panel twice: pushing one that is lower returns to it, and what
    // was above it goes.
    if (auto at = std::find(_screenStack.begin(), _screenStack.end(), panel); at != _screenStack.end())
        _screenStack.erase(at, _screenStack.end());
    _screenStack.push_back(panel);
    Transition(*panel, immediate, true);
    return panel;
}

Panel* UIController::Pop(bool immediate) {
    if (_screenStack.size() <= 1) {
        spdlog::warn("[UIController] Pop refused: {} is the last panel of the stack",
                     _screenStack.empty() ? std::string("nothing") : _screenStack.back()->ClassName());
        return _screenStack.empty() ? nullptr : _screenStack.back();
    }
    _screenStack.pop_back();
    Panel* top = _screenStack.back();
    // Popping leaves the banner and the finger overlay as they are.
    if (_activePanel) Transition(*top, immediate, false);
    return top;
}

void UIController::StopTransition() {
    _disablePanelRoutine.Stop();
    _pushAfterDelayRoutine.Stop();
}

void UIController::Transition(Panel& next, bool immediate, bool overlays) {
    StopTransition();
    // The background count and the overlays follow the panel a waiting push was going to show;
    // that push is cancelled now.
    Panel* const leaving = _waitingPanel ? _waitingPanel : _activePanel;
    _waitingPanel = nullptr;
    if (!_activePanel) {
        // Nothing shown yet: the first panel shows at once.
        if (next._haveBlackBackground) ++_blackBackgroundPanelsCount;
        if (next.haveFingerTutorial) topPanels.tutorial->ShowTutorial();
        if (_services) {
            if (next.haveBottomBanner) {
                _services->ads->ShowBanner();
            } else {
                _services->ads->HideBanner();
            }
        }
        Show(next, true);
        return;
    }
    if (&next == _activePanel) {
        ReturnTo(next, leaving, immediate, overlays);
        return;
    }
    Panel& old = *_activePanel;
    HideBlackBackground(leaving, next, immediate);
    if (overlays) UpdateOverlays(leaving, next);
    old.OnHide(immediate);
    // Even an immediate change waits for the old panel's hide time; `immediate` only skips
    // the animations and the background's fade.
    const float delay = old._hideAnimationDuration;
    _disablePanelRoutine = StartRoutine(DisablePanel(&old, delay));
    _waitingPanel = &next;
    _pushAfterDelayRoutine = StartRoutine(PushAfterDelay(&next, delay));
}

void UIController::ReturnTo(Panel& panel, Panel* leaving, bool immediate, bool overlays) {
    // The panel is still shown: it stays so. Only a change that had begun is undone.
    if (!leaving || leaving == &panel) return;
    HideBlackBackground(leaving, panel, immediate);
    if (overlays) UpdateOverlays(leaving, panel);
    const bool fadeIn = _lastBackBackgroundCount == 0 && _blackBackgroundPanelsCount > 0;
    if (fadeIn) {
        _hideBackgroundRoutine.Stop();
        _showBackgroundRoutine.Stop();
        if (immediate) {
            ShowAtOnce(_blackBackgroundImage);
        } else {
            _canProcessBackKey = false;
            _showBackgroundRoutine = StartRoutine(FadeIn(_blackBackgroundImage, panel._blackBagroundShowTime));
        }
    } else {
        _canProcessBackKey = !_showBackgroundRoutine.IsRunning();
    }
    panel.OnPush(immediate);   // it had begun to hide
}

void UIController::Show(Panel& panel, bool immediate) {
    _canProcessBackKey = false;
    panel.Object().SetActive(true);
    if (_services) _services->analytics->OpenSceen(panel._analyticsScreen);
    _activePanel = &panel;
    _showBackgroundRoutine.Stop();
    _hideBackgroundRoutine.Stop();
    if (_lastBackBackgroundCount != 0 || _blackBackgroundPanelsCount <= 0) {
        _canProcessBackKey = true;   // no fade to wait for
    } else if (immediate) {
        ShowAtOnce(_blackBackgroundImage);
    } else {
        _showBackgroundRoutine = StartRoutine(FadeIn(_blackBackgroundImage, panel._blackBagroundShowTime));
    }
    panel.OnPush(immediate);
}

engine::Routine UIController::DisablePanel(engine::Ref<Panel> panel, float seconds) {
    _canProcessBackKey = false;
    co_await engine::WaitGameSeconds(GameSeconds(seconds));
    if (Panel* alive = panel.Get()) alive->Object().SetActive(false);
}

engine::Routine UIController::PushAfterDelay(engine::Ref<Panel> panel, float seconds) {
    co_await engine::WaitGameSeconds(GameSeconds(seconds));
    _waitingPanel = nullptr;
    if (Panel* alive = panel.Get()) Show(*alive, false);
}

void UIController::UpdateOverlays(Panel* from, Panel& to) {
    const bool fromBanner = from && from->haveBottomBanner;
    if (_services) {
        if (fromBanner && !to.haveBottomBanner) _services->ads->HideBanner();
        if (to.haveBottomBanner) _services->ads->ShowBanner();
    }
    const bool fromTutorial = from && from->haveFingerTutorial;
    if (fromTutorial && !to.haveFingerTutorial) topPanels.tutorial->HideTutorial();
    if (!fromTutorial && to.haveFingerTutorial) topPanels.tutorial->ShowTutorial();
}

// [SECTION] The black backgrounds

void UIController::HideBlackBackground(Panel* from, Panel& to, bool immediate) {
    _lastBackBackgroundCount = _blackBackgroundPanelsCount;
    _hideBackgroundRoutine.Stop();
    if (from && from->_haveBlackBackground) --_blackBackgroundPanelsCount;
    if (to._haveBlackBackground) ++_blackBackgroundPanelsCount;
    _blackBackgroundPanelsCount = std::max(0, _blackBackgroundPanelsCount);
    if (_lastBackBackgroundCount > 0 && _blackBackgroundPanelsCount == 0) {
        if (immediate) {
            HideAtOnce(_blackBackgroundImage);
        } else {
            const float seconds = _activePanel ? _activePanel->_hideAnimationDuration : 0.0f;
            _hideBackgroundRoutine = StartRoutine(FadeOut(_blackBackgroundImage, seconds));
        }
    }
}

void UIController::ShowAtOnce(Dimming& image) {
    image.opacity = blackBackgroundShowAnimation.Evaluate(1.0f);
    image.catchesTouches = true;
    _canProcessBackKey = true;
}

void UIController::HideAtOnce(Dimming& image) {
    image.opacity = blackBackgroundHideAnimation.Evaluate(1.0f);
    image.catchesTouches = false;
}

engine::Routine UIController::FadeIn(Dimming& image, float seconds) {
    image.catchesTouches = true;
    const double start = GetTime().GameTime();
    const double end = start + GameSeconds(seconds);
    // Time sums rarely land on the end exactly; a fade within rounding of it has ended (as the
    // waits of the transition do, so a fade and a transition of one length end together).
    while (GetTime().GameTime() + engine::Time::kEpsilon < end) {
        image.opacity = blackBackgroundShowAnimation.Evaluate(static_cast<float>((GetTime().GameTime() - start) / (end - start)));
        co_await engine::NextFrame();
    }
    image.opacity = blackBackgroundShowAnimation.Evaluate(1.0f);
    _canProcessBackKey = true;
}

engine::Routine UIController::FadeOut(Dimming& image, float seconds) {
    const double start = GetTime().GameTime();
    const double end = start + GameSeconds(seconds);
    while (GetTime().GameTime() + engine::Time::kEpsilon < end) {
        image.opacity = blackBackgroundHideAnimation.Evaluate(static_cast<float>((GetTime().GameTime() - start) / (end - start)));
        co_await engine::NextFrame();
    }
    image.catchesTouches = false;
    image.opacity = blackBackgroundHideAnimation.Evaluate(1.0f);
}

// [SECTION] Popups

Popup* UIController::PushPopup(std::string text, std::string okButtonText, std::string cancelButtonText,
                               std::function<void()> onOkButtonPressed, std::function<void()> onCancelButtonPressed,
                               bool immediate) {
    const Popup::PopupParams params{std::move(text), std::move(okButtonText), std::move(cancelButtonText),
                                    std::move(onOkButtonPressed), std::move(onCancelButtonPressed)};
    return PushPopup(&params, immediate);
}

Popup* UIController::PushPopup(const Popup::PopupParams* popupParams, bool immediate) {
    if (!popupParams) return nullptr;
    Popup* popup = GetPanel<Popup>();
    if (!popup) {
        spdlog::warn("[UIController] no Popup in this scene; the popup \"{}\" is not shown", popupParams->messageText);
        return nullptr;
    }
    _popupsStack.push_back(*popupParams);
    _activePopup = popup;
    _canProcessBackKey = false;
    popup->Object().SetActive(true);
    // The previous popup's fade-out must not take this one's background away.
    _showPopupBackgroundRoutine.Stop();
    _hidePopupBackgroundRoutine.Stop();
    if (immediate) {
        ShowAtOnce(_blackPopupBackgroundImage);
    } else {
        _showPopupBackgroundRoutine = StartRoutine(FadeIn(_blackPopupBackgroundImage, popup->_blackBagroundShowTime));
    }
    popup->OnPush(immediate);
    popup->Fill(_popupsStack.back());
    return popup;
}

Popup* UIController::PopPopup(bool immediate) {
    if (_popupsStack.empty()) return nullptr;
    _popupsStack.pop_back();
    Popup* popup = _activePopup ? _activePopup : GetPanel<Popup>();
    if (popup) popup->Object().SetActive(false);
    if (!_popupsStack.empty() && popup) {
        // The previous popup comes back with its own texts; its parameters stay on the stack.
        popup->Object().SetActive(true);
        popup->OnPush(immediate);
        popup->Fill(_popupsStack.back());
        _activePopup = popup;
        return popup;
    }
    _activePopup = nullptr;
    if (_showPopupBackgroundRoutine.IsRunning()) {
        _showPopupBackgroundRoutine.Stop();
        _canProcessBackKey = true;   // the fade-in that would have opened it will not end
    }
    _hidePopupBackgroundRoutine.Stop();
    if (immediate) {
        HideAtOnce(_blackPopupBackgroundImage);
    } else {
        const float seconds = _activePanel ? _activePanel->_hideAnimationDuration : 0.0f;
        _hidePopupBackgroundRoutine = StartRoutine(FadeOut(_blackPopupBackgroundImage, seconds));
    }
    return nullptr;
}

// [SECTION] Back key and drawing

void UIController::OnBackKey() {
    if (!_canProcessBackKey) return;
    if (_activePopup) {
        _activePopup->OnBackKeyPressed();
    } else if (_activePanel) {
        _activePanel->OnBackKeyPressed();
    }
}

void UIController::OnUi(engine::ui::UiFrame& ui) {
    using namespace engine::ui;
    _canvas = ui.Canvas();
    const Popup* popup = GetPanel<Popup>();
    if (_blackBackgroundImage.Visible()) FillRect(ui, ui.VisibleArea(), kDimming.WithAlpha(_blackBackgroundImage.opacity));
    // A panel on its way out under the one coming in, then the active one.
    for (Panel* panel : allPanels)
        if (panel != _activePanel && panel != popup && panel->Object().ActiveInHierarchy()) panel->Draw(ui);
    if (_activePanel && _activePanel->Object().ActiveInHierarchy()) _activePanel->Draw(ui);
    // Taken last, so the panels' own buttons still get their presses.
    if (_blackBackgroundImage.catchesTouches) InputBlocker(ui, ui.Id("black-background"), ui.VisibleArea());

    const bool popupShown = _activePopup && _activePopup->Object().ActiveInHierarchy();
    if (popupShown || _blackPopupBackgroundImage.Visible() || _blackPopupBackgroundImage.catchesTouches) {
        ui.BeginModalLayer("popups");
        FillRect(ui, ui.VisibleArea(), kDimming.WithAlpha(_blackPopupBackgroundImage.opacity));
        if (_blackPopupBackgroundImage.catchesTouches) ui.CatchLayerBackground(ui.Id("popup-background"));
        if (popupShown) _activePopup->Draw(ui);
        ui.EndModalLayer();
    }
    if (topPanels.cheat && topPanels.cheat->Object().ActiveInHierarchy()) topPanels.cheat->Draw(ui);
}
