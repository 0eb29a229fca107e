#pragma once

#include "engine/scene/Component.h"

// Base of everything the object pool hands out. The pool calls Init() once when it makes an
// instance, Activate() when it hands one out and Deactivate() when it takes one back.
class PoolGameObject : public engine::Component {
public:
    // Running out of pooled instances is expected for this template (no warning).
    bool reloadable = false;

    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Init() {}

    void Configure(const engine::JsonReader& fields) override;
};
