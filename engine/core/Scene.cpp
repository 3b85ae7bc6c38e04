/*
 * Answers questions about a scene by looking its handle up afresh in the current runtime, so a
 * Scene keeps no pointer that could dangle. Without a runtime or a matching scene the lookups fall
 * back to false, kNoName, -1, an empty list or 0.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// name() returns a reference, so its fallback must outlive the call.
const std::string kNoName;
}

// Tests the handle alone, so it stays true after the scene unloads.
bool Scene::IsValid() const { return handle_ != 0; }

bool Scene::isLoaded() const {
    const Runtime* runtime = Runtime::TryCurrent();
    return runtime && runtime->FindScene(handle_) != nullptr;
}

const std::string& Scene::name() const {
    const Runtime* runtime = Runtime::TryCurrent();
    const auto* data = runtime ? runtime->FindScene(handle_) : nullptr;
    return data ? data->name : kNoName;
}

int Scene::buildIndex() const {
    const Runtime* runtime = Runtime::TryCurrent();
    const auto* data = runtime ? runtime->FindScene(handle_) : nullptr;
    return data ? data->buildIndex : -1;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    const Runtime* runtime = Runtime::TryCurrent();
    if (const auto* data = runtime ? runtime->FindScene(handle_) : nullptr)
        for (Transform* t : data->roots) roots.push_back(&t->gameObject());
    return roots;
}

int Scene::rootCount() const {
    const Runtime* runtime = Runtime::TryCurrent();
    const auto* data = runtime ? runtime->FindScene(handle_) : nullptr;
    return data ? static_cast<int>(data->roots.size()) : 0;
}

}  // namespace engine
