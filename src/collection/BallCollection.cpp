/*
 * Turns the active deck into ball objects in the scene and answers catalogue questions about
 * rarity, set, template and icon. LoadBalls asks TypesToPlay for the wanted types, reuses or
 * unloads the current balls, and fills `_balls` in slot order, which GetBallForRing then cycles
 * over. The deck, match and effects should be set before LoadBalls runs, though SetMatch also
 * updates balls that already exist. Icons take a separate path: the catalogue is indexed on the
 * first icon or random-ball request, and both the immediate and the background painting end in
 * StoreSprite, whose cache later requests read.
 */
#include "collection/BallCollection.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "collection/DeckSystem.h"
#include "engine/async/BackgroundTasks.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GlobalRandom.h"
#include "engine/loop/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteAtlas.h"
#include "gameplay/Ball.h"
#include "gameplay/BallLooks.h"
#include "gameplay/GameObjectPool.h"
#include "services/Analytics.h"

namespace {

constexpr int kIconSize = 128;   // pixels; panels show icons at up to about this size

// A value missing from the enum's name table, such as an unknown type read from a saved card, is
// logged as its number: 999 gives "999".
std::string TypeName(profile::BallType type) {
    const auto& names = profile::EnumNames<profile::BallType>();
    const auto it = names.find(static_cast<int>(type));
    return it != names.end() ? it->second : std::to_string(static_cast<int>(type));
}

} // namespace

// A null config is replaced by a default-constructed one, so the other methods can dereference
// `_ballsCollectionConfig` without a check.
BallCollection::BallCollection(std::shared_ptr<const BallsCollectionConfig> config, engine::Scene& scene,
                               engine::TemplateLibrary& templates)
    : _ballsCollectionConfig(config ? std::move(config) : std::make_shared<const BallsCollectionConfig>()),
      _scene(&scene),
      _templates(templates) {}

BallCollection::~BallCollection() = default;

// Both pointers are kept for the balls MakeBall creates later, and passed at once to the live
// ones. They are not owned, so they have to outlive their use here or be replaced by another call.
void BallCollection::SetMatch(BallMatch* match, MatchEffects* effects) {
    _match = match;
    _effects = effects;
    for (Ball* ball : Balls()) {
        ball->SetMatch(match);
        ball->SetEffects(effects);
    }
}

const BallConfig* BallCollection::GetBallConfig(profile::BallType ballType) const {
    return _ballsCollectionConfig->GetBallConfig(ballType);
}

profile::Rarity BallCollection::GetBallRarity(profile::BallType ballType) const {
    if (const BallConfig* config = GetBallConfig(ballType)) return config->rarity;
    spdlog::warn("[BallCollection] no catalogue entry for ball {}; counted as common", TypeName(ballType));
    return profile::Rarity::Common;
}

BallSet BallCollection::SetOfBall(profile::BallType ballType) const { return _ballsCollectionConfig->SetOfBall(ballType); }

// Null has two causes that callers can't tell apart: the catalogue has no entry, or the library
// returned no template.
engine::TemplatePtr BallCollection::GetBallPrefab(profile::BallType ballType) const {
    const BallConfig* config = GetBallConfig(ballType);
    return config ? _templates.Get(config->PrefabResource()) : nullptr;
}

// When the catalogue lists a type twice, the first entry wins and the type enters `_types` once,
// so a repeat doesn't raise its chance in GetRandomBall.
void BallCollection::LoadBallIcons() {
    for (const BallConfig* config : _ballsCollectionConfig->AllBalls()) {
        if (!_ballConfigs.emplace(config->ballType, config).second) continue;
        _types.push_back(config->ballType);
    }
}

const BallSprite* BallCollection::GetBallSprite(profile::BallType ballType) {
    if (_ballConfigs.empty()) LoadBallIcons();
    if (auto it = _ballSprites.find(ballType); it != _ballSprites.end()) return &it->second;
    const auto config = _ballConfigs.find(ballType);
    if (config == _ballConfigs.end()) {
        spdlog::warn("[BallCollection] no icon for ball {}: the catalogue does not list it", TypeName(ballType));
        return nullptr;
    }
    return &StoreSprite(ballType, *config->second, ball_looks::PaintIcon(config->second->look, kIconSize));
}

// Returns a cached name, or queues the painting and returns the name the icon will have. Without a
// painter, or for an unlisted type, it falls back on GetBallSprite, which paints during the call
// or logs and gives null.
std::string BallCollection::BallSpriteName(profile::BallType ballType) {
    if (_ballConfigs.empty()) LoadBallIcons();
    if (auto it = _ballSprites.find(ballType); it != _ballSprites.end()) return it->second.name;
    const auto config = _ballConfigs.find(ballType);
    if (!_painter || config == _ballConfigs.end()) {
        const BallSprite* sprite = GetBallSprite(ballType);
        return sprite ? sprite->name : std::string();
    }
    // A panel may ask on every frame while the painting is pending; only the call that inserts the
    // type starts a task.
    if (_iconsBeingPainted.insert(ballType).second) {
        const BallConfig& ball = *config->second;
        // The worker gets its own copy of the look and touches no member of the collection. The
        // cache and the atlas change only in the delivery callback.
        _painter->Run<engine::Image>(
            [look = ball.look] { return ball_looks::PaintIcon(look, kIconSize); },
            [this, ballType, &ball, alive = std::weak_ptr<const bool>(_lifetime)](engine::Image painted) {
                // This has to come before any other use of the captures, because `this` and `ball`
                // may both dangle once the collection is gone.
                if (alive.expired()) return;
                _iconsBeingPainted.erase(ballType);
                // GetBallSprite may have painted the same icon in the meantime. The stored one
                // then stays, so pointers already handed out keep their picture.
                if (!_ballSprites.contains(ballType)) StoreSprite(ballType, ball, painted);
            });
    }
    return config->second->IconResource();
}

const BallSprite& BallCollection::StoreSprite(profile::BallType ballType, const BallConfig& config,
                                              const engine::Image& painted) {
    auto image = std::make_shared<engine::ui::SpriteImage>();
    image->width = painted.width;
    image->height = painted.height;
    image->rgba = painted.rgba;
    // Map nodes don't move when others are inserted, so the reference returned here, and the
    // pointers GetBallSprite gives out, survive later icons.
    BallSprite& sprite = _ballSprites[ballType] = BallSprite{config.IconResource(), std::move(image)};
    if (_atlas) _atlas->Add(sprite.name, *sprite.image);
    return sprite;
}

profile::BallType BallCollection::GetRandomBall() {
    if (_ballConfigs.empty()) LoadBallIcons();
    if (_types.empty()) return StarterBall();
    // Truncation turns the draw into an index: with 5 types, 4.7 gives 4. The clamp below covers a
    // draw equal to the upper bound, where 5.0 would index past the end.
    const auto index = static_cast<std::size_t>(engine::GlobalRandom::Range(0.0, static_cast<double>(_types.size())));
    return _types[std::min(index, _types.size() - 1)];
}

void BallCollection::LogStep(const char* step) const {
    if (_analytics) _analytics->LogLoadingEvent(step);
}

std::vector<profile::BallType> BallCollection::TypesToPlay() const {
    std::vector<profile::BallType> types;
    // Keeps the first occurrence of each type. Two unplayable cards therefore add one starter, and
    // the result can be shorter than the deck: ball A plus two unknown cards gives A and the
    // starter.
    auto add = [&types](profile::BallType type) {
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    };
    if (_deck) {
        for (const profile::BallCard& card : _deck->GetActiveCards()) {
            if (DeckSystem::IsEmpty(card)) continue;
            const auto type = profile::FromWire<profile::BallType>(card.ballType);
            if (GetBallConfig(type) && GetBallPrefab(type)) {
                add(type);
            } else {
                spdlog::warn("[BallCollection] ball {} of the active deck cannot be played; the starter ball {} plays instead",
                             TypeName(type), TypeName(StarterBall()));
                add(StarterBall());
            }
        }
    }
    if (types.empty()) {
        spdlog::warn("[BallCollection] the active deck is empty; the starter ball {} plays", TypeName(StarterBall()));
        types.push_back(StarterBall());
    }
    return types;
}

// Returns null when the template, the scene or the Ball component is missing. The caller adds the
// result to `_balls` and parks it.
Ball* BallCollection::MakeBall(profile::BallType type) {
    const engine::TemplatePtr prefab = GetBallPrefab(type);
    engine::Scene* scene = _scene.Get();
    if (!prefab || !scene) {
        spdlog::error("Ball[{}] prefab is null", TypeName(type));
        return nullptr;
    }
    engine::SceneObject* object = scene->Instantiate(prefab);
    Ball* ball = object ? object->GetComponent<Ball>() : nullptr;
    if (!ball) {
        spdlog::error("Ball[{}] prefab is null", TypeName(type));
        // The object is already in the scene at this point, so without this it would stay there
        // with nothing referring to it.
        if (object) scene->GetEngine().Destroy(*object);
        return nullptr;
    }
    ball->SetBallType(type);
    ball->SetMatch(_match);
    ball->SetEffects(_effects);
    if (engine::RigidBody* body = ball->Rigidbody()) body->SetKinematic(true);
    ball->StopTrails();   // parked out of sight until the match moves it to a stand
    return ball;
}

void BallCollection::LoadBalls() {
    LogStep("Load balls CheckDuplicateBalls");
    // Runs before TypesToPlay so that the cards read there are the ones left after the duplicate
    // check.
    if (_deck) _deck->CheckDuplicateBalls();

    LogStep("Load balls Check ActiveDeck");
    const std::vector<profile::BallType> types = TypesToPlay();
    // The first ball of each wanted type is kept; a second of the same type goes to `others`, even
    // though its type stays.
    std::vector<Ball*> kept, others;
    for (Ball* ball : Balls()) {
        const bool stays = std::find(types.begin(), types.end(), ball->BallType()) != types.end() &&
                           std::none_of(kept.begin(), kept.end(), [&](Ball* k) { return k->BallType() == ball->BallType(); });
        (stays ? kept : others).push_back(ball);
    }

    LogStep("Load balls unload balls");
    for (Ball* ball : others) UnloadBall(*ball);
    // Only the list is emptied; the kept objects live on through `kept`. Refilling from `types`
    // puts old and new balls in the current slot order.
    _balls.clear();

    LogStep("Load balls Instantiate balls");
    for (profile::BallType type : types) {
        auto keptBall = std::find_if(kept.begin(), kept.end(), [type](Ball* k) { return k->BallType() == type; });
        Ball* ball = keptBall != kept.end() ? *keptBall : MakeBall(type);
        if (!ball && type != StarterBall()) {
            // A template that exists but does not build: the starter stands in here too.
            const bool starterInPlay = std::any_of(_balls.begin(), _balls.end(), [&](const engine::Ref<Ball>& b) {
                return b && b->BallType() == StarterBall();
            });
            if (!starterInPlay) ball = MakeBall(StarterBall());
        }
        if (!ball) continue;
        _balls.emplace_back(ball);
        // Sets all three coordinates to the parking value. Kept balls are moved here too, so after
        // a reload the match has to place every ball again.
        const glm::vec3 parked(kParkedAt);
        if (engine::RigidBody* body = ball->Rigidbody()) {
            body->SetPosition(parked);
        } else {
            ball->Object().GetTransform().SetPosition(parked);
        }
    }
    if (_balls.empty()) spdlog::error("[BallCollection] no ball could be made, not even the starter ball");
}

std::vector<Ball*> BallCollection::Balls() const {
    std::vector<Ball*> balls;
    // References whose ball has been destroyed are skipped, so ring indices count live balls only.
    for (const auto& ball : _balls)
        if (Ball* live = ball.Get()) balls.push_back(live);
    return balls;
}

Ball* BallCollection::GetBallForRing(int index) const {
    const std::vector<Ball*> balls = Balls();
    if (balls.empty()) return nullptr;
    const int count = static_cast<int>(balls.size());
    // The second modulo handles negative indices, since % keeps the sign in C++. With 3 balls,
    // index 7 gives 1, and -1 gives -1, then 2.
    return balls[static_cast<std::size_t>(((index % count) + count) % count)];
}

profile::BallType BallCollection::GetBallTypeForRing(int index) const {
    const Ball* ball = GetBallForRing(index);
    return ball ? ball->BallType() : StarterBall();
}

void BallCollection::UnloadBall(Ball& ball) {
    if (GameObjectPool* pool = GameObjectPool::Instance()) {
        if (const engine::TemplatePtr& prefab = ball.Object().GetTemplate()) pool->RemoveFromPool(prefab);
    }
    // Also sweeps out references that are already dead. The ball is destroyed last because the
    // steps before it still read it.
    std::erase_if(_balls, [&ball](const engine::Ref<Ball>& b) { return !b || b.Get() == &ball; });
    ball.GetEngine().Destroy(ball.Object());
}
