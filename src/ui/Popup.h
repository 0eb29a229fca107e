#pragma once

#include "engine/ui/BigButton.h"
#include "ui/Panel.h"

#include <functional>
#include <string>

class UIController;

// The confirmation popup: a message with an OK and a cancel button, shown over whatever panel
// is active through the controller's popup stack. One exists in the scene; every popup the game
// shows is this one filled with other texts and actions. The back key on it acts as cancel.
//
// Template fields: those of Panel, and "titleKey", the term key of the header ribbon.
class Popup : public Panel {
public:
    struct PopupParams {
        std::string messageText;
        std::string okButtonText;
        std::string cancelButtonText;   // empty: the popup has only the OK button
        std::function<void()> onOk;
        std::function<void()> onCancel;
    };

    void Fill(std::string text, std::string okButtonText, std::string cancelButtonText, std::function<void()> onOk,
              std::function<void()> onCancel);
    void Fill(const PopupParams& popupParams);

    // The ready-made popups, built when asked with the texts of the current language.
    // Leaving the game: OK quits.
    static PopupParams QuitGame(UIController& controller);
    // Reminders: OK switches notifications on, schedules the daily one at the next local
    // midnight and opens the deck; both answers are reported. `secondsSinceLocalMidnight`
    // reads the device's local clock when OK is pressed.
    static PopupParams AllowNotifications(UIController& controller,
                                          std::function<int()> secondsSinceLocalMidnight = LocalSecondsSinceMidnight);
    // The leaderboard: OK signs in; both answers remember that the offer was shown.
    static PopupParams SignInToGameCenter(UIController& controller);
    // Whole seconds since the last local midnight, by the system clock.
    static int LocalSecondsSinceMidnight();

    // What the two buttons do: close this popup (showing the previous one, if any), then run
    // the action.
    void PressOk();
    void PressCancel();
    void OnBackKeyPressed() override { PressCancel(); }

    const std::string& MessageText() const { return _messageText; }
    const std::string& OkButtonText() const { return _okButtonText; }
    const std::string& CancelButtonText() const { return _cancelButtonText; }

    // On the reference screen, for scripted input.
    static engine::ui::Rect CardRect();
    static engine::ui::Rect OkButtonRect(bool withCancel);
    static engine::ui::Rect CancelButtonRect();

    void Configure(const engine::JsonReader& fields) override;

protected:
    void OnAwake() override;
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    std::string _titleKey = "LABEL_GAME_TITLE";
    std::string _messageText;
    std::string _okButtonText;
    std::string _cancelButtonText;
    std::function<void()> _onOk;
    std::function<void()> _onCancel;
    engine::ui::BigButton _okButton;
    engine::ui::BigButton _cancelButton;
};
