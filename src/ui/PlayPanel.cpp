#include "ui/PlayPanel.h"

#include "core/GameServices.h"
#include "engine/assets/JsonReader.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"
#include "meta/DateTimeWrapper.h"
#include "settings/RemoteSettingProvider.h"
#include "ui/PlayPanelRatePrompt.h"
#include "ui/Popup.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace {

using engine::ui::Color;
using engine::ui::Rect;

constexpr std::string_view kCurrencySymbol = "$";
// Draws until the ball differs from the one shown; a deck of one ball type keeps showing it.
constexpr int kRandomBallTries = 16;

// A basketball of UI shapes, for when the atlas has no picture of the ball.
void ShapeBall(engine::ui::UiFrame& ui, glm::vec2 centre, float radius) {
    const engine::ui::UiTheme& theme = ui.Theme();
    const Color seam = Color::Hex(0x3A1A08);
    engine::ui::FillCircle(ui, centre, radius + theme.outline * 1.6f, theme.ink);
    engine::ui::FillCircleGradient(ui, centre, radius, Color::Hex(0xFFA451), Color::Hex(0xE2561B));
    engine::ui::Line(ui, centre - glm::vec2(radius, 0.0f), centre + glm::vec2(radius, 0.0f), seam, radius * 0.07f);
    engine::ui::Line(ui, centre - glm::vec2(0.0f, radius), centre + glm::vec2(0.0f, radius), seam, radius * 0.07f);
    // The side seams are arcs around points outside the ball. For radius 50 the arc's centre is 64
    // to the left with radius 46, so the seam passes 18 from the ball's centre and its ends stay
    // inside the outline.
    engine::ui::Arc(ui, centre - glm::vec2(radius * 1.28f, 0.0f), radius * 0.92f, -0.75f, 0.75f, seam, radius * 0.07f);
    engine::ui::Arc(ui, centre + glm::vec2(radius * 1.28f, 0.0f), radius * 0.92f, 3.14159f - 0.75f, 3.14159f + 0.75f, seam,
                    radius * 0.07f);
    engine::ui::FillCircle(ui, centre + glm::vec2(-radius * 0.38f, -radius * 0.4f), radius * 0.2f, Color::Hex(0xFFFFFF, 70));
}

} // namespace

// Drawing and the named tap targets share these rectangles, so a change here moves both. The card
// ends at y 438 and the ball icon starts at 453.
Rect PlayPanel::LevelInfoRect() { return Rect::FromCenter({640.0f, 268.0f}, {640.0f, 340.0f}); }
Rect PlayPanel::LeaderBoardButtonRect() { return Rect::FromSize({1040.0f, 24.0f}, {216.0f, 70.0f}); }
Rect PlayPanel::QuestsButtonRect() { return Rect::FromSize({880.0f, 470.0f}, {200.0f, 84.0f}); }
Rect PlayPanel::BallIconRect() { return Rect::FromCenter({320.0f, 512.0f}, {118.0f, 118.0f}); }

void PlayPanel::Configure(const engine::JsonReader& fields) {
    Panel::Configure(fields);
    if (fields.Failed() || !fields.Optional("changeBallIconTime", _changeBallIconTime)) return;
    // Zero is refused because Update would then pick a new ball on practically every frame.
    if (!(std::isfinite(_changeBallIconTime) && _changeBallIconTime > 0.0f && _changeBallIconTime <= 600.0f))
        fields.FailAt("changeBallIconTime", "must be above 0 and at most 600 seconds");
}

void PlayPanel::OnAwake() {
    engine::ui::BigButtonStyle quests;
    quests.tone = engine::ui::Tone::Purple;
    quests.fontSize = 30.0f;
    _questsButton = engine::ui::BigButton(quests);
    engine::ui::BigButtonStyle board;
    board.tone = engine::ui::Tone::Yellow;
    board.fontSize = 26.0f;
    _leaderBoardButton = engine::ui::BigButton(board);
}

bool PlayPanel::TutorialIsFinished() const {
    GameServices* services = Services();
    const profile::Profile* player = services && services->game ? services->game->PlayerProfile() : nullptr;
    // Dev scenes run without a profile: they show the page as a returning player sees it.
    return !player || player->system.tutorialIsFinished;
}

void PlayPanel::OnPush(bool permanently) {
    GameServices* services = Services();
    UIController* controller = Controller();
    // Leaves before Panel::OnPush, so neither this page's show animation nor any of its set-up
    // runs when the tutorial takes its place.
    if (!TutorialIsFinished()) {
        spdlog::info("[PlayPanel] the tutorial is not finished: the hard tutorial instead");
        if (controller) controller->PushPanel("PanelHardTutorial");
        return;
    }
    Panel::OnPush(permanently);
    // Worked out once per push: a quest that becomes available while the page is open does not
    // bring the button up until the next push.
    _questsButtonShown = services && services->quests && services->game && services->quests->QuestsAvailable() &&
                         services->game->CanShowDailyBonusButtonOnPlayPanel();
    FillLevelInfo();
    IMatchView* match = services ? services->match.get() : nullptr;
    if (match) match->UpdateBalls();
    ShowRatePromptIfDue();
    // Set 1.1 intervals back from game time, so that the moment Update tests for is already past
    // on that clock: with a 2 s interval at game time 10 it is 7.8 + 2 = 9.8. Update itself
    // compares with real time.
    _iconShowStartTime = static_cast<float>(GetTime().GameTime()) - 1.1f * _changeBallIconTime;
    _leaderBoardButtonShown = services && services->leaderBoard && services->leaderBoard->IsSupported();
    const int currentLevel = match ? match->CurrentLevel() : 0;
    // Without a match the level counts as 0. `_offerLogged` is not reset, so the line is logged
    // once per panel, however often the page is pushed.
    if (currentLevel >= RemoteSettingProvider::Instance().SpecialOfferFirstTimeMinimalLevel() && !_offerLogged) {
        spdlog::info("[PlayPanel] special offer: no offers in this build yet, none shown");
        _offerLogged = true;
    }
}

void PlayPanel::FillLevelInfo() {
    GameServices* services = Services();
    IMatchView* match = services ? services->match.get() : nullptr;
    _levelInfo.Bind([this](std::string_view key) { return Translate(key); }, match);
    const std::optional<LevelCard> card = match ? match->CurrentLevelCard() : std::nullopt;
    if (!card) spdlog::info("[PlayPanel] no level being played: the city card shows a sample city");
    // With no level card, as in a scene without a match, the sample fills the card, so Setup gets
    // valid data either way.
    _levelInfo.Setup(card ? *card : SampleLevelCard(), kCurrencySymbol);
}

void PlayPanel::ShowRatePromptIfDue() {
    GameServices* services = Services();
    IMatchView* match = services ? services->match.get() : nullptr;
    if (!match || !match->TakeNeedShowRateUS()) return;
    profile::Profile* player = services->game ? services->game->PlayerProfile() : nullptr;
    if (!player) {
        spdlog::info("[PlayPanel] rating prompt: no profile");
        return;
    }
    const RemoteSettingProvider& remote = RemoteSettingProvider::Instance();
    const std::int64_t now = DateTimeWrapper::Now();
    if (!RateUsPromptDue(player->system, now, remote.RateUSMaxCount())) return;
    // Only a prompt the player saw counts: one that did not show leaves its turn for later.
    if (!services->ratingPrompt || !services->ratingPrompt->TryShow()) return;
    AdvanceRateUsPrompt(player->system, now, remote.RateUSMaxCount(), remote.RateUSPerioudHours());
    player->__isset.system = true;
    if (services->analytics) services->analytics->RateUSShow();
    services->game->SaveProfile();
}

void PlayPanel::Update() {
    _levelInfo.Step();
    const float now = static_cast<float>(GetTime().RealTime());
    if (now > _iconShowStartTime + _changeBallIconTime) {
        // Restarts from now rather than adding an interval, so a stall of several intervals brings
        // one new ball, not a burst.
        _iconShowStartTime = now;
        ShowRandomBall();
    }
}

void PlayPanel::ShowRandomBall() {
    GameServices* services = Services();
    IMatchView* match = services ? services->match.get() : nullptr;
    if (!match) return;
    profile::BallType ball = match->GetRandomBall();
    // The draw above counts as the first try, so there are at most 16 in all. The limit ends the
    // loop when the deck has a single type, and the same ball is then shown again.
    for (int tries = 1; ball == _prevRandomBall && tries < kRandomBallTries; ++tries) ball = match->GetRandomBall();
    _prevRandomBall = ball;
    _ballIconSprite = match->GetBallSprite(ball);
    // Age 0 restarts the pop-in, even when the ball is the same as before.
    _iconAge = 0.0f;
}

void PlayPanel::StartGame() {
    GameServices* services = Services();
    if (services && services->game) services->game->Play();
}

void PlayPanel::PressLeaderBoard() {
    GameServices* services = Services();
    if (!services || !services->leaderBoard) return;
    auto report = [services](bool shown) {
        if (services->analytics) services->analytics->LeaderboardsShow(shown);
    };
    if (services->leaderBoard->IsSignIn()) {
        services->leaderBoard->OpenLeaderBoard(LeaderBoard::Main);
        report(true);
        return;
    }
    services->leaderBoard->SignIn([services, report](bool signedIn) {
        if (signedIn) services->leaderBoard->OpenLeaderBoard(LeaderBoard::Main);
        report(signedIn);
    });
}

void PlayPanel::PressQuests() {
    if (UIController* controller = Controller()) controller->PushPanel("QuestPanel");
}

// Replaces the daily bonus that the base class opens: on this page the back key asks whether to
// quit.
void PlayPanel::OnBackKeyPressed() {
    UIController* controller = Controller();
    if (!controller) return;
    const Popup::PopupParams quit = Popup::QuitGame(*controller);
    controller->PushPopup(&quit);
}

void PlayPanel::DrawBallIcon(engine::ui::UiFrame& ui) {
    // The age grows by UI time while the icon is drawn; it drives both the pop and the bobbing.
    _iconAge += ui.Dt();
    const engine::ui::UiTheme& theme = ui.Theme();
    const Rect frame = BallIconRect();
    engine::ui::SoftShadow(ui, frame, frame.Width() * 0.5f, theme.shadow, theme.shadowSpread, {0.0f, 6.0f});
    engine::ui::FillCircle(ui, frame.Center(), frame.Width() * 0.5f + theme.outline * 1.6f, theme.ink);
    engine::ui::FillCircleGradient(ui, frame.Center(), frame.Width() * 0.5f, theme.blue.Shade(0.35f), theme.blue.Shade(-0.1f));
    // A new ball pops in with a little overshoot, then bobs gently.
    const float pop = std::min(1.0f, _iconAge / 0.25f);
    // Starts at 0.6, peaks at 1.1 after about 0.18 s and reaches 1.004 at the end of the 0.25 s,
    // so the change to a fixed 1 makes no visible step.
    const float scale = pop < 1.0f ? 0.6f + 0.5f * std::sin(pop * 2.2f) : 1.0f;
    const glm::vec2 centre = frame.Center() + glm::vec2(0.0f, 4.0f * std::sin(_iconAge * 2.6f));
    // At scale 1 the ball's radius is about 42 in a disc of 59, which leaves room for the
    // overshoot and for bobbing 4 units up and down.
    const float radius = frame.Width() * 0.36f * scale;
    // The icon may still be on its way from the painter: the plain ball stands in, unlogged.
    const engine::ui::SpriteAtlas& sprites = ui.Sprites();
    // `Has` comes first, so a name the atlas does not have yet never reaches `Find`. An empty
    // name, as before the first ball is picked, also gets the plain ball.
    if (!_ballIconSprite.empty() && sprites.Has(_ballIconSprite) && sprites.Find(_ballIconSprite)) {
        engine::ui::Image(ui, Rect::FromCenter(centre, glm::vec2(radius * 2.0f)), _ballIconSprite);
    } else {
        ShapeBall(ui, centre, radius);
    }
}

void PlayPanel::DrawContent(engine::ui::UiFrame& ui) {
    const engine::ui::UiTheme& theme = ui.Theme();
    engine::ui::LabelStyle title;
    title.size = 46.0f;
    title.color = theme.yellow.Shade(0.15f);
    title.outline = theme.ink;
    title.outlineWidth = 4.5f;
    title.shadow = theme.ink.WithAlpha(0.55f);
    title.shadowOffset = {0.0f, 5.0f};
    engine::ui::Label(ui, Rect::FromCenter({640.0f, 56.0f}, {560.0f, 60.0f}), Translate("LABEL_GAME_TITLE"), title);

    if (_levelInfo.IsSetUp()) _levelInfo.Draw(ui, LevelInfoRect());
    DrawBallIcon(ui);

    if (_leaderBoardButtonShown) {
        ui.NameTapTarget("_leaderBoardButton", LeaderBoardButtonRect());
        if (_leaderBoardButton.Draw(ui, LeaderBoardButtonRect(), Translate("BUTTON_LEADERBOARD"))) PressLeaderBoard();
    }
    // Like every push button: not shown while the scene has no quest panel.
    const UIController* controller = Controller();
    // The flag dates from the last push, while the panel is looked up on each draw; both must hold
    // for the button to appear and take presses.
    if (_questsButtonShown && controller && controller->GetPanel("QuestPanel")) {
        ui.NameTapTarget("_questsButton", QuestsButtonRect());
        if (_questsButton.Draw(ui, QuestsButtonRect(), Translate("BUTTON_QUESTS"))) PressQuests();
    }
}
