#pragma once

#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// Original object -> its copy, for every game object and component of a cloned tree.
class ReferenceMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

    // Re-points `ref` at the copy of its target when the target is part of the cloned tree;
    // references to objects outside the tree stay as they are.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* target = ref.get()) {
            auto it = map_.find(target);
            if (it != map_.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
        }
    }

    template <class T>
    void Remap(T*& pointer) const {
        if (!pointer) return;
        auto it = map_.find(pointer);
        if (it != map_.end()) pointer = dynamic_cast<T*>(it->second);
    }

    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
