#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// One setting for many components of one type: a group collects the components of type T on its
// object (`includeChild` false) or in its whole subtree, inactive objects included (true), when it
// wakes, whenever the children of its object change, when `IncludeChild` is set, and on
// InitComponents. Its subclasses apply their settings to what it collected.
template <class T>
class GroupBase : public engine::Component {
public:
    bool includeChild = true;
    std::vector<engine::Ref<T>> Components;

    bool IncludeChild() const { return includeChild; }
    void SetIncludeChild(bool value) {
        includeChild = value;
        InitComponents();
    }

    void InitComponents() {
        Components.clear();
        const std::vector<T*> found = includeChild ? gameObject().template GetComponentsInChildren<T>(true)
                                                   : gameObject().template GetComponents<T>();
        Components.assign(found.begin(), found.end());
    }

    void Awake() override { InitComponents(); }
    void OnTransformChildrenChanged() override { InitComponents(); }

protected:
    // Calls `apply` with each collected component that still exists.
    template <class Apply>
    void ForEachComponent(Apply&& apply) const {
        for (const engine::Ref<T>& component : Components)
            if (T* alive = component.get()) apply(*alive);
    }
};
