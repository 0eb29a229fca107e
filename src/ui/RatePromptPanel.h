#pragma once

#include "engine/ui/BigButton.h"
#include "engine/ui/UiTypes.h"
#include "ui/Panel.h"

#include <array>
#include <functional>
#include <string>

// The rating prompt: a title, a message, five stars to choose from and three buttons: rate
// (pressable once a star is chosen), later and never. It only shows and asks; what the answers
// do is given with the texts (ZavoRate gives both). The back key is "later".
//
// Frames, for a press in frame N: the panel pops at once and the answer runs in the same call.
class RatePromptPanel : public Panel {
public:
    struct Prompt {
        std::string title;
        std::string message;
        std::string rateButton;
        std::string laterButton;
        std::string neverButton;
        std::string feedbackAddress;       // where bad ratings are mailed (shown nowhere)
        std::function<void(int)> onRate;   // 1..5 stars
        std::function<void()> onLater;
        std::function<void()> onNever;
    };

    static constexpr int kStars = 5;
    // The texts' term keys: what a prompt set without texts shows.
    static constexpr const char* kTitleKey = "LABEL_RATEUS_HEADER";
    static constexpr const char* kMessageKey = "LABEL_RATEUS_MESSAGE";
    static constexpr const char* kRateKey = "BUTTON_RATE";
    static constexpr const char* kLaterKey = "BUTTON_LATER";
    static constexpr const char* kNeverKey = "BUTTON_NEVER";

    // Takes the texts and answers for the next showing and clears the stars.
    void SetPrompt(Prompt prompt);
    const Prompt& CurrentPrompt() const { return _prompt; }

    void OnBackKeyPressed() override { Later(); }

    // The buttons.
    void ChooseStars(int stars);
    void Rate();
    void Later();
    void Never();

    int ChosenStars() const { return _stars; }

    // On the reference screen, for scripted input.
    static engine::ui::Rect CardRect();
    static engine::ui::Rect StarRect(int star);   // 1..5
    static engine::ui::Rect RateButtonRect();
    static engine::ui::Rect LaterButtonRect();
    static engine::ui::Rect NeverButtonRect();

protected:
    void OnAwake() override;
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    // Pops the panel when it is the one shown; false when it is not (a second press).
    bool Close();
    void DrawStar(engine::ui::UiFrame& ui, int star);
    const std::string& Text(const std::string& text, const char* termKey) const;

    Prompt _prompt;
    int _stars = 0;   // 0: none chosen yet
    std::array<float, kStars> _starPop{};   // each star's pop when it lights up, 0..1
    engine::ui::BigButton _rateButton;
    engine::ui::BigButton _laterButton;
    engine::ui::BigButton _neverButton;
};
