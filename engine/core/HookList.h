#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components that take one per-frame hook, in the order they were enabled. Removal leaves a
// hole that is compacted after the pass, so removing and adding during a pass is safe; entries
// added during a pass get their first call in the next one.
class HookList {
public:
    void Add(Component* component, int32_t& slot) {
        slot = static_cast<int32_t>(entries_.size());
        entries_.push_back(component);
    }

    void Remove(int32_t& slot) {
        if (slot < 0) return;
        entries_[static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        ++holes_;
    }

    size_t size() const { return entries_.size(); }
    Component* operator[](size_t i) const { return entries_[i]; }
    bool hasHoles() const { return holes_ > 0; }

    // `slotOf` gives a component's slot field for this list.
    template <class SlotOf>
    void Compact(SlotOf&& slotOf) {
        if (holes_ == 0) return;
        size_t out = 0;
        for (Component* c : entries_) {
            if (!c) continue;
            slotOf(*c) = static_cast<int32_t>(out);
            entries_[out++] = c;
        }
        entries_.resize(out);
        holes_ = 0;
    }

private:
    std::vector<Component*> entries_;
    size_t holes_ = 0;
};

}  // namespace engine
