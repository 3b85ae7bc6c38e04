/*
 * Keeps one shared list of enabled graphics: OnEnable() appends, while OnDisable() and the
 * destructor both erase, so a destroyed graphic leaves no dangling pointer behind.
 */
#include "engine/ui/Graphic.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
std::vector<Graphic*> active;
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(true); }

const std::vector<Graphic*>& Graphic::activeGraphics() { return active; }

void Graphic::OnEnable() { active.push_back(this); }

void Graphic::OnDisable() { std::erase(active, this); }

Graphic::~Graphic() { std::erase(active, this); }

}  // namespace engine
