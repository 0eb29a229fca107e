#include "gameplay/GameplayComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "gameplay/Ball.h"
#include "gameplay/BallCollisionEnterTrigger.h"
#include "gameplay/BallRenderer.h"
#include "gameplay/BallTemplate.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/HouseColorize.h"
#include "gameplay/PoolGameObject.h"
#include "gameplay/Ring.h"
#include "gameplay/RingBoard.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointMutator.h"
#include "gameplay/TrajectoryItem.h"

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    registry.Register<RingPoint>("RingPoint");
    registry.Register<Ring>("Ring");
    registry.Register<RingBoard>("RingBoard");
    registry.Register<BallCollisionEnterTrigger>("BallCollisionEnterTrigger");
    registry.Register<HouseColorize>("HouseColorize");
    registry.Register<RingPointMutator>("RingPointMutator");
    registry.Register<PoolGameObject>("PoolGameObject");
    registry.Register<GameObjectPool>("GameObjectPool");
    registry.Register<Ball>("Ball");
    registry.Register<BallRenderer>("BallRenderer");
    registry.Register<BallTemplate>("BallTemplate");
    registry.Register<TrajectoryItem>("TrajectoryItem");
}
