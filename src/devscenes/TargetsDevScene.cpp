#include "devscenes/TargetsDevScene.h"

#include <spdlog/spdlog.h>

#include "core/Game.h"
#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/RingDestructibleController.h"
#include "gameplay/RingDestructiblesPresset.h"
#include "gameplay/RingPoint.h"

namespace {

// Stands in for the ring mutator of a streamed street, which gives a ring its targets: it
// places them once the match has prepared the station, and again, of the next kind, at every
// set-up of the station.
class TargetsDevDriver final : public engine::Component {
public:
    engine::Ref<RingPoint> station;
    engine::Ref<RingDestructibleController> controller;

protected:
    void Update() override {
        if (_placed) return;
        // After every Start: the match has linked the station, so the bubbles know when it throws.
        Game* game = Game::Instance();
        if (!game || !station || !controller) return;
        _placed = true;
        _changed = game->OnRingPointChanged.Subscribe([this](bool) { Place(_kind + 1); });
        Place(0);
    }

private:
    void Place(int kind) {
        RingPoint* ring = station.Get();
        RingDestructibleController* targets = controller.Get();
        if (!ring || !targets) return;
        _kind = kind;
        targets->Disable();
        targets->SedRandomValue(kind);
        targets->PositionSetup(*ring);
        targets->Activate();
        const RingDestructiblesPresset* kinds = targets->Presset();
        if (kinds && !kinds->ringDestructibles.empty())
            spdlog::info("[DevScenes] targets: {}", kinds->ringDestructibles[static_cast<std::size_t>(kind) % kinds->ringDestructibles.size()]->Name());
    }

    bool _placed = false;
    int _kind = 0;
    engine::Subscription _changed;
};

}  // namespace

void AddTargetsToHoopScene(engine::Scene& scene) {
    RingPoint* station = scene.FindObjectOfType<RingPoint>();
    engine::SceneObject* targets = station ? station->Object().Find("Targets") : nullptr;
    RingDestructibleController* controller = targets ? targets->GetComponent<RingDestructibleController>() : nullptr;
    if (!controller) {
        spdlog::error("[DevScenes] the hoop scene's station has no \"Targets\" with a RingDestructibleController");
        return;
    }
    targets->SetActive(true);
    TargetsDevDriver& driver = scene.CreateObject("TargetsDriver").AddComponent<TargetsDevDriver>();
    driver.station = station;
    driver.controller = controller;
}
