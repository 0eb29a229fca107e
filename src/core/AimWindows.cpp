#include "core/AimWindows.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/Game.h"
#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "engine/core/GlobalRandom.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/RingPoint.h"
#include "levels/InfiniteLevel.h"
#include "levels/Level.h"
#include "profile/file/ProfileFile.h"
#include "profile/file/StartLevel.h"
#include "profile/file/StarterBallFromCatalogue.h"

namespace {

// The first look at a hoop tries every few pixels of the drags that throw forward, up to this
// share of a full pull either side; each scoring drag found is then grown pixel by pixel into
// its patch. A patch narrower than the step may be missed, but such a hoop fails the report
// anyway.
constexpr int kCoarseStep = 4;
constexpr float kSideways = 0.5f;
// Drags beyond a full pull throw the same; the search stops a little past it.
constexpr float kLongest = 1.25f;
// A runaway patch (a hoop that scores almost anything) is grown no further than this.
constexpr int kMaxPatch = 20000;

using Drag = std::pair<int, int>;   // dx, dy

class Search {
public:
    Search(Game& game, const PlayerInput& input, const engine::ScreenMetrics& screen)
        : _game(game), _input(input), _dpi(screen.dpi), _full(input.FullStrengthPull(screen.dpi)) {}

    AimWindow Run() {
        const int side = static_cast<int>(std::ceil(_full * kSideways / kCoarseStep)) * kCoarseStep;   // 0 on the grid
        const int longest = MaxDy();
        std::vector<Drag> seeds;
        for (int dy = kCoarseStep; dy <= longest; dy += kCoarseStep)
            for (int dx = -side; dx <= side; dx += kCoarseStep)
                if (Scores({dx, dy})) seeds.push_back({dx, dy});
        AimWindow window;
        std::map<Drag, bool> grown;
        for (const Drag& seed : seeds) {
            if (grown.count(seed)) continue;
            const std::vector<Drag> patch = Grow(seed, grown);
            window.scoring += static_cast<int>(patch.size());
            for (const Drag& drag : patch) {
                const int across = RowThrough(drag, 1, 0), along = RowThrough(drag, 0, 1);
                const int room = std::min(across, along), best = std::min(window.width, window.length);
                if (room > best || (room == best && across * along > window.width * window.length)) {
                    window.best = {drag.first, drag.second};
                    window.width = across;
                    window.length = along;
                }
            }
        }
        return window;
    }

private:
    int MaxDy() const { return static_cast<int>(std::ceil(_full * kLongest)); }
    bool InRange(const Drag& drag) const {
        return drag.second > 0 && drag.second <= MaxDy() && std::abs(drag.first) <= static_cast<int>(std::ceil(_full));
    }

    bool Scores(const Drag& drag) {
        if (const auto known = _tried.find(drag); known != _tried.end()) return known->second;
        bool goal = false;
        RingPoint* ring = _game.CurrentRingPoint();
        AimingHelper* aim = _game.AimHelper();
        // The input reads press - finger: the opposite of the drag.
        const PlayerInput::Aim pulled =
            _input.AimForPull(-glm::vec2(static_cast<float>(drag.first), static_cast<float>(drag.second)), _dpi);
        if (ring && aim && pulled.strength > aim->MinimalDistanceToshowTrajectory())
            goal = aim->Predict(*ring, glm::vec3(pulled.direction, 0.0f), pulled.strength, _game.Power(), MatchState::Aim)
                       .goal.has_value();
        _tried.emplace(drag, goal);
        return goal;
    }

    // The scoring drags joined to `seed` side by side; every drag next to one of them is tried.
    std::vector<Drag> Grow(const Drag& seed, std::map<Drag, bool>& grown) {
        std::vector<Drag> patch;
        std::deque<Drag> open{seed};
        grown[seed] = true;
        while (!open.empty() && static_cast<int>(patch.size()) < kMaxPatch) {
            const Drag drag = open.front();
            open.pop_front();
            patch.push_back(drag);
            for (const Drag& step : {Drag{1, 0}, Drag{-1, 0}, Drag{0, 1}, Drag{0, -1}}) {
                const Drag next{drag.first + step.first, drag.second + step.second};
                if (!InRange(next) || grown.count(next) || !Scores(next)) continue;
                grown[next] = true;
                open.push_back(next);
            }
        }
        return patch;
    }

    // Scoring drags in a row through `drag` along (sx, sy): all tried already by Grow.
    int RowThrough(const Drag& drag, int sx, int sy) const {
        const auto scores = [&](int k) {
            const auto found = _tried.find({drag.first + k * sx, drag.second + k * sy});
            return found != _tried.end() && found->second;
        };
        int run = 1;
        for (int k = 1; scores(k); ++k) ++run;
        for (int k = -1; scores(k); --k) ++run;
        return run;
    }

    Game& _game;
    const PlayerInput& _input;
    float _dpi;
    float _full;
    std::map<Drag, bool> _tried;
};

// The game scene at one level, as a returning player opens it: on the start page, then playing.
class LevelRun {
public:
    LevelRun(const AimWindowReportOptions& options, int level) {
        const std::filesystem::path data = options.scratchDir / ("level-" + std::to_string(level));
        std::filesystem::create_directories(data);
        profile::ProfileFile player(data, profile::StarterBallFromCatalogue(options.assetsRoot));
        player.LoadOrCreate();
        profile::Profile& saved = player.PlayerProfile();
        profile::SystemData system = saved.system;
        system.__set_acceptedGDPR(true);
        system.__set_tutorialIsFinished(true);
        saved.__set_system(system);
        profile::ApplyStartLevel(saved, level);
        player.Save();

        // A fresh run: the controller's statics as a new process has them.
        Game::currentLevel = 1;
        Game::isPlaying = false;
        engine::GlobalRandom::Seed(1, true);
        engine::EngineDefinition definition;
        definition.assetsRoot = options.assetsRoot;
        definition.deterministic = true;
        definition.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
        _engine = std::make_unique<engine::Engine>(std::move(definition));
        GameSceneOptions scene;
        scene.dataDir = data;
        RegisterGame(*_engine, _services, scene);
        _engine->Scenes().LoadScene(kGameSceneBuildIndex);
        Frames(3);
    }
    ~LevelRun() { _engine->SendApplicationQuit(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) _engine->RunFrame();
    }
    // Frames until ring point `ring` waits for a throw; false when it never does.
    bool AimingAt(int ring) {
        for (int i = 0; i < 900; ++i) {
            const Game* game = Game::Instance();
            if (game && game->GameState() == MatchState::Aim && !game->isRingSetup() &&
                game->CurrentRingPointIndx() == ring && game->CurrentRingPoint() && game->Ball())
                return true;
            Frames(1);
        }
        return false;
    }
    void Play() { _services.match->Play(); }

private:
    GameServices _services = GameServices::LogOnly();   // outlives the engine's scenes
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace

AimWindow MeasureAimWindow(Game& game, const PlayerInput& input, const engine::ScreenMetrics& screen) {
    AimWindow window = Search(game, input, screen).Run();
    window.level = game.GetLevel() ? game.GetLevel()->levelIndex : 0;
    window.ring = game.CurrentRingPointIndx();
    return window;
}

std::optional<std::vector<AimWindow>> ReportAimWindows(const AimWindowReportOptions& options, std::ostream& out) {
    std::vector<AimWindow> windows;
    const engine::ScreenMetrics screen;   // a headless screen: 1280 x 720 at 96 DPI
    for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
        LevelRun run(options, level);
        Game* game = Game::Instance();
        if (!game || !game->GetLevel() || game->GetLevel()->levelIndex != level) {
            spdlog::error("[AimWindows] the game scene did not open at level {}", level);
            return std::nullopt;
        }
        run.Play();
        const bool streamed = dynamic_cast<const InfiniteLevel*>(game->GetLevel()) != nullptr;
        const int rings = streamed ? options.streamedRings : game->RingPointsCount();
        for (int ring = 0; ring < rings; ++ring) {
            if (!run.AimingAt(ring)) {
                spdlog::error("[AimWindows] level {} never aimed at ring point {}", level, ring);
                return std::nullopt;
            }
            const engine::Scene* scene = game->Object().GetScene();
            const PlayerInput* input = scene ? scene->FindObjectOfType<PlayerInput>() : nullptr;
            if (!input) {
                spdlog::error("[AimWindows] the game scene has no PlayerInput");
                return std::nullopt;
            }
            const AimWindow window = MeasureAimWindow(*game, *input, screen);
            out << window.level << ' ' << window.ring << ' ' << window.best.x << ' ' << window.best.y << ' '
                << window.width << ' ' << window.length << ' ' << window.scoring << std::endl;
            windows.push_back(window);
            if (ring + 1 < rings) game->SkipRing();
        }
    }
    return windows;
}
