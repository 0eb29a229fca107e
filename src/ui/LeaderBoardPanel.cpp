#include "ui/LeaderBoardPanel.h"

#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"
#include "ui/UIController.h"

namespace {

using namespace engine::ui;

constexpr Rect kBoardCard = Rect::FromCenter({640.0f, 360.0f}, {700.0f, 650.0f});
constexpr float kBoardRowsTop = 122.0f;
constexpr float kBoardRowHeight = 38.0f;
constexpr float kBoardRowGap = 4.0f;

} // namespace

Rect LeaderBoardPanel::CardRect() { return kBoardCard; }

Rect LeaderBoardPanel::RowRect(int row) {
    // The player's own row below the top ten stands a little apart.
    const float apart = row >= static_cast<int>(platform::kLeaderBoardTop) ? 8.0f : 0.0f;
    return Rect::FromSize({kBoardCard.min.x + 28.0f, kBoardRowsTop + row * (kBoardRowHeight + kBoardRowGap) + apart},
                          {kBoardCard.Width() - 56.0f, kBoardRowHeight});
}

Rect LeaderBoardPanel::CloseButtonRect() { return Rect::FromCenter({640.0f, kBoardCard.max.y - 50.0f}, {260.0f, 70.0f}); }

void LeaderBoardPanel::OnAwake() {
    BigButtonStyle close;
    close.tone = Tone::Blue;
    close.fontSize = 30.0f;
    _closeButton = BigButton(close);
}

void LeaderBoardPanel::Open(std::string ownPlayer) {
    _ownPlayer = std::move(ownPlayer);
    _standings = {};
    _state = State::Loading;
}

void LeaderBoardPanel::Fill(const std::optional<platform::LeaderBoardStandings>& standings) {
    _state = standings ? State::Shown : State::Unavailable;
    _standings = standings.value_or(platform::LeaderBoardStandings{});
}

void LeaderBoardPanel::Close() {
    UIController* controller = Controller();
    if (controller && controller->TopPanel() == this && Animator().GetBool(kIsShow)) controller->Pop(false);
}

void LeaderBoardPanel::DrawRow(UiFrame& ui, int row, const platform::LeaderBoardEntry& entry) {
    const UiTheme& theme = ui.Theme();
    const Rect rect = RowRect(row);
    const bool own = entry.player == _ownPlayer;
    const Color strip = own ? theme.yellow.Shade(0.35f) : (row % 2 == 0 ? Color::Hex(0xEEF3FB) : Color::Hex(0xE2EAF6));
    FillRect(ui, rect, strip, 12.0f);
    if (own) StrokeRect(ui, rect, theme.orange, 12.0f, 3.0f);

    LabelStyle text;
    text.size = 26.0f;
    text.color = Color::Hex(0x2A3866);
    text.outlineWidth = 0.0f;
    text.shadow.a = 0;
    // A medal for the first three, the number for the rest.
    const glm::vec2 badge{rect.min.x + 30.0f, rect.Center().y};
    if (entry.rank <= 3) {
        static constexpr Color kMedals[] = {Color::Hex(0xFFC93C), Color::Hex(0xC9D3E0), Color::Hex(0xE0945A)};
        FillCircle(ui, badge, 16.0f + theme.outline, theme.ink);
        FillCircleGradient(ui, badge, 16.0f, kMedals[entry.rank - 1].Shade(0.2f), kMedals[entry.rank - 1].Shade(-0.1f));
    }
    Label(ui, Rect::FromCenter(badge, {56.0f, kBoardRowHeight}), std::to_string(entry.rank), text);
    text.align = Align::Left;
    std::string name = entry.name;
    if (own) name += "  (" + Translate("LABEL_LEADERBOARD_YOU") + ")";
    Label(ui, {{rect.min.x + 66.0f, rect.min.y}, {rect.max.x - 150.0f, rect.max.y}}, name, text);
    text.align = Align::Right;
    Label(ui, {{rect.max.x - 150.0f, rect.min.y}, {rect.max.x - 16.0f, rect.max.y}},
          Translate("LABEL_LVL") + " " + std::to_string(entry.score), text);
}

void LeaderBoardPanel::DrawContent(UiFrame& ui) {
    PanelCardStyle style;
    style.header = Tone::Yellow;
    const Rect content = PanelCard(ui, kBoardCard, Translate("LABEL_LEADERBOARD_TITLE"), style);
    if (_state == State::Shown && !_standings.entries.empty()) {
        int row = 0;
        for (const platform::LeaderBoardEntry& entry : _standings.entries) DrawRow(ui, row++, entry);
    } else {
        LabelStyle note;
        note.size = 30.0f;
        note.color = Color::Hex(0x2A3866);
        note.outlineWidth = 0.0f;
        note.shadow.a = 0;
        note.wrap = true;
        const char* key = _state == State::Loading       ? "LABEL_LEADERBOARD_LOADING"
                          : _state == State::Unavailable ? "LABEL_LEADERBOARD_OFFLINE"
                                                         : "LABEL_LEADERBOARD_EMPTY";
        Label(ui, {content.min + glm::vec2(40.0f, 40.0f), {content.max.x - 40.0f, CloseButtonRect().min.y - 40.0f}},
              Translate(key), note);
    }
    ui.NameTapTarget("_closeButton", CloseButtonRect());
    if (_closeButton.Draw(ui, CloseButtonRect(), Translate("BUTTON_CLOSE"))) Close();
}
