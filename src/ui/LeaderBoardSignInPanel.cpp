#include "ui/LeaderBoardSignInPanel.h"

#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/UiFrame.h"
#include "platform/LeaderBoardBook.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

namespace {

using namespace engine::ui;

constexpr Rect kSignInCard = Rect::FromCenter({640.0f, 360.0f}, {640.0f, 380.0f});

std::string TrimmedName(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

Rect LeaderBoardSignInPanel::CardRect() { return kSignInCard; }
Rect LeaderBoardSignInPanel::NameFieldRect() { return Rect::FromCenter({640.0f, 360.0f}, {520.0f, 72.0f}); }
Rect LeaderBoardSignInPanel::SignInButtonRect() { return Rect::FromCenter({640.0f - 140.0f, 475.0f}, {260.0f, 80.0f}); }
Rect LeaderBoardSignInPanel::CancelButtonRect() { return Rect::FromCenter({640.0f + 140.0f, 475.0f}, {260.0f, 80.0f}); }

void LeaderBoardSignInPanel::OnAwake() {
    BigButtonStyle signIn;
    signIn.tone = Tone::Green;
    signIn.fontSize = 30.0f;
    _signInButton = BigButton(signIn);
    BigButtonStyle cancel = signIn;
    cancel.tone = Tone::Pink;
    _cancelButton = BigButton(cancel);
}

void LeaderBoardSignInPanel::Ask(std::string suggestedName, Answer answer) {
    if (_answer) Close(std::nullopt);   // an older question is answered "no" first
    _name = std::move(suggestedName);
    _answer = std::move(answer);
}

std::optional<std::string> LeaderBoardSignInPanel::NameToSignIn() const {
    std::string name = TrimmedName(_name);
    if (!platform::IsLeaderBoardName(name)) return std::nullopt;
    return name;
}

void LeaderBoardSignInPanel::SignIn() {
    std::optional<std::string> name = NameToSignIn();
    if (!name) {
        spdlog::info("[LeaderBoardSignInPanel] \"{}\" is not a name of 1 to 24 characters", _name);
        return;
    }
    Close(std::move(name));
}

void LeaderBoardSignInPanel::Cancel() { Close(std::nullopt); }

void LeaderBoardSignInPanel::Close(std::optional<std::string> name) {
    UIController* controller = Controller();
    if (controller && controller->TopPanel() == this && Animator().GetBool(kIsShow)) controller->Pop(false);
    Answer answer = std::move(_answer);
    _answer = nullptr;
    if (answer) answer(std::move(name));
}

void LeaderBoardSignInPanel::OnDisable() {
    Panel::OnDisable();
    if (_answer) Close(std::nullopt);
}

void LeaderBoardSignInPanel::DrawContent(UiFrame& ui) {
    PanelCardStyle style;
    style.header = Tone::Yellow;
    const Rect content = PanelCard(ui, kSignInCard, Translate("LABEL_SIGN_IN_TITLE"), style);
    LabelStyle text;
    text.size = 28.0f;
    text.color = Color::Hex(0x2A3866);
    text.outlineWidth = 0.0f;
    text.shadow.a = 0;
    text.wrap = true;
    Label(ui, {content.min + glm::vec2(28.0f, 8.0f), {content.max.x - 28.0f, NameFieldRect().min.y - 12.0f}},
          Translate("LABEL_SIGN_IN_NAME"), text);
    ui.NameTapTarget("_nameField", NameFieldRect());
    _nameField.Draw(ui, NameFieldRect(), _name);

    const bool signable = NameToSignIn().has_value();
    ui.NameTapTarget("_signInButton", SignInButtonRect(), signable);
    if (_signInButton.Draw(ui, SignInButtonRect(), Translate("BUTTON_SIGN_IN"), signable)) {
        SignIn();
        return;
    }
    ui.NameTapTarget("_cancelButton", CancelButtonRect());
    if (_cancelButton.Draw(ui, CancelButtonRect(), Translate("BUTTON_CANCEL"))) Cancel();
}
