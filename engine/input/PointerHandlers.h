#pragma once

// Every interface a component implements to receive pointer events. The event system finds them on
// the hit object or its parents (see EventSystem) and calls every enabled component of the chosen
// object that implements the interface, in component order.

#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDeselectHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IDropHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IInitializePotentialDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerEnterHandler.h"
#include "engine/input/IPointerExitHandler.h"
#include "engine/input/IPointerMoveHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/input/IUpdateSelectedHandler.h"
