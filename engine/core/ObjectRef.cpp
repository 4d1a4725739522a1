#include "engine/core/ObjectRef.h"

namespace engine {
namespace {
std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> free;
    return free;
}
} // namespace

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    // Slot 0 is never handed out, so a zeroed handle never matches.
    static std::vector<Slot> slots(1);
    return slots;
}

uint32_t ObjectTable::Acquire(Object* obj) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].ptr = obj;
    return index;
}

void ObjectTable::Release(uint32_t index) {
    auto& slot = Slots()[index];
    slot.ptr = nullptr;
    // A new generation invalidates every handle to the old occupant.
    if (++slot.generation == 0) slot.generation = 1;
    FreeList().push_back(index);
}

} // namespace engine
