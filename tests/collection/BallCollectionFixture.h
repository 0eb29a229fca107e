#pragma once

// A street scene with the object pool, the ball catalogue (the game's own, or one given as
// text), the shipped balls' templates, a profile inventory and its deck, and a ball collection over them.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "collection/BallCollection.h"
#include "collection/BallsCollectionConfig.h"
#include "collection/DeckSystem.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/Ball.h"
#include "gameplay/BallPrefabs.h"
#include "gameplay/GameObjectPool.h"
#include "profile/Records.h"
#include "support/TestEngine.h"

namespace ball_collection_test {

using profile::BallType;

inline std::string ReadAsset(const std::string& relative) {
    std::ifstream in(std::string(HS_ASSETS_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct CollectionFixture {
    testing_support::TestEngine test{0.02};
    engine::Scene& scene = test.OpenScene("Street");
    GameObjectPool* pool = nullptr;
    std::shared_ptr<const BallsCollectionConfig> catalogue;
    profile::Inventory inventory;
    DeckSystem deck{inventory};
    std::unique_ptr<BallCollection> balls;

    explicit CollectionFixture(const std::string& catalogueText = ReadAsset("Balls/BallsCollectionConfig.json")) {
        pool = &scene.CreateObject("Pool").AddComponent<GameObjectPool>();
        // The templates are always the shipped catalogue's, whatever catalogue the test plays.
        test.WriteAsset("Balls/Shipped.json", ReadAsset("Balls/BallsCollectionConfig.json"));
        if (auto shipped = test.engine->Resources().Load<BallsCollectionConfig>("Balls/Shipped"))
            ball_prefabs::RegisterBallPrefabs(test.engine->Templates(), *shipped);
        test.WriteAsset("Balls/BallsCollectionConfig.json", catalogueText);
        catalogue = test.engine->Resources().Load<BallsCollectionConfig>(BallsCollectionConfig::kResourcePath);
        balls = std::make_unique<BallCollection>(catalogue, scene, test.engine->Templates());
        balls->SetDeckSystem(&deck);
    }

    // Equips these types in slots 0, 1, 2... (collecting each first); a type 0 leaves a slot empty.
    void Deck(const std::vector<int>& types) {
        inventory.activeDeck.cards.clear();
        for (std::size_t slot = 0; slot < types.size(); ++slot) {
            if (types[slot] == DeckSystem::kEmptySlotBall) {
                deck.EquipCard(DeckSystem::EmptyCard(), static_cast<int>(slot));
                continue;
            }
            const auto type = profile::FromWire<BallType>(types[slot]);
            if (!deck.GetCardByType(type)) deck.AddCardToCollection(type, 1);
            deck.EquipCard(type, static_cast<int>(slot));
        }
    }

    std::vector<BallType> TypesInPlay() const {
        std::vector<BallType> types;
        for (Ball* ball : balls->Balls()) types.push_back(ball->BallType());
        return types;
    }
};

inline int Wire(BallType type) { return static_cast<int>(type); }

} // namespace ball_collection_test
