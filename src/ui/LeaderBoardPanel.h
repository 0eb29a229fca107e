#pragma once

#include "engine/ui/BigButton.h"
#include "engine/ui/UiTypes.h"
#include "platform/LeaderBoardBook.h"
#include "ui/Panel.h"

#include <optional>
#include <string>

// The leaderboard: the top ten and, below them, the player's own row (marked wherever it is),
// each with its rank, name and level; a close button, and the back key, close it. It opens
// while the rows are still on their way ("loading"), and says so when they cannot be had.
class LeaderBoardPanel : public Panel {
public:
    enum class State { Loading, Shown, Unavailable };

    // For the next showing: no rows yet, `ownPlayer`'s row to be marked.
    void Open(std::string ownPlayer);
    // The rows, or none when the board could not be loaded.
    void Fill(const std::optional<platform::LeaderBoardStandings>& standings);
    void Close();
    void OnBackKeyPressed() override { Close(); }

    State CurrentState() const { return _state; }
    const platform::LeaderBoardStandings& Standings() const { return _standings; }
    const std::string& OwnPlayer() const { return _ownPlayer; }

    static engine::ui::Rect CardRect();
    static engine::ui::Rect RowRect(int row);   // 0 for the first
    static engine::ui::Rect CloseButtonRect();

protected:
    void OnAwake() override;
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    void DrawRow(engine::ui::UiFrame& ui, int row, const platform::LeaderBoardEntry& entry);

    State _state = State::Loading;
    platform::LeaderBoardStandings _standings;
    std::string _ownPlayer;
    engine::ui::BigButton _closeButton;
};
