/*
 * Goes through the content folder stage by stage and gathers what is wrong into one list. Bundles
 * are loaded first, because the trees built by later stages find assets by name in the loaded
 * bundles. Problems reach the shared list in two ways: Report takes what this code finds itself,
 * and Add merges the lists that Prefab and SceneManager return. While a tree exists, a callback
 * checks its animators and then shows it to the inspector. File names stay as they were given
 * until the end of Check, which makes them relative to the content folder.
 */
#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/AssetFileCheck.h"
#include "engine/content/ContentAssetResolver.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A resource is named by its path under Resources/ without this suffix.
constexpr std::string_view kDescriptorSuffix = ".asset.json";
constexpr const char* kTemplatesFolder = "Templates";

// The error lines logged while `work` runs, joined, for a problem that would otherwise say only
// that something failed.
template <class Work>
std::string ErrorsOf(Work&& work) {
    LogCapture capture;
    work();
    // Two errors give ": first; second" and none gives an empty string, so callers append the
    // result straight to their message.
    std::string reasons;
    for (const LogCapture::Line& line : capture.lines) {
        if (line.level != LogLevel::Error) continue;
        reasons += reasons.empty() ? ": " : "; ";
        reasons += line.text;
    }
    return reasons;
}

// The regular files under `folder` (recursively), in name order; none when it is missing.
std::vector<fs::path> FilesUnder(const fs::path& folder, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    if (recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration has no set order; sorting keeps the order of the checks, and so of the
    // problems, the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Callers ask only about types that HasMediaFile accepts, so whatever is neither a Sprite nor an
// AudioClip is taken for a video.
const char* MediaKindOf(const std::string& assetType) {
    if (assetType == "Sprite") return "picture";
    if (assetType == "AudioClip") return "sound";
    return "video";
}

}  // namespace

ContentCheck::ContentCheck(Inspector inspector) : inspector_(std::move(inspector)) {}

std::vector<LoadProblem> ContentCheck::Check() {
    problems_.clear();
    files_.clear();
    LoadBundles();
    CheckScenes();
    CheckTemplates();
    CheckTemplateFiles();
    CheckResources();
    CheckStreamedVideos();
    CheckFonts();
    for (LoadProblem& problem : problems_) problem.file = RelativeToContent(problem.file);
    // The list is moved out, not copied, so the object keeps none of it; files_ stays readable
    // until the next Check clears it.
    return std::move(problems_);
}

std::string ContentCheck::RelativeToContent(const std::string& path) {
    std::string root = Application::contentRoot();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // The character after the root must be a slash, so that a sibling folder does not match. With
    // the root "/game/content/", trimmed to "/game/content", the path "/game/content/Fonts/a.ttf"
    // gives "Fonts/a.ttf", while "/game/content2/a.ttf" comes back unchanged.
    if (path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/')
        return path.substr(root.size() + 1);
    return path;
}

void ContentCheck::NoteFile(const std::string& file) {
    if (ContentFiles::Exists(file)) files_.insert(RelativeToContent(file));
}

// Logs at once and appends without looking for repeats, whereas Add drops repeats and logs nothing
// itself.
void ContentCheck::Report(LoadProblem problem) {
    Log::Error(problem.ToString());
    problems_.push_back(std::move(problem));
}

void ContentCheck::Add(std::vector<LoadProblem> found) {
    // A template's problem comes again from every tree that uses it: it is listed once.
    for (LoadProblem& problem : found) {
        // Both file names are made relative before they are compared, so an absolute and a
        // relative spelling of one content file match. As problems_ grows during the loop, repeats
        // within `found` are dropped too.
        const auto same = [&](const LoadProblem& listed) {
            return listed.message == problem.message && listed.objectPath == problem.objectPath &&
                   RelativeToContent(listed.file) == RelativeToContent(problem.file);
        };
        if (std::none_of(problems_.begin(), problems_.end(), same)) problems_.push_back(std::move(problem));
    }
}

void ContentCheck::LoadBundles() {
    const fs::path folder = fs::path(Application::contentRoot()) / "AssetBundles";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    std::vector<std::string> loaded;
    for (AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles()) loaded.push_back(bundle->name());
    std::vector<fs::path> bundles;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_directory()) bundles.push_back(entry.path());
    std::sort(bundles.begin(), bundles.end());
    for (const fs::path& path : bundles) {
        // A folder whose name matches a bundle that is already loaded is not loaded a second time.
        if (std::find(loaded.begin(), loaded.end(), path.filename().string()) != loaded.end()) continue;
        NoteFile((path / "bundle.json").string());
        bool made = false;
        const std::string reasons = ErrorsOf([&] { made = AssetBundle::LoadFromFile(path.string()) != nullptr; });
        if (!made) Report({path.string(), "", "the bundle cannot be loaded" + reasons});
    }
}

void ContentCheck::CheckTemplates() {
    for (AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        // The media files are checked from the bundle's list before any asset is made, so a bad
        // file gets a problem of its own besides the one for an asset that fails.
        CheckBundleFiles(*bundle);
        for (const AssetEntry& entry : bundle->entries()) {
            Object* asset = nullptr;
            const std::string reasons = ErrorsOf([&] { asset = bundle->LoadAsset(entry.name); });
            if (!asset) {
                Report({bundle->path() + "/bundle.json", entry.name, "the asset cannot be made" + reasons});
                continue;
            }
            CheckController(bundle->path() + "/bundle.json", entry.name, *asset);
            const auto* prefab = dynamic_cast<const Prefab*>(asset);
            if (!prefab) continue;
            NoteFile(prefab->fileName());
            // The callback runs inside Prefab::Check, so animator problems are listed before those
            // that Check returns. The roots are passed by reference and must not be kept after the
            // call.
            Add(prefab->Check(&ContentAssetResolver::Default(), [&](const std::vector<GameObject*>& roots) {
                CheckAnimators(prefab->fileName(), roots);
                if (inspector_)
                    inspector_(Tree{RelativeToContent(prefab->fileName()), -1, bundle->name(), entry.name, roots});
            }));
        }
    }
}

void ContentCheck::CheckTemplateFiles() {
    const fs::path folder = fs::path(Application::contentRoot()) / kTemplatesFolder;
    for (const fs::path& file : FilesUnder(folder, true)) {
        if (file.extension() != ".json") continue;
        const std::string path = file.string();
        NoteFile(path);
        const std::string relative = RelativeToContent(path);
        std::vector<LoadProblem> found;
        // When Load gives null there is no tree to check, and what it put into `found` is what
        // gets added. The template itself is freed at the end of each turn.
        const std::unique_ptr<Prefab> prefab = Prefab::Load(path, &found);
        if (prefab) {
            found = prefab->Check(&ContentAssetResolver::Default(), [&](const std::vector<GameObject*>& roots) {
                CheckAnimators(path, roots);
                if (inspector_) inspector_(Tree{relative, -1, "", "", roots});
            });
        }
        Add(std::move(found));
    }
}

void ContentCheck::CheckBundleFiles(const AssetBundle& bundle) {
    for (const AssetEntry& entry : bundle.entries())
        if (AssetFileCheck::HasMediaFile(entry.type))
            CheckMediaFile(bundle.path() + "/bundle.json", entry.name, entry.type, entry.filePath);
}

// Reports at most one problem per file: either the name is empty ("the Sprite names no picture
// file") or AssetFileCheck returned a text, where an empty text means that nothing is wrong.
void ContentCheck::CheckMediaFile(const std::string& listFile, const std::string& assetName,
                                  const std::string& assetType, const std::string& mediaFile) {
    const char* kind = MediaKindOf(assetType);
    if (mediaFile.empty()) {
        Report({listFile, assetName, std::string("the ") + assetType + " names no " + kind + " file"});
        return;
    }
    NoteFile(mediaFile);
    const std::string problem = AssetFileCheck::ForAssetType(assetType, mediaFile);
    if (!problem.empty())
        Report({listFile, assetName,
                std::string("the ") + kind + " file \"" + RelativeToContent(mediaFile) + "\": " + problem});
}

void ContentCheck::CheckScenes() {
    // Without its build table the game has no scene to start in.
    const std::string table = FileSystem::Combine(Application::contentRoot(), BuildSettings::kDefaultFile);
    NoteFile(table);
    bool readable = false;
    // The table is read here just to learn whether it can be. The loop below walks the settings
    // that SceneManager holds, so scenes are checked even after this fails.
    const std::string reasons = ErrorsOf([&] { readable = BuildSettings::Load(table).has_value(); });
    if (!readable) Report({table, "", "the build's scene table cannot be read" + reasons});
    const BuildSettings& settings = SceneManager::buildSettings();
    for (int index = 0; index < settings.sceneCount(); ++index) {
        const std::string file = settings.scenes()[index].file;
        NoteFile(FileSystem::Combine(Application::contentRoot(), file));
        Add(SceneManager::CheckScene(index, [&](const std::vector<GameObject*>& roots) {
            CheckAnimators(FileSystem::Combine(Application::contentRoot(), file), roots);
            if (inspector_) inspector_(Tree{file, index, "", "", roots});
        }));
    }
}

void ContentCheck::CheckResources() {
    const fs::path folder = fs::path(Application::contentRoot()) / "Resources";
    for (const fs::path& file : FilesUnder(folder, true)) {
        const std::string name = file.filename().string();
        if (name.size() <= kDescriptorSuffix.size() ||
            name.compare(name.size() - kDescriptorSuffix.size(), kDescriptorSuffix.size(), kDescriptorSuffix) != 0)
            continue;
        NoteFile(file.string());
        // Turns the file into the name that LoadAsset takes, with forward slashes on each
        // platform: "Materials/EnterWave.asset.json" has 30 characters, and cutting the 11 of the
        // suffix leaves "Materials/EnterWave".
        std::string path = fs::relative(file, folder).generic_string();
        path.resize(path.size() - kDescriptorSuffix.size());
        // A file that cannot be read is passed on as empty text; an exception from
        // AssetEntry::Read becomes the problem and ends the checks of this file.
        const std::optional<std::string> text = ContentFiles::ReadAllText(file.string());
        AssetEntry entry;
        try {
            entry = AssetEntry::Read(file.filename().string(), text.value_or(""), file.parent_path().string());
        } catch (const std::exception& e) {
            Report({file.string(), "", std::string("the resource descriptor is malformed: ") + e.what()});
            continue;
        }
        if (AssetFileCheck::HasMediaFile(entry.type)) CheckMediaFile(file.string(), path, entry.type, entry.filePath);
        Object* asset = nullptr;
        const std::string reasons = ErrorsOf([&] { asset = Resources::LoadAsset(path); });
        if (!asset) {
            Report({file.string(), path, "the resource cannot be made" + reasons});
            continue;
        }
        CheckController(file.string(), path, *asset);
    }
}

void ContentCheck::CheckController(const std::string& listFile, const std::string& assetName, const Object& asset) {
    // Callers pass assets of all types; the cast gives null for those that are not controllers,
    // which are ignored.
    const auto* controller = dynamic_cast<const AnimatorController*>(&asset);
    if (!controller) return;
    for (const std::string& problem : controller->problems())
        Report({listFile, assetName, "the animator controller: " + problem});
}

void ContentCheck::CheckAnimators(const std::string& file, const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) {
        for (Animator* animator : root->GetComponentsInChildren<Animator>(true)) {
            std::string path;
            // Climbs from the animator to its root, putting each parent's name in front: "Icon",
            // then "Panel/Icon", then "Canvas/Panel/Icon".
            for (const Transform* t = &animator->transform(); t; t = t->parent())
                path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
            if (!animator->controller()) {
                Report({file, path, "the animator has no controller"});
                continue;
            }
            for (std::string& problem : animator->BindingProblems()) Report({file, path, std::move(problem)});
        }
    }
}

void ContentCheck::CheckStreamedVideos() {
    // There is no filter on the extension, so each regular file directly in this folder has to
    // pass as a video; subfolders are not entered.
    for (const fs::path& file : FilesUnder(fs::path(Application::contentRoot()) / "StreamingAssets" / "Video", false)) {
        NoteFile(file.string());
        if (const std::string problem = AssetFileCheck::Video(file.string()); !problem.empty())
            Report({file.string(), "", "the cut-scene: " + problem});
    }
}

void ContentCheck::CheckFonts() {
    for (const fs::path& file : FilesUnder(fs::path(Application::contentRoot()) / "Fonts", false)) {
        // Other files may lie beside the fonts; they are passed over and not noted as read.
        if (!AssetFileCheck::IsFontPath(file.string())) continue;
        NoteFile(file.string());
        if (const std::string problem = AssetFileCheck::Font(file.string()); !problem.empty())
            Report({file.string(), "", "the font: " + problem});
    }
}

}  // namespace engine
