#pragma once

#include "engine/ui/BigButton.h"
#include "engine/ui/Card.h"
#include "engine/ui/DragDrop.h"
#include "engine/ui/EndlessScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiFrame.h"

#include <array>
#include <optional>
#include <string>

namespace engine {
class Localisation;
}

namespace engine::ui {
class SpriteAtlas;
}

struct WidgetShowcaseOptions {
    bool popupOpen = false;        // start with the popup shown (no show animation)
    bool drawBackground = true;    // a soft sky behind the widgets, for looking at them alone
};

// Every widget of the kit on one screen, and a popup: the UI's living reference, the dev
// scene for looking at the widgets, the benchmark's frame and the screenshot test's picture.
// It keeps only view state (like any panel) and draws itself each frame.
class WidgetShowcase {
public:
    // Its pictures go into `sprites` (drawn from the next frame on). `localisation` must outlive it.
    WidgetShowcase(engine::ui::SpriteAtlas& sprites, engine::Localisation& localisation,
                   WidgetShowcaseOptions options = {});

    void Draw(engine::ui::UiFrame& ui);

    void OpenPopup();
    bool PopupVisible() const { return _popup.Visible(); }
    // What the player did, for tests and the dev scene's log.
    int PlayClicks() const { return _playClicks; }
    const std::array<std::optional<int>, 3>& DeckSlots() const { return _slots; }

    // Where things are on a 1280 x 720 screen (design units), for scripted input.
    static engine::ui::Rect PlayButtonRect();
    static engine::ui::Rect BenchCardRect(int index);
    static engine::ui::Rect SlotRect(int index);
    static engine::ui::Rect ScrollListRect();
    static engine::ui::Rect PopupRect();

private:
    void DrawBackground(engine::ui::UiFrame& ui);
    void DrawTopBar(engine::ui::UiFrame& ui);
    void DrawButtons(engine::ui::UiFrame& ui);
    void DrawDeck(engine::ui::UiFrame& ui);
    void DrawSettings(engine::ui::UiFrame& ui);
    void DrawCollection(engine::ui::UiFrame& ui, float top);
    void DrawPopup(engine::ui::UiFrame& ui);
    engine::ui::CardFace FaceOf(int ball, std::string& badgeText) const;

    engine::Localisation& _localisation;
    WidgetShowcaseOptions _options;
    engine::ui::BigButton _play, _deck, _shop, _locked, _popupButton, _yes, _no;
    engine::ui::Toggle _sound, _vibration, _german;
    engine::ui::Slider _music;
    bool _soundOn = true, _vibrationOn = false, _germanOn = false;
    float _musicVolume = 0.65f;
    float _questProgress = 0.6f;
    engine::ui::DragDropArea _dragDrop;
    std::array<std::optional<int>, 3> _slots{0, std::nullopt, std::nullopt};   // ball in each deck slot
    std::array<std::optional<int>, 3> _bench{1, 2, 3};                         // balls waiting on the bench
    engine::ui::EndlessScrollList _collection;
    engine::ui::UiAnimator _popup;
    int _playClicks = 0;
    float _time = 0.0f;   // real seconds since the first frame, for idle animations
};
