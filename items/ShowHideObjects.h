#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The object lists of the show-and-hide switches (InteractableShowAndHide, InteractableShowAndHideBox):
// the switch itself and its record, one flag an object (shown ones: active; hidden ones: inactive).
class ShowHideObjects {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    ShowHideObjects() = delete;

    // Hides the objects to hide, then shows the objects to show.
    static void Switch(const Objects& show, const Objects& hide);
    // The flags of the objects as they are now, one for each.
    static void Record(const Objects& show, const Objects& hide, std::vector<bool>& showFlags,
                       std::vector<bool>& hideFlags);
    // Applies stored flags. A record written before the scene gained objects covers only the
    // objects it knew.
    static void Apply(const Objects& show, const Objects& hide, const std::vector<bool>& showFlags,
                      const std::vector<bool>& hideFlags);
};
