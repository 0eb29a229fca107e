#include "gameplay/GameplayComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "gameplay/Ball.h"
#include "gameplay/BallCollisionEnterTrigger.h"
#include "gameplay/BallRenderer.h"
#include "gameplay/BackgroundCameraFollower.h"
#include "gameplay/BallTemplate.h"
#include "gameplay/CinematicDollyTrack.h"
#include "gameplay/CinematicEffect.h"
#include "gameplay/CinematicSlowMotionTrigger.h"
#include "gameplay/FireworksTrigger.h"
#include "gameplay/FloorTrigger.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/GameplayCamera.h"
#include "gameplay/HouseColorize.h"
#include "gameplay/NetRenderer.h"
#include "gameplay/PoolGameObject.h"
#include "gameplay/Ring.h"
#include "gameplay/RingBoard.h"
#include "gameplay/RingDestructible.h"
#include "gameplay/RingDestructibleController.h"
#include "gameplay/RingDestructibleEmojiAnimator.h"
#include "gameplay/RingDestructibleEmojiController.h"
#include "gameplay/RingDestructibleMark.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointMutator.h"
#include "gameplay/TrajectoryItem.h"
#include "gameplay/RingTransparent.h"
#include "gameplay/RotateByY.h"
#include "gameplay/vfx/BallEnrageVFX.h"
#include "gameplay/vfx/BallVFX.h"
#include "gameplay/vfx/ClearPoolRingVFX.h"
#include "gameplay/vfx/LabelAnimator.h"
#include "gameplay/vfx/ParticleBurstVFX.h"
#include "gameplay/vfx/PoolVFX.h"
#include "gameplay/vfx/RingDestroyVFX.h"
#include "gameplay/vfx/RingVFX.h"
#include "gameplay/vfx/VFXController.h"

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    registry.Register<RingPoint>("RingPoint");
    registry.Register<Ring>("Ring");
    registry.Register<RingBoard>("RingBoard");
    registry.Register<BallCollisionEnterTrigger>("BallCollisionEnterTrigger");
    registry.Register<HouseColorize>("HouseColorize");
    registry.Register<NetRenderer>("NetRenderer");
    registry.Register<RingPointMutator>("RingPointMutator");
    registry.Register<RingTransparent>("RingTransparent");
    // The targets beside the hoops.
    registry.Register<RingDestructibleController>("RingDestructibleController");
    registry.Register<RingDestructibleMark>("RingDestructibleMark");
    registry.Register<RingDestructible>("RingDestructible");
    registry.Register<RingDestructibleEmojiController>("RingDestructibleEmojiController");
    registry.Register<RingDestructibleEmojiAnimator>("RingDestructibleEmojiAnimator");
    registry.Register<FireworksTrigger>("FireworksTrigger");
    registry.Register<FloorTrigger>("FloorTrigger");
    registry.Register<RotateByY>("RotateByY");
    registry.Register<PoolGameObject>("PoolGameObject");
    registry.Register<GameObjectPool>("GameObjectPool");
    registry.Register<Ball>("Ball");
    registry.Register<BallRenderer>("BallRenderer");
    registry.Register<BallTemplate>("BallTemplate");
    registry.Register<TrajectoryItem>("TrajectoryItem");
    registry.Register<CinematicEffect>("CinematicEffect");
    registry.Register<CinematicDollyTrack>("CinematicDollyTrack");
    registry.Register<CinematicSlowMotionTrigger>("CinematicSlowMotionTrigger");
    registry.Register<GameplayCamera>("GameplayCamera");
    registry.Register<BackgroundCameraFollower>("BackgroundCameraFollower");
    // The match effects.
    registry.Register<VFXController>("VFXController");
    registry.Register<BallKickVFX>("BallKickVFX");
    registry.Register<PerfectVFX>("PerfectVFX");
    registry.Register<BallEnrageVFX>("BallEnrageVFX");
    registry.Register<BallVFX>("BallVFX");
    registry.Register<PoolVFX>("PoolVFX");
    registry.Register<ClearPoolRingVFX>("ClearPoolRingVFX");
    registry.Register<LuckerPoolRingVFX>("LuckerPoolRingVFX");
    registry.Register<OkPoolRingFVX>("OkPoolRingFVX");
    registry.Register<BouncingPoolRingVFX>("BouncingPoolRingVFX");
    registry.Register<DestructibleDestroyVFX>("DestructibleDestroyVFX");
    registry.Register<RingDestroyVFX>("RingDestroyVFX");
    registry.Register<RingVFX>("RingVFX");
    registry.Register<LabelAnimator>("LabelAnimator");
}
