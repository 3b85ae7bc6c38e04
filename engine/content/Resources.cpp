/*
 * Finds files in the Resources folder by extensionless path and keeps what it loads in two caches,
 * one for texts and one for described assets. A lookup tries the cache first, then checks the
 * path, then reads the file. The caches own the objects and callers get plain pointers. Failures
 * are not cached, so a later call tries again.
 */
#include "engine/content/Resources.h"

#include <map>

#include "engine/content/AssetBundle.h"
#include "engine/core/Application.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, std::unique_ptr<TextAsset>, std::less<>>& TextCache() {
    static std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> cache;
    return cache;
}

// Companions are further objects MakeAsset creates along with the asset; storing them here gives
// them the same lifetime as the asset.
struct DescribedAsset {
    std::unique_ptr<Object> asset;
    std::vector<std::unique_ptr<Object>> companions;
};

std::map<std::string, DescribedAsset, std::less<>>& AssetCache() {
    static std::map<std::string, DescribedAsset, std::less<>> cache;
    return cache;
}

// Returning nullptr_t lets loaders with different pointer types return this call directly.
std::nullptr_t RefusePath(std::string_view path) {
    Log::Error("resource path \"" + std::string(path) + "\" is not a path inside the Resources folder");
    return nullptr;
}

std::string FolderOf(const std::string& file) { return file.substr(0, file.rfind('/')); }

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "a/" the second round starts at 2, the
    // length, finds an empty part and refuses the path.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string BaseName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::string Resources::FilePathOf(std::string_view path, std::string_view extension) {
    if (!IsSafeRelativePath(path)) return {};
    return Application::contentRoot() + "/Resources/" + std::string(path) + std::string(extension);
}

TextAsset* Resources::LoadTextAsset(std::string_view path) {
    auto& cache = TextCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    if (!IsSafeRelativePath(path)) return RefusePath(path);
    for (const char* extension : {".json", ".txt", ".bytes"}) {
        const std::string file = FilePathOf(path, extension);
        if (!ContentFiles::Exists(file)) continue;
        std::optional<std::string> text = ContentFiles::ReadAllText(file);
        // An existing file that cannot be read ends the search; the remaining extensions are not
        // tried.
        if (!text) return nullptr;
        auto asset = std::make_unique<TextAsset>(BaseName(path), std::move(*text));
        TextAsset* result = asset.get();
        cache.emplace(std::string(path), std::move(asset));
        return result;
    }
    return nullptr;
}

Object* Resources::LoadAsset(std::string_view path) {
    auto& cache = AssetCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.asset.get();
    const std::string descriptor = FilePathOf(path, ".asset.json");
    // An empty file path means FilePathOf refused the resource path.
    if (descriptor.empty()) return RefusePath(path);
    if (!ContentFiles::Exists(descriptor)) return nullptr;
    std::optional<std::string> text = ContentFiles::ReadAllText(descriptor);
    if (!text) return nullptr;
    AssetEntry entry;
    try {
        // The descriptor's folder is passed along because the entry names its file relative to it.
        entry = AssetEntry::Read(BaseName(path), *text, FolderOf(descriptor));
    } catch (const std::exception& e) {
        Log::Error("the resource descriptor " + descriptor + " is malformed: " + e.what());
        return nullptr;
    }
    DescribedAsset described;
    described.asset = AssetBundle::MakeAsset(entry, described.companions);
    if (!described.asset) return nullptr;
    // Taken before the move: the cache entry takes over ownership, but the object stays at the
    // same address.
    Object* result = described.asset.get();
    cache.emplace(std::string(path), std::move(described));
    return result;
}

// Destroys the cached objects, so pointers handed out earlier must not be used afterwards.
void Resources::UnloadAll() {
    TextCache().clear();
    AssetCache().clear();
}

}  // namespace engine
