#pragma once

#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"

// Base of every component that exists once per scene, reached as T::Instance().
//
// At creation (Awake) the component stores itself as the instance of T; a subclass that
// overrides Awake calls SceneSingleton<T>::Awake() first. Instance() never creates anything:
// with no stored instance it searches the open scenes (the active one first) for a T and stores
// what it finds, which may be none. The stored instance is cleared when that instance is
// destroyed, so building several scenes one after another in one process stays sound.
namespace engine {

template <class T>
class SceneSingleton : public Component {
public:
    static T* Instance() {
        if (!_instance)
            if (Engine* engine = Engine::Current()) _instance = engine->Scenes().FindObjectOfType<T>();
        return _instance;
    }

protected:
    SceneSingleton() = default;
    ~SceneSingleton() override {
        if (_instance == this) _instance = nullptr;
    }
    void Awake() override { _instance = static_cast<T*>(this); }

private:
    inline static T* _instance = nullptr;
};

} // namespace engine
