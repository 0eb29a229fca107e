#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref may point at (scene objects, components, scenes). Each carries a
// token that expires when it is destroyed, so a Ref never reads freed memory.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

protected:
    ~Tracked() = default;
    // Called first thing in the destructors of derived classes: from then on every Ref to this
    // is null, even while the members are being torn down.
    void Expire() { _alive.reset(); }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<const char> _alive = std::make_shared<const char>('\0');
};

// A reference that knows when it is stale: Get() is null once the target was destroyed.
// Hold these instead of raw pointers to anything that can go away during play.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _alive = static_cast<const Tracked*>(target)->_alive;
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _alive.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True for a Ref that was set and whose target is gone (not for one never set).
    bool IsStale() const { return _target && _alive.expired(); }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* _target = nullptr;
    std::weak_ptr<const char> _alive;
};

} // namespace engine
