#include "engine/content/Resources.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/content/AssetBundle.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::map<std::string, std::unique_ptr<TextAsset>, std::less<>>& TextCache() {
    static std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> cache;
    return cache;
}

struct DescribedAsset {
    std::unique_ptr<Object> asset;
    std::vector<std::unique_ptr<Object>> companions;
};

std::map<std::string, DescribedAsset, std::less<>>& AssetCache() {
    static std::map<std::string, DescribedAsset, std::less<>> cache;
    return cache;
}

std::string FolderOf(const std::string& file) { return file.substr(0, file.rfind('/')); }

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
    return nullptr;
}

Object* Resources::LoadAsset(std::string_view path) {
    auto& cache = AssetCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.asset.get();
    const std::string descriptor = FilePathOf(path, ".asset.json");
    if (descriptor.empty()) {
        Log::Error("resource path \"" + std::string(path) + "\" is not a path inside the Resources folder");
        return nullptr;
    }
    if (!FileSystem::Exists(descriptor)) return nullptr;
    std::optional<std::string> text = FileSystem::ReadAllText(descriptor);
    if (!text) return nullptr;
    AssetEntry entry;
    entry.name = BaseName(path);
    try {
        const nlohmann::json json = nlohmann::json::parse(*text);
        entry.type = json.at("type").get<std::string>();
        const std::string file = json.value("file", std::string());
        if (file.find("..") != std::string::npos || (!file.empty() && file.front() == '/'))
            throw std::invalid_argument("it names a file outside the Resources folder");
        entry.filePath = file.empty() ? std::string() : FolderOf(descriptor) + "/" + file;
        entry.json = *text;
    } catch (const std::exception& e) {
        Log::Error("the resource descriptor " + descriptor + " is malformed: " + e.what());
        return nullptr;
    }
    DescribedAsset described;
    described.asset = AssetBundle::MakeAsset(entry, described.companions);
    if (!described.asset) return nullptr;
    Object* result = described.asset.get();
    cache.emplace(std::string(path), std::move(described));
    return result;
}

void Resources::UnloadAll() {
    TextCache().clear();
    AssetCache().clear();
}

}  // namespace engine
