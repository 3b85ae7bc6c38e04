#pragma once

#include "engine/core/Event.h"

namespace Common {

// An event with one argument: handlers run in the order they were added.
template <class T>
class EventTriggerConstom : public engine::Event<T> {};

}  // namespace Common
