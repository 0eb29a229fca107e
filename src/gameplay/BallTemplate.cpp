/*
 * Shows a pooled, display-only copy of a given ball under this object. Each SetBall hands the
 * previous copy back to the pool, creates one from the new ball's template, skins it and keeps a
 * ref to it for the next swap.
 */
#include "gameplay/BallTemplate.h"

#include <spdlog/spdlog.h>

#include "collection/CatalogueJson.h"
#include "engine/assets/JsonReader.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/Ball.h"
#include "gameplay/GameObjectPool.h"

void BallTemplate::Configure(const engine::JsonReader& fields) {
    if (fields.Has("ballType")) collection_json::ReadEnumName(fields.At("ballType"), _ballType);
}

void BallTemplate::SetBall(const Ball& ball) {
    _ballType = ball.BallType();
    GameObjectPool* pool = GameObjectPool::Instance();
    if (Ball* shown = _ball.Get()) {
        // Released before the new ball is checked, so a failure below leaves nothing on show, not
        // the old ball.
        if (pool) pool->Release(shown->Object());
        _ball.Reset();
    }
    const engine::TemplatePtr& prefab = ball.Object().GetTemplate();
    if (!pool || !prefab) {
        spdlog::error("[BallTemplate] cannot show {} at {}: {}", ball.Object().Name(), Object().Name(),
                      pool ? "the ball was not built from a template" : "no object pool in the scene");
        return;
    }
    engine::SceneObject* copy = pool->Create(prefab);
    Ball* display = copy ? copy->GetComponent<Ball>() : nullptr;
    if (!display) {
        spdlog::error("[BallTemplate] the pool gave no ball for {}", prefab->Path());
        if (copy) pool->Release(*copy);
        return;
    }
    display->MakeDisplayCopy();
    display->SetSkin(ball, false);
    copy->SetParent(&Object(), /*keepWorldPose=*/false);
    // Local values are relative to the parent, so they are reset only after SetParent.
    copy->GetTransform().SetLocalPose(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->GetTransform().SetLocalScale(glm::vec3(1.0f));
    _ball = display;
}
