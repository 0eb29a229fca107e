#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::physics_detail {

// Owns objects in numbered slots and hands out {index, generation} handles. Removing an object
// bumps its slot's generation, so stale handles miss. Free slots are reused last-in first-out,
// which keeps two worlds built the same way numbered the same way.
template <class T, class Handle>
class SlotMap {
public:
    Handle Insert(std::unique_ptr<T> item) {
        std::uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(_slots.size());
            _slots.emplace_back();
        }
        _slots[index].item = std::move(item);
        ++_count;
        return Handle{index, _slots[index].generation};
    }

    T* Get(Handle handle) const {
        if (handle.index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[handle.index];
        return slot.generation == handle.generation ? slot.item.get() : nullptr;
    }

    // The current tenant of a slot, whatever its generation.
    T* GetAt(std::uint32_t index) const {
        return index < _slots.size() ? _slots[index].item.get() : nullptr;
    }

    std::unique_ptr<T> Remove(Handle handle) {
        if (!Get(handle)) return nullptr;
        Slot& slot = _slots[handle.index];
        ++slot.generation;
        _free.push_back(handle.index);
        --_count;
        return std::move(slot.item);
    }

    std::size_t Size() const { return _count; }

    // In slot order; `visit` must not insert or remove.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const Slot& slot : _slots) {
            if (slot.item) visit(*slot.item);
        }
    }

private:
    struct Slot {
        std::unique_ptr<T> item;
        std::uint32_t generation = 1;  // a default handle (generation 0) never matches
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::size_t _count = 0;
};

}  // namespace engine::physics_detail
