#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays the active children out in a row, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
protected:
    int mainAxis() const override { return 0; }
};

}  // namespace engine
