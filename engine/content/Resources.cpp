#include "engine/content/Resources.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::map<std::string, std::unique_ptr<TextAsset>, std::less<>>& TextCache() {
    static std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> cache;
    return cache;
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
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
    if (!IsSafeRelativePath(path)) {
        Log::Error("resource path \"" + std::string(path) + "\" is not a path inside the Resources folder");
        return nullptr;
    }
    for (const char* extension : {".json", ".txt", ".bytes"}) {
        const std::string file = FilePathOf(path, extension);
        if (!FileSystem::Exists(file)) continue;
        std::optional<std::string> text = FileSystem::ReadAllText(file);
        if (!text) return nullptr;
        auto asset = std::make_unique<TextAsset>(BaseName(path), std::move(*text));
        TextAsset* result = asset.get();
        cache.emplace(std::string(path), std::move(asset));
        return result;
    }
    Log::Warning("no text resource \"" + std::string(path) + "\" under " + Application::contentRoot() + "/Resources");
    return nullptr;
}

void Resources::UnloadAll() { TextCache().clear(); }

}  // namespace engine
