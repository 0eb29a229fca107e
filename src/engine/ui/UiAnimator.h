#pragma once

#include "engine/ui/UiFrame.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::ui {

// Animator parameters are known by a hash of their name, computed once (at compile time here).
using AnimatorParameter = std::uint32_t;

constexpr AnimatorParameter AnimatorParameterId(std::string_view name) {
    std::uint32_t hash = 2166136261u;   // FNV-1a
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// The two flags every panel's show and hide animations use.
inline constexpr AnimatorParameter kIsShow = AnimatorParameterId("IsShow");
inline constexpr AnimatorParameter kPermanently = AnimatorParameterId("Permanently");

struct UiAnimatorDefinition {
    float showSeconds = 0.25f;   // real time from hidden to shown
    float hideSeconds = 0.15f;   // real time from shown to hidden
};

// A panel's (or a button's) animation state: named flags, each with a tween progress that
// runs towards 1 while the flag is set and towards 0 while it is clear. "IsShow" drives the
// show and hide tweens; while "Permanently" is set, every tween jumps to its end at once (a
// push or pop that must not animate). Advanced by unscaled real time, so a slowed or paused
// game does not slow its UI.
class UiAnimator {
public:
    explicit UiAnimator(UiAnimatorDefinition definition = {}) : _definition(definition) {}

    void SetBool(AnimatorParameter parameter, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(AnimatorParameterId(name), value); }
    bool GetBool(AnimatorParameter parameter) const;
    bool GetBool(std::string_view name) const { return GetBool(AnimatorParameterId(name)); }

    void Advance(float realSeconds);

    // Tween progress of a flag, 0..1 (0 for a flag never set).
    float Progress(AnimatorParameter parameter) const;
    // Of "IsShow": 0 hidden, 1 shown.
    float ShowProgress() const { return Progress(kIsShow); }
    bool Visible() const { return ShowProgress() > 0.0f; }
    // A tween is still running.
    bool Animating() const;

private:
    struct Flag {
        AnimatorParameter id;
        bool value;
        float progress;
    };
    Flag* Find(AnimatorParameter parameter);
    const Flag* Find(AnimatorParameter parameter) const;
    void JumpToEnds();

    UiAnimatorDefinition _definition;
    std::vector<Flag> _flags;
};

// How a panel looks at a point of its show or hide tween.
struct ShowHideLook {
    float opacity = 1.0f;
    float scale = 1.0f;
    glm::vec2 offset{0.0f};
};

// Showing pops in (grows past full size and settles); hiding shrinks a little and fades.
ShowHideLook PopLook(const UiAnimator& animator);
// Showing slides up from `distance` below; hiding slides back down.
ShowHideLook SlideLook(const UiAnimator& animator, float distance);

// Draws the widgets inside it with `look` applied about `pivot`; draws nothing while hidden.
class ShowHideScope {
public:
    ShowHideScope(UiFrame& ui, const ShowHideLook& look, glm::vec2 pivot);
    ~ShowHideScope();
    ShowHideScope(const ShowHideScope&) = delete;
    ShowHideScope& operator=(const ShowHideScope&) = delete;
    bool Visible() const { return _visible; }

private:
    UiFrame& _ui;
    bool _visible;
};

} // namespace engine::ui
