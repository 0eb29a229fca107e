#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class RingDestructibleEmojiAnimator;
class RingPointMatch;

namespace engine {
class WorldLabel;
}

// The speech bubble over a destructible target. While active and no throw is in flight it
// teases the player: a tease 0.3 s after activation, shown for `_teaseShowTime`, again every
// `_teaseLoopDuration` (seconds of game time). During a throw the bubble is left as it is; the
// target shows a shocked or a negative remark when the ball passes close by.
//
// It finds the WorldLabel on its object or below it (the text) and the
// RingDestructibleEmojiAnimator on its object. It keeps its template offset from its target
// unrotated, so the bubble stays above a target that tumbles down.
//
// Template fields: "teaseTexts", "shockTexts", "negativeTexts" (arrays of text, shown as they
// are), "teaseLoopDuration" (s, default 10), "teaseShowTime" (s, default 2).
class RingDestructibleEmojiController final : public engine::Component {
public:
    enum class EmojiType { Negative = 0, Shock = 1, Tease = 2 };

    static constexpr float FirstTeaseDelay = 0.3f;   // s of game time after activation

    // The match whose throws pause the teasing; none: never a throw in flight.
    void SetMatch(const RingPointMatch* match) { _match = match; }

    // Teasing on; the first tease comes FirstTeaseDelay from now.
    void Activate();
    void Deactivate() { _isActive = false; }
    bool IsActive() const { return _isActive; }
    // A random text of the kind on the label (the engine's global random generator), popped in.
    void Show(EmojiType type);
    void ShowPanel(bool permanently);
    void HidePanel(bool permanently);
    void Hide(bool permanently) { HidePanel(permanently); }

    // The text on the label now; empty when none was shown yet.
    const std::string& Text() const;
    // The bubble is shown or showing ("IsShow" of its animator).
    bool IsShown() const;
    const std::vector<std::string>& Texts(EmojiType type) const;

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    double Now() const;

    std::vector<std::string> _teaseTexts;
    std::vector<std::string> _shockTexts;
    std::vector<std::string> _negativeTexts;
    float _teaseLoopDuration = 10.0f;
    float _teaseShowTime = 2.0f;

    engine::Ref<RingDestructibleEmojiAnimator> _animator;
    engine::Ref<engine::WorldLabel> _textPanel;
    const RingPointMatch* _match = nullptr;
    bool _isActive = false;
    double _teaseLoopTime = 0.0;
    double _teaseShowEndTime = 0.0;
    glm::vec3 _offset{0.0f};   // above the target's origin, in its unrotated frame (m before its scale)
};
