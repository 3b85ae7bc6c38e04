#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/LoadProblem.h"

namespace engine {

class AssetBundle;
class GameObject;
class Object;

// Checks the running runtime's content folder as the game will load it, without playing it:
// - the build's scene table reads; every asset bundle loads (and stays loaded, so that scenes may
//   name its assets); every build scene and every object template builds without a problem (a
//   missing reference, an unknown asset, setting or component type: SceneLoader), as does every
//   template file under Templates/ (the templates that objects are built from), and every asset
//   of a bundle can be made;
// - every picture, sound and video file that a bundle list or a resource descriptor names exists
//   and is what it claims (AssetFileCheck), as are the cut-scenes under StreamingAssets/Video/ and
//   the fonts under Fonts/; every resource descriptor makes its asset;
// - every animator controller reads without a problem (AnimatorController.h), and the tracks of
//   every animator in a tree reach their objects, components and sprites, and its events a
//   component that has their method (Animator::BindingProblems).
// Nothing is instantiated: trees are built inactive and thrown away, and the inspector (when given)
// looks at each before it goes, for the game's own checks. Problems are logged as errors as they
// are found; the files they name are relative to the content folder when they lie in it.
class ContentCheck {
public:
    // One tree the check built, shown to the inspector before it is thrown away.
    struct Tree {
        std::string file;     // the scene or template file, as its problems name it
        int buildIndex = -1;  // a build scene: its index in the build settings, else -1
        std::string bundle;   // a template: its bundle and its asset name, else ""
        std::string assetName;
        const std::vector<GameObject*>& roots;  // inactive
    };
    using Inspector = std::function<void(const Tree&)>;

    explicit ContentCheck(Inspector inspector = {});

    std::vector<LoadProblem> Check();
    // Every content file the check read (relative to the content folder where it lies in it).
    const std::set<std::string>& files() const { return files_; }

    // A check without an inspector.
    static std::vector<LoadProblem> Run() { return ContentCheck().Check(); }
    // `path` relative to the content folder when it lies in it, else as it is.
    static std::string RelativeToContent(const std::string& path);

private:
    void LoadBundles();
    void CheckTemplates();
    void CheckTemplateFiles();
    void CheckBundleFiles(const AssetBundle& bundle);
    void CheckScenes();
    void CheckResources();
    void CheckStreamedVideos();
    void CheckFonts();
    void CheckMediaFile(const std::string& listFile, const std::string& assetName, const std::string& assetType,
                        const std::string& mediaFile);
    void CheckController(const std::string& listFile, const std::string& assetName, const Object& asset);
    void CheckAnimators(const std::string& file, const std::vector<GameObject*>& roots);
    void Report(LoadProblem problem);
    void Add(std::vector<LoadProblem> found);
    // Counts a file the check reads, when it is there.
    void NoteFile(const std::string& file);

    Inspector inspector_;
    std::vector<LoadProblem> problems_;
    std::set<std::string> files_;
};

}  // namespace engine
