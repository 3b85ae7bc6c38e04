#pragma once

#include <string>

#include "engine/core/Component.h"

// The save name of a component whose record belongs to its chapter: the chapter manager object's
// name followed by the component's object's name. The manager is the one the game found for the
// current chapter; before it is found (the content checker, a chapter still loading) it is the
// chapter manager above the object.
std::string ChapterSaveName(const engine::Component& component);
