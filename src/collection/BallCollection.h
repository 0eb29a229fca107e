#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "collection/BallSet.h"
#include "collection/BallsCollectionConfig.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "profile/Enums.h"

namespace engine {
class BackgroundTasks;
struct Image;
class Scene;
class TemplateLibrary;
namespace ui {
class SpriteAtlas;
struct SpriteImage;
}
}
class Ball;
class BallMatch;
class DeckSystem;
class IAnalytics;
class MatchEffects;

// A ball's icon: its name in the UI's sprite atlas (the catalogue's icon path, ".png" removed)
// and the picture painted from the ball's look.
struct BallSprite {
    std::string name;
    std::shared_ptr<const engine::ui::SpriteImage> image;
};

// The balls in play: one ball object per active deck slot, in slot order, cycled over the ring
// points of a level (ring i plays the ball of slot i mod the slots in use). Also answers the
// catalogue's questions (rarity, set, icon, template) for the panels. Owned by the match
// controller; the balls live in the scene it is given.
//
// The deck may not say which ball to play: an empty deck, or a card whose type the catalogue or
// the templates do not know, plays the starter ball instead (logged), so there is always a ball
// for every ring while the starter's template builds.
class BallCollection {
public:
    BallCollection(std::shared_ptr<const BallsCollectionConfig> config, engine::Scene& scene,
                   engine::TemplateLibrary& templates);
    ~BallCollection();
    BallCollection(const BallCollection&) = delete;
    BallCollection& operator=(const BallCollection&) = delete;

    // The deck LoadBalls reads; without one the deck counts as empty.
    void SetDeckSystem(DeckSystem* deck) { _deck = deck; }
    // Loading steps are reported here when set.
    void SetAnalytics(IAnalytics* analytics) { _analytics = analytics; }
    // Handed to every ball loaded (and to the balls already loaded).
    void SetMatch(BallMatch* match, MatchEffects* effects);
    // Icons painted from now on are added to this atlas under their names.
    void SetIconAtlas(engine::ui::SpriteAtlas* atlas) { _atlas = atlas; }
    // Icons asked for by name are painted on these workers (painting one takes tens of
    // milliseconds, too long for a frame); without workers they are painted at once.
    void SetIconPainter(engine::BackgroundTasks* tasks) { _painter = tasks; }

    profile::BallType StarterBall() const { return _ballsCollectionConfig->starterBall; }
    const BallsCollectionConfig& Config() const { return *_ballsCollectionConfig; }
    // Null for a type the catalogue does not list.
    const BallConfig* GetBallConfig(profile::BallType ballType) const;
    // Common (logged) for a type the catalogue does not list.
    profile::Rarity GetBallRarity(profile::BallType ballType) const;
    // The set listing the type; 0 when none does.
    BallSet SetOfBall(profile::BallType ballType) const;
    // The icon, painted on first use; null (logged) for a type the catalogue does not list.
    const BallSprite* GetBallSprite(profile::BallType ballType);
    // The icon's name in the atlas, at once; the picture joins the atlas when its painting is
    // delivered, so a panel draws its stand-in until then. Empty (logged) for a type the
    // catalogue does not list.
    std::string BallSpriteName(profile::BallType ballType);
    // The ball's template; null for a type without one (the template library logs why).
    engine::TemplatePtr GetBallPrefab(profile::BallType ballType) const;
    // Any catalogue ball, drawn from the engine's global generator (decorative icons).
    profile::BallType GetRandomBall();

    // Rebuilds the balls in play from the active deck: duplicates leave the deck, balls whose
    // type stays keep their objects, the others are unloaded, new ones are made kinematic and
    // parked out of sight until the match places them.
    void LoadBalls();
    // The ball of ring `index` (index mod the balls in play); null only when not even the
    // starter ball could be made.
    Ball* GetBallForRing(int index) const;
    // The type of that ball; the starter ball when there is none.
    profile::BallType GetBallTypeForRing(int index) const;
    // Forgets the ball's pooled display copies, drops it from the balls in play and destroys it.
    void UnloadBall(Ball& ball);
    // The balls in play, in slot order.
    std::vector<Ball*> Balls() const;

    // Where new balls wait until the match places them (world metres).
    static constexpr float kParkedAt = -99999.0f;

private:
    void LoadBallIcons();
    const BallSprite& StoreSprite(profile::BallType ballType, const BallConfig& config, const engine::Image& painted);
    void LogStep(const char* step) const;
    // The types to play, in slot order, with the starter standing in for what cannot be played.
    std::vector<profile::BallType> TypesToPlay() const;
    Ball* MakeBall(profile::BallType type);

    std::shared_ptr<const BallsCollectionConfig> _ballsCollectionConfig;
    engine::Ref<engine::Scene> _scene;
    engine::TemplateLibrary& _templates;
    DeckSystem* _deck = nullptr;
    IAnalytics* _analytics = nullptr;
    BallMatch* _match = nullptr;
    MatchEffects* _effects = nullptr;
    engine::ui::SpriteAtlas* _atlas = nullptr;
    engine::BackgroundTasks* _painter = nullptr;

    std::vector<engine::Ref<Ball>> _balls;
    std::map<profile::BallType, const BallConfig*> _ballConfigs;
    std::map<profile::BallType, BallSprite> _ballSprites;   // painted on first use
    std::set<profile::BallType> _iconsBeingPainted;
    // Paintings delivered after this collection is gone find it expired.
    std::shared_ptr<const bool> _lifetime = std::make_shared<const bool>(true);
    std::vector<profile::BallType> _types;
};
