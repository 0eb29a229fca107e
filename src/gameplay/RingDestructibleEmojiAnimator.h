#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "gameplay/vfx/RestingLabels.h"

// The speech bubble's animation: while "IsShow" is set the labels on its object and below it pop
// in (they grow past full size and settle, fading in), while it is clear they shrink a little and
// fade out. With "Permanently" set the change happens at once instead. Runs on real time, so a
// slow motion does not slow the bubble down.
//
// Template: {"type": "RingDestructibleEmojiAnimator", "showSeconds": 0.25, "hideSeconds": 0.18}.
class RingDestructibleEmojiAnimator final : public engine::Component {
public:
    static constexpr std::string_view IsShow = "IsShow";
    static constexpr std::string_view Permanently = "Permanently";

    float showSeconds = 0.25f;   // s of real time, hidden to shown
    float hideSeconds = 0.18f;   // s of real time, shown to hidden

    // "IsShow" or "Permanently"; other names are logged and ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // 0 hidden, 1 shown.
    float ShowProgress() const { return _progress; }
    bool Visible() const { return _progress > 0.0f; }

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();

    RestingLabels _labels;
    bool _isShow = false;
    bool _permanently = false;
    float _progress = 0.0f;
};
