#pragma once

#include <string_view>
#include <vector>

#include "engine/content/BuildSettings.h"
#include "engine/content/SceneLoadOperation.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class AssetResolver;

// Loads the build's scenes by index or name, over the running runtime. Loads are single: the new
// scene replaces every loaded scene but the objects marked DontDestroyOnLoad.
//
// Timing.
// - LoadScene reads and parses the scene file at once (a missing index or name, or a missing or
//   malformed file, logs an error, returns false and changes nothing). The switch happens at the
//   end of the current frame, after its deferred destroys, or at the end of the next frame when
//   called between frames; until then GetActiveScene() is still the old scene. Replacing the
//   scene in the middle of a frame would free objects whose code is still running.
// - LoadSceneAsync returns an operation that completes at the start of the next frame (or, when
//   called between frames, of the next one run): the file is read, the tree built, the old scene
//   unloaded, the new one made active and switched on, sceneLoaded raised, then the operation
//   completes. Until then the old scene stays active. On an error the operation still completes
//   then, with hasError(), and the current scene stays.
// - Switching: the new scene's tree is built inactive, the old scenes are unloaded (their OnDisable
//   and OnDestroy run), the new scene becomes active, its objects wake (Awake, OnEnable), and
//   sceneLoaded is raised. Start runs in the next Update phase, as for any new object.
// - Loads requested in the same frame take effect in the order they come due, each replacing the
//   scene before it.
//
// State (build settings, resolver, listeners, operations) belongs to the current runtime and starts
// afresh with the next one. Operations stay valid while the runtime lives.
class SceneManager {
public:
    // The build table; by default read once from the content folder (BuildSettings::kDefaultFile).
    static void SetBuildSettings(BuildSettings settings);
    static const BuildSettings& buildSettings();
    static int sceneCountInBuildSettings() { return buildSettings().sceneCount(); }

    // Finds the assets scene files name; by default ContentAssetResolver (the loaded bundles, then
    // the built-in resources). The resolver must outlive its use here.
    static void SetAssetResolver(const AssetResolver* resolver);

    static bool LoadScene(int buildIndex);
    static bool LoadScene(std::string_view name);
    static SceneLoadOperation& LoadSceneAsync(int buildIndex);
    static SceneLoadOperation& LoadSceneAsync(std::string_view name);

    // What a build scene's file gets wrong (an unknown scene, a missing or malformed file, and every
    // problem of its tree), found without loading it: the tree is built asleep and thrown away;
    // `inspect` sees it first (SceneLoader::Check).
    static std::vector<LoadProblem> CheckScene(int buildIndex, const SceneLoader::TreeInspector& inspect = {});

    static Scene GetActiveScene();

    // Raised with the new scene once its objects are awake.
    static Event<Scene>& sceneLoaded();
};

}  // namespace engine
