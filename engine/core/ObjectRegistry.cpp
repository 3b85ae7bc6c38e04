/*
 * Hands out registry slots and recycles them: Unregister clears the pointer and queues the index,
 * and Register takes the latest freed index before growing the table.
 */
#include "engine/core/ObjectRegistry.h"

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    // Starts with one entry so that index 0 is never handed out.
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<uint32_t> freeSlots;
    return freeSlots;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& freeSlots = FreeSlots();
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.object = object;
    // Makes old ids stale: when slot 5 is reused, {5, 1} no longer matches {5, 2}.
    ++slot.generation;
    return ObjectId{index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    if (!IsAlive(id)) return;
    Slots()[id.index].object = nullptr;
    FreeSlots().push_back(id.index);
}

size_t ObjectRegistry::liveCount() { return Slots().size() - 1 - FreeSlots().size(); }

}  // namespace engine
