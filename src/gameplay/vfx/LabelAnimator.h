#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "gameplay/vfx/RestingLabels.h"

// The "Play" animation of an effect's floating texts: the labels on its object and below it pop
// up, rise by `rise` metres and fade out over `duration` seconds of game time. Between plays
// they are invisible. Template: {"type": "LabelAnimator", "duration": 1.4, "rise": 0.6}.
class LabelAnimator final : public engine::Component {
public:
    static constexpr std::string_view PlayTrigger = "Play";

    float duration = 1.4f;  // s
    float rise = 0.6f;      // m

    // "Play" starts the animation from its beginning; other names are logged and ignored.
    void SetTrigger(std::string_view name);
    // Back to the start, labels invisible, nothing playing.
    void ResetTrigger(std::string_view name);
    bool IsPlaying() const { return _playing; }
    // Seconds into the animation.
    float Elapsed() const { return _elapsed; }

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply(float elapsed);

    RestingLabels _labels;
    bool _playing = false;
    float _elapsed = 0.0f;
};
