#pragma once

#include "core/Match.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <random>
#include <string>
#include <string_view>
#include <vector>

// Drawing shared by the win, lose, continue and skip panels: the city card, the level's score
// bar, the ball with its count-down ring and the win's confetti. All in design units on the
// 1280 x 720 reference screen; these keep only animation state.

// A points format ("{0}/{1}") filled with the points and the target, each followed by "$":
// "7$/10$". Placeholders that are missing are simply not filled.
std::string FormatPoints(std::string_view format, int points, int target);


// A green tick stamped on a completed card's corner.
void DrawCompletedTick(engine::ui::UiFrame& ui, glm::vec2 centre, float radius);

// The level's score bar: a chunky rounded bar with the points text on it.
void DrawScoreBar(engine::ui::UiFrame& ui, const engine::ui::Rect& rect, float fraction, std::string_view text);

// A ball picture: the named sprite when the atlas holds it, else a drawn basketball.
void DrawBall(engine::ui::UiFrame& ui, glm::vec2 centre, float radius, std::string_view sprite, float spin,
              float opacity = 1.0f);

// The count-down ring around the ball: a track and an arc for the time left (fill 0..1,
// shrinking clockwise from the top), turning red as it runs out.
void DrawCountdownRing(engine::ui::UiFrame& ui, glm::vec2 centre, float radius, float fill);

// The "watch a video" sticker on a button's corner: a play sign in a white disc. Follows
// the button's press (`pressScale`, BigButton::PressScale).
void DrawVideoBadge(engine::ui::UiFrame& ui, const engine::ui::Rect& button, float pressScale);

// A sunburst of soft rays turning behind a card.
void DrawRays(engine::ui::UiFrame& ui, glm::vec2 centre, float radius, float turn, engine::ui::Color color);

// A round face on the lose card's ball: two dots and a small frown.
void DrawSadFace(engine::ui::UiFrame& ui, glm::vec2 centre, float radius);

// The win card's confetti: paper bits and stars bursting from two points and fluttering down,
// on real time. Restart() throws a new burst; Draw() advances and draws.
class Confetti {
public:
    void Restart(std::uint32_t seed = 7);
    void Draw(engine::ui::UiFrame& ui);
    bool Playing() const { return !_pieces.empty(); }

private:
    struct Piece {
        glm::vec2 position;
        glm::vec2 velocity;   // design units per second
        float angle;
        float spin;
        float size;
        float life;           // seconds left
        int colour;
        bool star;
    };
    std::vector<Piece> _pieces;
    std::minstd_rand _random;
};
