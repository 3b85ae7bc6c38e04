#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays the active children out in a column, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
protected:
    int mainAxis() const override { return 1; }
};

}  // namespace engine
