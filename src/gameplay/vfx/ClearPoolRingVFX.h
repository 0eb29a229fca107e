#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "gameplay/vfx/PoolVFX.h"

namespace engine {
class Localisation;
class WorldLabel;
}
class LabelAnimator;

// A goal effect with floating texts: the points ("3$") and, for a perfect goal, the clear-shot
// word ("PERFECT", "PERFECT x3"). The texts pop up, rise and fade with the "Play" animation.
//
// Children it finds: "Text" (the word), "Points" and "PointsUi" (the points; either may be
// missing), each with a WorldLabel; the LabelAnimator on its object. Template field "textTerm":
// a term key whose translation the word shows on Play(points) (the grade of a plain goal);
// without one the word keeps the template's text.
class ClearPoolRingVFX : public PoolVFX {
public:
    static constexpr std::string_view ClearShotCountKey = "{PERFECT_COUNT}";
    static constexpr std::string_view ClearShotText = "PERFECT";
    static constexpr std::string_view ClearShotTextX = "PERFECT_COUNT";

    // Where the term keys are translated; without one a key shows as itself.
    void SetLocalisation(const engine::Localisation* localisation) { _localisation = localisation; }

    // The points label shows points + "$".
    void Play(int pointsCount) override;
    // A perfect goal of a series: `stack` perfects came before it.
    void Play(int stack, int pointsCount);

    std::string Text() const;
    std::string PointsText() const;

    void Init() override;
    void Activate() override;
    void Configure(const engine::JsonReader& fields) override;

private:
    std::string Translate(std::string_view termKey) const;
    void ShowPoints(int pointsCount);
    void FireAnimation();

    const engine::Localisation* _localisation = nullptr;
    std::string _textTerm;
    engine::Ref<engine::WorldLabel> _text;
    engine::Ref<engine::WorldLabel> _pointsCounter;
    engine::Ref<engine::WorldLabel> _pointsCounterUgui;
    engine::Ref<LabelAnimator> _animator;
};

// Looks of the same effect, told apart by their templates.
class LuckerPoolRingVFX final : public ClearPoolRingVFX {};
class OkPoolRingFVX final : public ClearPoolRingVFX {};
class BouncingPoolRingVFX final : public ClearPoolRingVFX {};
class DestructibleDestroyVFX final : public ClearPoolRingVFX {};
