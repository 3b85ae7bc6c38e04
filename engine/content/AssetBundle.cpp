/*
 * Turns the entries of a bundle's list into objects and owns the loaded bundles. Opening a bundle
 * reads only its list; an asset is built when it is first asked for, by a factory looked up under
 * the entry's type, which parses the entry's JSON again for its own settings. Factories report bad
 * input by throwing, and MakeAsset turns that into a logged error and null. Loaded bundles, assets
 * that outlive their bundle and asynchronous requests sit in one static store, so unloading is a
 * matter of moving or erasing what the store owns.
 */
#include "engine/content/AssetBundle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/AssetBundleManifest.h"
#include "engine/content/Prefab.h"
#include "engine/content/SvgSize.h"
#include "engine/content/TextAsset.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoClip.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Loaded bundles by folder, assets kept after their bundle was unloaded, and pending requests.
struct Store {
    // Held by pointer, so a bundle handed out by LoadFromFile keeps its address when the vector
    // grows; it lives until Unload erases it.
    std::vector<std::unique_ptr<AssetBundle>> bundles;
    // Filled by Unload(false) with assets and their companions alike; emptied only by
    // UnloadAllAssetBundles(true).
    std::vector<std::unique_ptr<Object>> keptAssets;
    // The store holds the owning reference of each request, finished ones included, which keeps
    // the reference returned by LoadAssetAsync valid until the list is cleared.
    std::vector<std::shared_ptr<AssetRequest>> requests;
    std::map<std::string, AssetBundle::Factory, std::less<>> factories;
};

Store& TheStore();

// A sprite's texture side fits an int with room to spare.
constexpr float kMaxSpriteSide = 1 << 20;

// Turns the reader's error text into an exception, so a factory can give up at any depth and leave
// the logging to its caller.
json ParseJson(std::string_view text) {
    std::string error;
    std::optional<json> parsed = JsonReader::Parse(text, &error);
    if (!parsed) throw std::invalid_argument("malformed JSON: " + error);
    return std::move(*parsed);
}

// A number of the entry that must fit a float.
float FloatOf(const json& value, const std::string& what) {
    if (!value.is_number()) throw std::invalid_argument(what + " must be a number");
    const double number = value.get<double>();
    // Tested before the cast because a double such as 1e39 has no float value. The negated form
    // also turns away NaN, for which every comparison is false.
    if (!(std::abs(number) <= std::numeric_limits<float>::max()))
        throw std::invalid_argument(what + " is out of the range of a float");
    return static_cast<float>(number);
}

// Reads an array of minCount to maxCount numbers. One element of another type fails the whole
// array, so callers may index up to minCount - 1 without a check.
std::vector<float> FloatsOf(const json& value, size_t minCount, size_t maxCount, const std::string& what) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
        throw std::invalid_argument(what + " needs " + std::to_string(minCount) +
                                    (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    std::vector<float> numbers;
    for (const json& element : value) numbers.push_back(FloatOf(element, what));
    return numbers;
}

// The fallback stands in for an absent key only; a key that is present but malformed throws.
Vector2 ReadVector2(const json& entry, const char* key, Vector2 fallback) {
    const auto found = entry.find(key);
    if (found == entry.end()) return fallback;
    const std::vector<float> v = FloatsOf(*found, 2, 2, std::string("\"") + key + "\"");
    return {v[0], v[1]};
}

// A vector picture declares its size: read without drawing it.
Vector2 SizeOfSvg(const std::string& path) {
    const std::optional<std::string> text = ContentFiles::ReadAllText(path);
    if (!text) throw std::runtime_error("cannot read " + path);
    std::string error;
    const std::optional<Vector2> size = SvgSize::Read(*text, &error);
    if (!size) throw std::invalid_argument(path + ": " + error + " (or give the sprite a \"size\")");
    return *size;
}

// The sprite gets a bare pointer to its texture, so the texture is handed over in `companions` and
// has to live as long as the sprite does.
std::unique_ptr<Object> MakeSprite(const AssetEntry& e, std::vector<std::unique_ptr<Object>>& companions) {
    const json entry = ParseJson(e.json);
    // A given "size" wins, even for an SVG. Without one an SVG file is measured, while any other
    // picture falls back to {0, 0}, which the next check refuses: pixel files must declare their
    // size.
    const Vector2 size = entry.contains("size") || !SvgSize::IsSvgPath(e.filePath) ? ReadVector2(entry, "size", {0, 0})
                                                                                   : SizeOfSvg(e.filePath);
    // Has to come before the casts to int below, which would be undefined for a huge value. The
    // limit is 1 << 20 = 1048576, and the negated form refuses NaN too.
    if (!(size.x >= 1 && size.y >= 1 && size.x <= kMaxSpriteSide && size.y <= kMaxSpriteSide))
        throw std::invalid_argument("a sprite needs a \"size\" from [1, 1] to [1048576, 1048576] pixels");
    auto texture = std::make_unique<Texture2D>(e.name, static_cast<int>(size.x), static_cast<int>(size.y), false);
    texture->SetSourcePath(e.filePath);
    // Without a "rect" the sprite covers the whole picture.
    Rect rect{0, 0, size.x, size.y};
    if (const auto r = entry.find("rect"); r != entry.end()) {
        const std::vector<float> v = FloatsOf(*r, 4, 4, "\"rect\"");
        rect = {v[0], v[1], v[2], v[3]};
    }
    const auto pixelsPerUnit = entry.find("pixelsPerUnit");
    auto sprite =
        std::make_unique<Sprite>(e.name, texture.get(), rect, ReadVector2(entry, "pivot", {0.5f, 0.5f}),
                                 pixelsPerUnit == entry.end() ? 100.0f : FloatOf(*pixelsPerUnit, "\"pixelsPerUnit\""));
    // Moved only once the sprite exists. The move hands over the pointer and leaves the texture at
    // its address, so the sprite's own pointer stays good.
    companions.push_back(std::move(texture));
    return sprite;
}

std::unique_ptr<Object> MakeAudioClip(const AssetEntry& e, std::vector<std::unique_ptr<Object>>&) {
    const json entry = ParseJson(e.json);
    const auto found = entry.find("length");
    if (found == entry.end()) throw std::invalid_argument("an audio clip needs a \"length\"");
    const float length = FloatOf(*found, "\"length\"");
    // Zero is accepted. Unlike a video clip, a sound has no default length, because AudioSource
    // ends or wraps its playback by it.
    if (!(length >= 0)) throw std::invalid_argument("an audio clip's \"length\" cannot be negative");
    return std::make_unique<AudioClip>(e.name, e.filePath, length);
}

// {"type": "AudioMixer", "groups": [{"path": "Master/Bgm", "volume": "BgmVolume"}], "parameters": {"Echo": 0}}
// Each group exposes its volume parameter at 0 dB; "parameters" exposes more at the given level.
std::unique_ptr<Object> MakeAudioMixer(const AssetEntry& e, std::vector<std::unique_ptr<Object>>&) {
    const json entry = ParseJson(e.json);
    auto mixer = std::make_unique<AudioMixer>(e.name);
    // "groups" is required: at() throws when it is missing, so a mixer without groups needs an
    // empty array. "parameters" below may be left out.
    for (const json& group : entry.at("groups")) {
        const std::string path = group.at("path").get<std::string>();
        // Groups are looked up by the end of their path at a '/' boundary, so a path has to begin
        // and end with a name.
        if (path.empty() || path.front() == '/' || path.back() == '/')
            throw std::invalid_argument("the mixer group path \"" + path + "\" names no group");
        mixer->AddGroup(path, group.value("volume", std::string()));
    }
    if (const auto parameters = entry.find("parameters"); parameters != entry.end())
        for (const auto& [name, value] : parameters->items())
            mixer->ExposeParameter(name, FloatOf(value, "the parameter \"" + name + "\""));
    return mixer;
}

// "length" may be missing here and is then 0.
std::unique_ptr<Object> MakeVideoClip(const AssetEntry& e, std::vector<std::unique_ptr<Object>>&) {
    const json entry = ParseJson(e.json);
    const auto length = entry.find("length");
    return std::make_unique<VideoClip>(e.name, e.filePath,
                                       length == entry.end() ? 0.0 : FloatOf(*length, "\"length\""));
}

// {"type": "Material", "shader": "UI/RoundWave", "floats": {"_RoundWaveStrength": 0}, "colors": {"_Color": [1, 1, 1,
// 1]}}
std::unique_ptr<Object> MakeMaterial(const AssetEntry& e, std::vector<std::unique_ptr<Object>>&) {
    const json entry = ParseJson(e.json);
    auto material = std::make_unique<Material>(entry.value("shader", std::string("Default")), e.name);
    if (const auto floats = entry.find("floats"); floats != entry.end())
        for (const auto& [property, value] : floats->items())
            material->SetFloat(property, FloatOf(value, "the float \"" + property + "\""));
    if (const auto colors = entry.find("colors"); colors != entry.end()) {
        for (const auto& [property, value] : colors->items()) {
            const auto c = FloatsOf(value, 3, 4, "the colour \"" + property + "\"");
            // Three numbers make an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1).
            material->SetColor(property, Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f));
        }
    }
    return material;
}

// {"type": "AnimatorController", "states": [...], "clips": [...]}, or the same in the file it names
// (the format in AnimatorController.h).
std::unique_ptr<Object> MakeAnimatorController(const AssetEntry& e, std::vector<std::unique_ptr<Object>>&) {
    // With no file, the entry's own JSON is the definition, and the asset's name takes the place
    // of the file path in the last argument.
    if (e.filePath.empty()) return AnimatorController::Parse(e.json, e.name, e.name);
    const std::optional<std::string> text = ContentFiles::ReadAllText(e.filePath);
    if (!text) throw std::runtime_error("cannot read " + e.filePath);
    return AnimatorController::Parse(*text, e.name, e.filePath);
}

std::unique_ptr<Object> MakeTextAsset(const AssetEntry& e, std::vector<std::unique_ptr<Object>>&) {
    std::optional<std::string> text = ContentFiles::ReadAllText(e.filePath);
    if (!text) throw std::runtime_error("cannot read " + e.filePath);
    return std::make_unique<TextAsset>(e.name, std::move(*text));
}

std::unique_ptr<Object> MakePrefab(const AssetEntry& e, std::vector<std::unique_ptr<Object>>&) {
    std::unique_ptr<Prefab> prefab = Prefab::Load(e.filePath);
    // Load answers a failure with null; throwing instead lets MakeAsset log it together with the
    // asset's name.
    if (!prefab) throw std::runtime_error("the template file " + e.filePath + " cannot be read");
    return prefab;
}

// Throws when "bundles" is missing or when a dependency list holds something other than strings.
std::unique_ptr<Object> MakeManifest(const AssetEntry& e, std::vector<std::unique_ptr<Object>>&) {
    const json entry = ParseJson(e.json);
    AssetBundleManifest::Table table;
    for (const auto& [bundle, dependencies] : entry.at("bundles").items())
        table[bundle] = dependencies.get<std::vector<std::string>>();
    return std::make_unique<AssetBundleManifest>(e.name, std::move(table));
}

Store& TheStore() {
    // Built on the first call, so it does not depend on the order in which static objects of
    // different source files are initialised. A new asset type needs a factory and a line here;
    // the key is the "type" text of the entry, matched exactly.
    static Store store = [] {
        Store s;
        s.factories["Sprite"] = MakeSprite;
        s.factories["AudioClip"] = MakeAudioClip;
        s.factories["AudioMixer"] = MakeAudioMixer;
        s.factories["VideoClip"] = MakeVideoClip;
        s.factories["TextAsset"] = MakeTextAsset;
        s.factories["Material"] = MakeMaterial;
        s.factories["AssetBundleManifest"] = MakeManifest;
        s.factories["Prefab"] = MakePrefab;
        s.factories["AnimatorController"] = MakeAnimatorController;
        return s;
    }();
    return store;
}

// The last part of the folder path, trailing slashes ignored: "data/scene1/" gives "scene1". The
// size test leaves at least one character and keeps back() off an empty string.
std::string BundleName(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// Shared by bundle lists and AssetEntry::Read, so both apply the same rules. A missing "type"
// throws.
AssetEntry EntryOf(std::string name, const json& asset, const std::string& folder) {
    AssetEntry entry;
    entry.name = std::move(name);
    entry.type = asset.at("type").get<std::string>();
    const std::string file = asset.value("file", std::string());
    // A test on the text alone: ".." is refused anywhere, even inside a name such as "a..b.png",
    // and so is a leading '/'.
    if (file.find("..") != std::string::npos || (!file.empty() && file.front() == '/'))
        throw std::invalid_argument("asset \"" + entry.name + "\" names a file outside its folder");
    // Left empty rather than set to the folder, since MakeAnimatorController takes an empty path
    // to mean that the definition is inline.
    entry.filePath = file.empty() ? std::string() : folder + "/" + file;
    // Kept as text, so the header needs no JSON library; the factory parses it again.
    entry.json = asset.dump();
    return entry;
}

// One malformed entry throws and fails the whole list. Repeated names are kept, and LoadAsset then
// finds the first of them.
std::vector<AssetEntry> ReadEntries(const std::string& folder, const std::string& listText) {
    const json list = ParseJson(listText);
    std::vector<AssetEntry> entries;
    for (const json& asset : list.at("assets"))
        entries.push_back(EntryOf(asset.at("name").get<std::string>(), asset, folder));
    return entries;
}

}  // namespace

AssetEntry AssetEntry::Read(std::string name, std::string_view entryJson, const std::string& folder) {
    return EntryOf(std::move(name), ParseJson(entryJson), folder);
}

AssetBundle::AssetBundle(std::string name, std::string path, std::vector<AssetEntry> entries)
    : Object(std::move(name)), path_(std::move(path)), entries_(std::move(entries)) {}

AssetBundle::~AssetBundle() = default;

AssetBundle* AssetBundle::LoadFromFile(const std::string& path) {
    Store& store = TheStore();
    // Paths are compared as written, so callers should spell a folder the same way each time.
    for (const auto& bundle : store.bundles)
        if (bundle->path_ == path) {
            Log::Error("the bundle at " + path + " is already loaded");
            return nullptr;
        }
    const std::string listFile = path + "/bundle.json";
    if (!ContentFiles::Exists(listFile)) {
        Log::Error("no bundle at " + path);
        return nullptr;
    }
    std::optional<std::string> text = ContentFiles::ReadAllText(listFile);
    if (!text) return nullptr;
    try {
        // Uses new because the constructor is private, out of reach of make_unique. ReadEntries
        // may throw, in which case the store is unchanged.
        auto bundle = std::unique_ptr<AssetBundle>(new AssetBundle(BundleName(path), path, ReadEntries(path, *text)));
        store.bundles.push_back(std::move(bundle));
        return store.bundles.back().get();
    } catch (const std::exception& e) {
        Log::Error("the bundle list " + listFile + " is malformed: " + e.what());
        return nullptr;
    }
}

// Looks among the assets already made first, which is why repeated calls return the same object. A
// failure is not remembered: the next call tries, and logs, again. A name missing from the list
// gives null without a log entry.
Object* AssetBundle::LoadAsset(std::string_view name) {
    for (const Loaded& loaded : loaded_)
        if (loaded.name == name) return loaded.asset.get();
    auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const AssetEntry& e) { return e.name == name; });
    if (entry == entries_.end()) return nullptr;
    Loaded loaded{entry->name, nullptr, {}};
    // Companions go straight into the local record, so a failed load drops them with it.
    loaded.asset = MakeAsset(*entry, loaded.companions);
    if (!loaded.asset) return nullptr;
    // Growing the vector moves the owning pointers, not the objects, so assets returned earlier
    // keep their addresses.
    loaded_.push_back(std::move(loaded));
    return loaded_.back().asset.get();
}

// Uses no bundle and stores nothing: the caller owns both the asset and the companions and must
// keep them together.
std::unique_ptr<Object> AssetBundle::MakeAsset(const AssetEntry& entry,
                                               std::vector<std::unique_ptr<Object>>& companions) {
    auto factory = TheStore().factories.find(entry.type);
    if (factory == TheStore().factories.end()) {
        Log::Error("asset \"" + entry.name + "\" has the unknown type \"" + entry.type + "\"");
        return nullptr;
    }
    try {
        std::unique_ptr<Object> asset = factory->second(entry, companions);
        // Gives the asset the name from the list whatever the factory chose; Prefab::Load, for
        // one, is given only the file path.
        if (asset) asset->SetName(entry.name);
        return asset;
    } catch (const std::exception& e) {
        Log::Error("asset \"" + entry.name + "\" cannot be loaded: " + e.what());
        return nullptr;
    }
}

AssetRequest& AssetBundle::LoadAssetAsync(std::string_view name) {
    Store& store = TheStore();
    auto request = std::make_shared<AssetRequest>();
    store.requests.push_back(request);
    // The name is copied because the caller's view may be gone by the next frame. The weak pointer
    // lets a cleared request lapse: lock() then gives null and nothing is loaded. When the bundle
    // reference tests empty, the request finishes with null.
    Runtime::Current().RunNextFrame([bundle = Ref<AssetBundle>(this), name = std::string(name),
                                     weak = std::weak_ptr<AssetRequest>(request)] {
        if (auto pending = weak.lock()) pending->Finish(bundle ? bundle->LoadAsset(name) : nullptr);
    });
    return *request;
}

// Answers from the list alone; an asset that is listed may still fail to load.
bool AssetBundle::Contains(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const AssetEntry& e) { return e.name == name; });
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const AssetEntry& e : entries_) names.push_back(e.name);
    return names;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    Store& store = TheStore();
    // Companions must move along with their assets, since a kept sprite still points at its
    // texture. When everything is to be freed nothing moves, and the assets die with the bundle's
    // records below.
    if (!unloadAllLoadedObjects)
        for (Loaded& loaded : loaded_) {
            store.keptAssets.push_back(std::move(loaded.asset));
            for (auto& companion : loaded.companions) store.keptAssets.push_back(std::move(companion));
        }
    // Erasing the owning pointer destroys this object, so it has to stay the last step, with no
    // member touched after it. Callers must drop their bundle pointer as well.
    auto it = std::find_if(store.bundles.begin(), store.bundles.end(),
                           [this](const std::unique_ptr<AssetBundle>& b) { return b.get() == this; });
    if (it != store.bundles.end()) store.bundles.erase(it);  // frees this bundle
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // Each Unload erases its own bundle from the vector, so the loop takes the last one until none
    // is left instead of iterating over a shrinking container.
    Store& store = TheStore();
    while (!store.bundles.empty()) store.bundles.back()->Unload(unloadAllObjects);
    // Also frees assets kept by earlier Unload(false) calls. Clearing the requests ends the
    // references LoadAssetAsync returned, and callbacks still waiting then do nothing.
    if (unloadAllObjects) {
        store.keptAssets.clear();
        store.requests.clear();
    }
}

// A snapshot in loading order. The pointers are borrowed, each good until its bundle is unloaded.
std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> all;
    for (const auto& bundle : TheStore().bundles) all.push_back(bundle.get());
    return all;
}

}  // namespace engine
