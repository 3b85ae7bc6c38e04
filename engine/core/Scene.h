#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

using SceneHandle = int;

// A value naming one loaded scene; stays valid to query after the scene unloads (then it reads as
// not loaded).
class Scene {
public:
    Scene() = default;
    explicit Scene(SceneHandle handle) : handle_(handle) {}

    SceneHandle handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    int buildIndex() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;

    bool operator==(const Scene&) const = default;

private:
    SceneHandle handle_ = 0;
};

}  // namespace engine
