#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Maps registry slots to live objects. Slot 0 is never used, so a default ObjectId is null.
// Main thread only, like everything in the engine.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);

    static bool IsAlive(ObjectId id) {
        const auto& slots = Slots();
        return id.index != 0 && id.index < slots.size() && slots[id.index].generation == id.generation &&
               slots[id.index].object != nullptr;
    }

    static Object* Resolve(ObjectId id) { return IsAlive(id) ? Slots()[id.index].object : nullptr; }

    static size_t liveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };

    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeSlots();
};

}  // namespace engine
