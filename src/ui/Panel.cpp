#include "ui/Panel.h"

#include "core/GameServices.h"
#include "engine/assets/JsonReader.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiFrame.h"
#include "ui/UIAction.h"
#include "ui/UIController.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr glm::vec2 kReferenceScreen{1280.0f, 720.0f};

std::string Demangled(const char* name) {
    int status = 0;
    // `__cxa_demangle` returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

} // namespace

const std::string& Panel::ClassName() const {
    // Worked out once and kept. A call from a base constructor would store the base class's name
    // for good, as typeid sees the type built so far.
    if (_className.empty()) _className = Demangled(typeid(*this).name());
    return _className;
}

void Panel::Configure(const engine::JsonReader& fields) {
    // Starts as the current screen's name, so a field left out resolves to the screen already set.
    std::string screen(ToString(_analyticsScreen));
    if (!fields.Optional("haveBlackBackground", _haveBlackBackground) ||
        !fields.Optional("blackBagroundShowTime", _blackBagroundShowTime) ||
        !fields.Optional("haveFingerTutorial", haveFingerTutorial) ||
        !fields.Optional("haveBottomBanner", haveBottomBanner) || !fields.Optional("analyticsScreen", screen) ||
        !fields.Optional("hideAnimationDuration", _hideAnimationDuration) ||
        !fields.Optional("showAnimationDuration", _showAnimationDuration))
        return;
    const auto named = AnalyticsScreenNamed(screen);
    if (!named) {
        fields.FailAt("analyticsScreen", "names no ZavoAnalytics screen");
        return;
    }
    _analyticsScreen = *named;
    for (const auto& [key, seconds] : {std::pair{"blackBagroundShowTime", _blackBagroundShowTime},
                                       std::pair{"hideAnimationDuration", _hideAnimationDuration},
                                       std::pair{"showAnimationDuration", _showAnimationDuration}}) {
        // Both limits are allowed: 0 and 10 pass, while -0.1, 10.5 and NaN fail.
        if (!(std::isfinite(seconds) && seconds >= 0.0f && seconds <= 10.0f)) {
            fields.FailAt(key, "must be from 0 to 10 seconds");
            return;
        }
    }
}

void Panel::Awake() {
    // "IsShow" and "Permanently" are known to every animator by their fixed ids.
    _animator = engine::ui::UiAnimator({_showAnimationDuration, _hideAnimationDuration});
    // Done before OnAwake, so a derived panel finds its actions already collected.
    CollectActions();
    OnAwake();
}

void Panel::OnDisable() {
    // Permanently is raised only for this hide and lowered again, so it does not linger after the
    // panel is disabled.
    _animator.SetBool(engine::ui::kPermanently, true);
    _animator.SetBool(engine::ui::kIsShow, false);
    _animator.SetBool(engine::ui::kPermanently, false);
}

void Panel::CollectActions() {
    _actions.clear();
    struct Walk {
        static void Collect(const engine::SceneObject& at, std::vector<engine::Ref<UIAction>>& into) {
            for (std::size_t i = 0; i < at.ChildCount(); ++i) {
                engine::SceneObject& child = at.Child(i);
                // Skips the whole branch, since the recursion below is not reached for it.
                if (child.GetComponent<Panel>()) continue;   // another panel's buttons are its own
                for (UIAction* action : child.GetComponents<UIAction>()) into.emplace_back(action);
                Collect(child, into);
            }
        }
    };
    Walk::Collect(Object(), _actions);
}

void Panel::OnPush(bool permanently) {
    _animator.SetBool(engine::ui::kPermanently, permanently);
    _animator.SetBool(engine::ui::kIsShow, true);
}

void Panel::OnHide(bool permanently) {
    _animator.SetBool(engine::ui::kPermanently, permanently);
    _animator.SetBool(engine::ui::kIsShow, false);
}

// Goes through the virtual OnHide, so what a derived panel does there, such as stopping its
// routine, also happens on a pop.
void Panel::OnPop(bool permanently) { OnHide(permanently); }

void Panel::OnBackKeyPressed() {
    GameServices* services = Services();
    if (!services || !services->match || !services->dailyBonus) return;
    if (services->match->CanShowDailyBonusButtonOnPlayPanel()) services->dailyBonus->TryToShowDailyBonus();
}

GameServices* Panel::Services() const { return _controller ? _controller->Services() : nullptr; }

const std::string& Panel::Translate(std::string_view termKey) const {
    if (_controller) return _controller->Translate(termKey);
    // The result refers to one shared buffer, which the next call without a controller overwrites.
    _echoed.assign(termKey);
    return _echoed;
}

void Panel::Draw(engine::ui::UiFrame& ui) {
    // Comes before the visibility test; otherwise a hidden panel would never start to appear.
    _animator.Advance(ui.Dt());
    const engine::ui::Rect canvas = ui.Canvas();
    engine::ui::ShowHideScope scope(ui, Look(), canvas.Center());
    if (!scope.Visible()) return;
    // Centres the 1280 by 720 layout on the canvas: one of 1600 by 720 shifts it right by 160.
    ui.PushTransform({0.0f, 0.0f}, 1.0f, (canvas.Size() - kReferenceScreen) * 0.5f);
    ui.PushIdScope(this);
    DrawContent(ui);
    for (const auto& ref : _actions) {
        // Actions are collected once, in Awake, so one may since have gone or been switched off.
        UIAction* action = ref.Get();
        if (action && action->IsLive()) action->Draw(ui, Translate(action->label));
    }
    ui.PopIdScope();
    ui.PopTransform();
}
