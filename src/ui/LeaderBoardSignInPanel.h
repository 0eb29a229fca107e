#pragma once

#include "engine/ui/BigButton.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiTypes.h"
#include "ui/Panel.h"

#include <functional>
#include <optional>
#include <string>

// The first sign-in to the leaderboard: the name the board will show (1 to 24 characters,
// spaces at either end dropped), filled in with a suggestion, a sign-in button (pressable
// while the name is one) and a cancel button. The back key cancels; so does the panel going
// away by any other way while the question is open.
class LeaderBoardSignInPanel : public Panel {
public:
    using Answer = std::function<void(std::optional<std::string>)>;

    // The question for the next showing.
    void Ask(std::string suggestedName, Answer answer);
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Name() const { return _name; }
    // The name as it would be signed in with; none while it is no name for the board.
    std::optional<std::string> NameToSignIn() const;

    void SignIn();
    void Cancel();
    void OnBackKeyPressed() override { Cancel(); }

    static engine::ui::Rect CardRect();
    static engine::ui::Rect NameFieldRect();
    static engine::ui::Rect SignInButtonRect();
    static engine::ui::Rect CancelButtonRect();

protected:
    void OnAwake() override;
    void OnDisable() override;
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    // Pops the panel (when it is the one shown) and hands the answer over once.
    void Close(std::optional<std::string> name);

    std::string _name;
    Answer _answer;
    engine::ui::TextField _nameField{{34.0f, 96}};
    engine::ui::BigButton _signInButton;
    engine::ui::BigButton _cancelButton;
};
