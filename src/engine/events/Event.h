#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

class ListenerTableBase {
public:
    virtual ~ListenerTableBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;
};

} // namespace detail

// What Event::Subscribe hands back. The listener stays subscribed while this lives; destroying
// it, or Unsubscribe(), removes the listener. Outliving the event is harmless.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerTableBase> table, std::uint64_t id) : _table(std::move(table)), _id(id) {}
    Subscription(Subscription&& other) noexcept : _table(std::move(other._table)), _id(other._id) { other._table.reset(); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            _table = std::move(other._table);
            _id = other._id;
            other._table.reset();
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (auto table = _table.lock()) table->Remove(_id);
        _table.reset();
    }
    // False once unsubscribed or once the event is gone.
    bool IsSubscribed() const {
        auto table = _table.lock();
        return table && table->Contains(_id);
    }

private:
    std::weak_ptr<detail::ListenerTableBase> _table;
    std::uint64_t _id = 0;
};

// A multicast callback. Listeners run in the order they subscribed.
//
// Safe against changes during a call: a listener may subscribe or unsubscribe anyone (itself
// included) while Invoke runs. A listener removed during a call is not called afterwards in that
// call; one added during a call is first called by the next Invoke. An Invoke from inside a
// listener runs a nested call with the same rules. The event may even be destroyed by a listener.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(std::function<void(Args...)> listener) {
        const std::uint64_t id = ++_table->nextId;
        _table->listeners.push_back(std::make_unique<Listener>(Listener{id, std::move(listener), false}));
        return Subscription(_table, id);
    }

    void Invoke(const Args&... args) const {
        std::shared_ptr<Table> table = _table;   // keeps the listeners alive if the event dies
        ++table->depth;
        struct DepthGuard {
            Table& table;
            ~DepthGuard() {
                if (--table.depth == 0) table.Compact();
            }
        } guard{*table};
        const std::size_t count = table->listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            Listener* listener = table->listeners[i].get();
            if (!listener->removed) listener->callback(args...);
        }
    }

    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(std::count_if(_table->listeners.begin(), _table->listeners.end(),
                                                      [](const auto& l) { return !l->removed; }));
    }

private:
    struct Listener {
        std::uint64_t id;
        std::function<void(Args...)> callback;
        bool removed;
    };

    struct Table final : detail::ListenerTableBase {
        std::vector<std::unique_ptr<Listener>> listeners;   // unique_ptr: stable while the vector grows
        std::uint64_t nextId = 0;
        int depth = 0;   // nested Invoke calls in progress
        bool holes = false;

        void Remove(std::uint64_t id) override {
            for (auto& listener : listeners) {
                if (listener->id == id && !listener->removed) {
                    listener->removed = true;
                    holes = true;
                }
            }
            if (depth == 0) Compact();
        }
        bool Contains(std::uint64_t id) const override {
            return std::any_of(listeners.begin(), listeners.end(),
                               [id](const auto& l) { return l->id == id && !l->removed; });
        }
        void Compact() {
            if (!holes) return;
            std::erase_if(listeners, [](const auto& l) { return l->removed; });
            holes = false;
        }
    };

    std::shared_ptr<Table> _table = std::make_shared<Table>();
};

} // namespace engine
