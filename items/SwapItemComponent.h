#pragma once

#include "engine/core/Component.h"

// Marks the objects that belong to a swap's looks, so chapter code can find them.
class SwapItemComponent : public engine::Component {};
