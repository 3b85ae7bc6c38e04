#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update(float) {}
size_t TweenManager::activeCount() const { return 0; }

}  // namespace engine
