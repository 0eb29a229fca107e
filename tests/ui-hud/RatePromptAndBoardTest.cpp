// The rating prompt and the leaderboard as a player meets them from the start panel: the real
// ZavoRate and LeaderBoardController with their panels, the addresses only recorded.

#include "HudFixture.h"

#include "platform/DesktopLeaderBoard.h"
#include "platform/UrlOpener.h"
#include "services/LeaderBoardController.h"
#include "services/PlatformLeaderBoardProvider.h"
#include "support/TempDir.h"
#include "ui/LeaderBoardScreens.h"
#include "ui/ZavoRate.h"

namespace {

constexpr const char* kStore = "https://example.org/hs";
constexpr const char* kSupport = "help@example.org";

struct RatePromptAndBoard : HudTest {
    void OpenWithPrompt() {
        Open("PlayPanel");
        services.ratingPrompt = std::make_unique<ZavoRate>(RateDefinition());
        Frames(kTransitionFrames);
    }
    ZavoRate::Definition RateDefinition() {
        return {&urls, data / ZavoRate::kStateFileName, [this] { return store; }, [] { return std::string(kSupport); }};
    }
    // A won level, then the start panel again.
    void WinAndReturn() {
        match->needShowRateUS = true;
        controller->PushPanel("HUDPanel");
        Frames(kTransitionFrames);
        Show(play);
        Frames(kTransitionFrames);
    }
    std::string Top() const { return controller->TopPanel() ? controller->TopPanel()->ClassName() : ""; }
    void InstallBoard() {
        PlatformLeaderBoardProvider::Definition board;
        board.service.file = data / platform::DesktopLeaderBoard::kFileName;
        board.screens = &screens;
        board.suggestedName = "login";
        services.leaderBoard = std::make_unique<LeaderBoardController>(
            &world.Engine(), std::make_unique<PlatformLeaderBoardProvider>(std::move(board)));
    }

    // The start panel with the desktop leaderboard, nobody signed in yet; its button pressed.
    void PressTheBoardButtonForTheFirstTime() {
        Open("PlayPanel");
        InstallBoard();
        Show(play);
        Press("_leaderBoardButton");
        Frames(kTransitionFrames);
    }

    testing_support::TempDir data;
    platform::UrlOpener urls{false};
    std::string store = kStore;
    LeaderBoardScreens screens;
};

struct StarsCase {
    const char* name;
    int stars;               // 0: none chosen
    std::string store;
    std::string opened;      // "" for nothing
};

void PrintTo(const StarsCase& c, std::ostream* out) { *out << c.name; }

class RatingStars : public RatePromptAndBoard, public testing::WithParamInterface<StarsCase> {};

TEST_P(RatingStars, OpenTheStoreOrAMailToSupportAndNeedAStarToRate) {
    const StarsCase& c = GetParam();
    store = c.store;
    OpenWithPrompt();
    WinAndReturn();
    ASSERT_EQ(Top(), "RatePromptPanel");
    EXPECT_EQ(Count("RateUSShow"), 1u);
    if (c.stars > 0) Press("_star" + std::to_string(c.stars));
    ASSERT_NE(Target("_rateButton"), nullptr);
    EXPECT_EQ(Target("_rateButton")->enabled, c.stars > 0);
    Press("_rateButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(urls.LastOpened(), c.opened);
    EXPECT_EQ(Top(), c.stars > 0 ? "PlayPanel" : "RatePromptPanel") << "without a star the prompt waits";
}

INSTANTIATE_TEST_SUITE_P(Cases, RatingStars,
                         testing::Values(StarsCase{"FiveStarsOpenTheStore", 5, kStore, kStore},
                                         StarsCase{"TwoStarsMailSupport", 2, kStore, std::string("mailto:") + kSupport},
                                         StarsCase{"NoStarCannotRate", 0, kStore, ""},
                                         StarsCase{"AStoreThatIsNoWebPageOpensNothing", 4, "file:///etc/passwd", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatePromptAndBoard, LaterBringsThePromptBackAfterAWinButNeverEndsItForGood) {
    OpenWithPrompt();
    game->profile.system.__set_nextRateUSShowTime(0);   // long due: one prompt per win
    WinAndReturn();
    ASSERT_EQ(Top(), "RatePromptPanel");
    Press("_laterButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(Top(), "PlayPanel");
    WinAndReturn();
    ASSERT_EQ(Top(), "RatePromptPanel");
    Press("_neverButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(game->profile.system.rateUSShowedCount, 2);
    WinAndReturn();
    EXPECT_EQ(Top(), "PlayPanel");
    EXPECT_EQ(Count("RateUSShow"), 2u);
    EXPECT_EQ(game->profile.system.rateUSShowedCount, 2) << "a prompt that did not show is not counted";
    EXPECT_EQ(urls.OpenedCount(), 0);
    EXPECT_FALSE(ZavoRate(RateDefinition()).RateUS()) << "the next run remembers it too";
}

TEST_F(RatePromptAndBoard, TheBoardButtonSignsInByNameThenShowsTheBoardWithTheOwnRowMarked) {
    PressTheBoardButtonForTheFirstTime();
    ASSERT_EQ(Top(), "LeaderBoardSignInPanel");
    auto* signIn = controller->GetPanel<LeaderBoardSignInPanel>();
    EXPECT_EQ(signIn->Name(), "login");
    signIn->SetName("  Street Queen ");
    Press("_signInButton");
    Frames(2 * kTransitionFrames);
    ASSERT_EQ(Top(), "LeaderBoardPanel");
    EXPECT_EQ(Count("LeaderboardsShowTrying Succes=true"), 1u);
    const auto* board = controller->GetPanel<LeaderBoardPanel>();
    EXPECT_EQ(board->CurrentState(), LeaderBoardPanel::State::Shown);
    services.leaderBoard->SendScore(9, LeaderBoard::Main);
    Press("_closeButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(Top(), "PlayPanel");

    Press("_leaderBoardButton");   // signed in now: straight to the board
    Frames(kTransitionFrames);
    ASSERT_EQ(Top(), "LeaderBoardPanel");
    ASSERT_EQ(board->Standings().entries.size(), 1u);
    EXPECT_EQ(board->Standings().entries[0].name, "Street Queen");
    EXPECT_EQ(board->Standings().entries[0].score, 9);
    EXPECT_EQ(board->Standings().entries[0].player, board->OwnPlayer());
}

TEST_F(RatePromptAndBoard, CancellingTheSignInShowsNoBoard) {
    PressTheBoardButtonForTheFirstTime();
    ASSERT_EQ(Top(), "LeaderBoardSignInPanel");
    Press("_cancelButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(Top(), "PlayPanel");
    EXPECT_EQ(Count("LeaderboardsShowTrying Succes=false"), 1u);
    EXPECT_FALSE(services.leaderBoard->IsSignIn());
}

} // namespace
