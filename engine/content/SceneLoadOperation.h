#pragma once

#include <string>
#include <vector>

#include "engine/content/LoadProblem.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

// An asynchronous scene load (SceneManager::LoadSceneAsync). It always completes, on the main
// thread: with the new scene, or with an error and the current scene left in place.
class SceneLoadOperation : public AsyncOperation {
public:
    SceneLoadOperation(int buildIndex, std::string sceneName)
        : buildIndex_(buildIndex), sceneName_(std::move(sceneName)) {}

    int buildIndex() const { return buildIndex_; }
    const std::string& sceneName() const { return sceneName_; }

    bool hasError() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The loaded scene once done without an error; an invalid scene otherwise.
    Scene scene() const { return scene_; }
    // What the scene file got wrong without stopping the load (unresolved references, ...).
    const std::vector<LoadProblem>& problems() const { return problems_; }

    // ---- for the scene manager ----
    void Succeed(Scene scene, std::vector<LoadProblem> problems) {
        scene_ = scene;
        problems_ = std::move(problems);
        Complete();
    }
    void Fail(std::string error, std::vector<LoadProblem> problems) {
        error_ = error.empty() ? "failed" : std::move(error);
        problems_ = std::move(problems);
        Complete();
    }

private:
    int buildIndex_;
    std::string sceneName_;
    std::string error_;
    Scene scene_;
    std::vector<LoadProblem> problems_;
};

}  // namespace engine
