#pragma once

#include "core/Match.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/UiTypes.h"
#include "levels/VisualConfig.h"
#include "ui/LevelsGroupProgress.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

// The city card: the city's name and the points it asks for ("MAKE 120$") in the level's
// board colours, its skyline, and optionally how far the level is within its group.
class UILevelInfo {
public:
    using Translator = std::function<std::string(std::string_view termKey)>;

    static constexpr std::string_view CITY = "CITY";
    static constexpr std::string_view CITY_NUMBER = "{CITY_NUMBER}";
    static constexpr std::string_view CITIES_ON_LEVEL = "{CITIES_ON_LEVEL}";
    static constexpr std::string_view LABEL_MAKE = "LABEL_MAKE";
    static constexpr std::string_view CITY_GOAL_DIGITS = "{CITY_GOAL_DIGITS}";

    // Optional: the card without it shows no group progress.
    std::optional<LevelsGroupProgress> _levelGroupProgress{std::in_place};

    // Where term keys are translated and the group ends read (null: see LevelsGroupProgress).
    void Bind(Translator translate, const IMatch* match);

    // Fills the card; the name is the translation of `cityNameKey`.
    void Setup(const LevelBoardColors& boardColors, const Silhouette& silhouetteSprite, int cityIndex, int citiesOnLevel,
               int goal, std::string_view currencySymbol, std::string_view cityNameKey);
    void Setup(const LevelCard& card, std::string_view currencySymbol);

    // A routine owned by `owner` (stopped with it, and by the next call): the group progress
    // shows `cityIndexFrom` at once, then after `delay` seconds of game time goes to
    // `cityIndexTo`, animated.
    void StartLevelUpAnim(engine::Component& owner, int cityIndexFrom, int cityIndexTo, float delay);

    // One frame of the group progress animation.
    void Step();
    void Draw(engine::ui::UiFrame& ui, const engine::ui::Rect& rect) const;

    // What the card shows.
    const std::string& NameText() const { return _nameText; }
    const std::string& GoalText() const { return _goalText; }
    engine::ui::Color NameColor() const { return _nameColor; }
    engine::ui::Color GoalColor() const { return _goalColor; }
    engine::ui::Color BorderColor() const { return _borderColor; }
    engine::ui::Color BackgroundColor() const { return _backgroundColor; }
    engine::ui::Color SilhouetteColor() const { return _silhouetteColor; }
    const Silhouette& SilhouetteSprite() const { return _silhouette; }
    bool IsSetUp() const { return _setUp; }

private:
    engine::Routine LevelUpAnim(int cityIndexFrom, int cityIndexTo, float delay);

    Translator _translate;
    const IMatch* _match = nullptr;
    engine::RoutineHandle _levelUp;
    bool _setUp = false;
    std::string _nameText;
    std::string _goalText;
    engine::ui::Color _nameColor, _goalColor, _borderColor, _backgroundColor, _silhouetteColor;
    Silhouette _silhouette;
};

// The card of a panel shown without a level being played (its dev scene): a first city.
LevelCard SampleLevelCard();
