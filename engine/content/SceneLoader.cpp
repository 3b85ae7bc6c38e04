/*
 * Parses scene and template JSON into reusable trees and builds live objects from them. Building
 * has two phases: objects, components and plain settings come first, while steps that need the
 * finished tree, such as references, are queued and run at the end. A current location (file,
 * object path, setting) follows the build, so that a problem names its place and a queued step
 * resolves in the scope it came from. Mistakes inside a tree are reported and skipped, and the
 * rest is still built. The top objects come back inactive, and activation is a separate last step.
 */
#include "engine/content/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/content/AssetResolver.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SettingContext.h"
#include "engine/content/SettingValue.h"
#include "engine/core/Application.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using Json = nlohmann::json;

// A parsed file, checked for its outer shape by ParseTemplate or ParseScene before it is created.
// The builder relies on that: a scene document has an "objects" array, and a template document is
// itself the one root object. It is handed out as shared const, so several builds can read the
// same tree.
class ContentTree {
public:
    ContentTree(std::string fileName, Json document, bool isScene)
        : fileName(std::move(fileName)), document(std::move(document)), isScene(isScene) {}

    std::string fileName;
    Json document;
    bool isScene;
};

namespace {

// Keys outside these three lists are reported as unknown, so a new key has to be added here as
// well as read below.
const char* const kObjectKeys[] = {"name",          "tag",        "layer",    "active",  "transform",
                                   "rectTransform", "components", "children", "template"};
const char* const kTransformKeys[] = {"position", "rotation", "scale"};
const char* const kRectTransformKeys[] = {"anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                          "sizeDelta", "rotation",  "scale"};

template <size_t N>
bool IsOneOf(const std::string& key, const char* const (&keys)[N]) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// Logging comes first because the push moves the strings out. A null list means the log is the
// sole record.
void Report(std::vector<LoadProblem>* problems, LoadProblem problem) {
    Log::Error(problem.ToString());
    if (problems) problems->push_back(std::move(problem));
}

// Looks at direct children and takes the first match in sibling order. Objects already being
// destroyed are passed over, so a reference cannot bind to one.
GameObject* FindChild(const GameObject& parent, std::string_view name) {
    for (Transform* child : parent.transform().children())
        if (child->gameObject().name() == name && !child->gameObject().isDestroying()) return &child->gameObject();
    return nullptr;
}

std::optional<Json> ParseJson(std::string_view text, const std::string& fileName, std::vector<LoadProblem>* problems) {
    std::string error;
    std::optional<Json> json = JsonReader::Parse(text, &error);
    if (!json) Report(problems, LoadProblem{fileName, "", "malformed JSON: " + error});
    return json;
}

// A template file named by an object's "template": the content-relative path without ".json".
// Null (with the reason) when the name cannot be a file inside the content folder.
std::optional<std::string> TemplateFileOf(const std::string& name, std::string& reason) {
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        reason = "is not a file path inside the content folder";
        return std::nullopt;
    }
    // Looks at the name part by part. In "a/../b" the second part runs from 2 to 4, equals ".."
    // and is refused, while "a/..b" passes because the part is longer than two dots. For the last
    // part min() turns "not found" into the length, so start ends up past the end and the loop
    // stops.
    for (size_t start = 0; start <= name.size();) {
        const size_t slash = std::min(name.find('/', start), name.size());
        if (name.compare(start, slash - start, "..") == 0 && slash - start == 2) {
            reason = "leaves the content folder";
            return std::nullopt;
        }
        start = slash + 1;
    }
    return name + ".json";
}

// `file` relative to the content folder when it lies in it.
std::string ContentRelative(const std::string& file) {
    // Gives a file the same form that TemplateFileOf produces, so the two can be compared when
    // looking for a template that uses itself. With the root "/game/data/",
    // "/game/data/ui/Panel.json" becomes "ui/Panel.json". The slash test keeps
    // "/game/database/x.json" from matching; a file outside the root is returned unchanged.
    std::string root = Application::contentRoot();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (!root.empty() && file.size() > root.size() + 1 && file.compare(0, root.size(), root) == 0 &&
        file[root.size()] == '/')
        return file.substr(root.size() + 1);
    return file;
}

std::string JoinPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// Builds one content tree: objects first, then the settings' later steps (references), and hands
// the top objects back inactive. An object built from a template takes the template's root (built
// in the template's own scope: its problems name its file, its references start at that object),
// then its own keys on top.
class TreeBuilder final : public SettingContext {
public:
    // Templates that use templates nest at most this deep (a chain of distinct files).
    static constexpr size_t kMaxTemplateDepth = 16;

    // Sets up the outermost scope before anything can be reported, since Report reads the file
    // name through the location's scope. A template tree starts on the expanding list itself, so a
    // nested object that names it is caught as a cycle; it also counts as one of the
    // kMaxTemplateDepth files. A scene does not, because its objects name templates, not scenes.
    TreeBuilder(const ContentTree& tree, const AssetResolver* resolver, std::vector<LoadProblem>* problems)
        : tree_(tree), resolver_(resolver), problems_(problems) {
        scopes_.push_back({tree.fileName, nullptr});
        location_.scope = &scopes_.front();
        if (!tree.isScene) expanding_.push_back(ContentRelative(tree.fileName));
    }

    // Fills `roots` and `activeFlags` in step, one flag per built root. The queued steps run last,
    // once the roots are known, because their paths are searched from those roots.
    void Build(Transform* parent, std::vector<GameObject*>& roots, std::vector<bool>& activeFlags) {
        if (tree_.isScene) {
            for (const Json& node : tree_.document["objects"]) BuildTop(node, parent, roots, activeFlags);
        } else {
            BuildTop(tree_.document, parent, roots, activeFlags);
            // Queued steps hold a pointer to this scope, not a copy, so setting the root now still
            // reaches them. In a scene the root stays null, which tells FindPath to search the top
            // objects instead.
            if (!roots.empty()) scopes_.front().root = roots.front();
        }
        tops_ = roots;
        RunLaterSteps();
    }

    void Fail(std::string_view message) override {
        Report(location_.objectPath,
               location_.setting.empty() ? std::string(message) : location_.setting + ": " + std::string(message));
    }

    // Reports its own failures, so a setting reader that gets null need not report the missing
    // asset again.
    Object* FindAsset(AssetType type, std::string_view name) override {
        if (!resolver_) {
            Fail("no asset resolver is given to find the " + std::string(AssetTypeName(type)) + " \"" +
                 std::string(name) + "\"");
            return nullptr;
        }
        Object* asset = resolver_->FindAsset(type, name);
        if (!asset) Fail("unknown " + std::string(AssetTypeName(type)) + " \"" + std::string(name) + "\"");
        return asset;
    }

    // Stores a copy of the current location with the step. By the time it runs the build has moved
    // on, and without the copy its problems would name the wrong object and its paths would start
    // in the wrong scope.
    void Later(std::function<void(SettingContext&)> step) override { later_.push_back({location_, std::move(step)}); }

    // Splits the path at its last colon: "Panel/Title:Text" looks for the object "Panel/Title" and
    // then for a Text component on it, while "Panel/Title" alone succeeds with a null component.
    // When the object exists but the component does not, the result is false although `object` is
    // already set, so callers must go by the return value.
    bool Resolve(std::string_view path, GameObject*& object, Component*& component) override {
        object = nullptr;
        component = nullptr;
        // During the first phase a path could point at an object further down the file that is not
        // built yet, so early calls are refused rather than answered by build order.
        if (!resolving_) {
            Fail("references resolve only once the whole tree exists");
            return false;
        }
        std::string_view objectPath = path;
        std::string_view typeName;
        if (const size_t colon = path.rfind(':'); colon != std::string_view::npos) {
            objectPath = path.substr(0, colon);
            typeName = path.substr(colon + 1);
        }
        object = FindPath(objectPath);
        if (!object) {
            Fail("no object at \"" + std::string(objectPath) + "\"");
            return false;
        }
        if (typeName.empty()) return true;
        // A registered type matches its subclasses too; other types (the transforms) by class name.
        const ComponentType* type = ComponentRegistry::Find(typeName);
        for (const auto& c : object->components()) {
            if (c->isDestroying()) continue;
            if (type ? type->IsInstance(*c) : TypeNameOf(*c) == typeName) {
                component = c.get();
                return true;
            }
        }
        // Separates two mistakes: a known type that this object lacks, and a type name that is not
        // known at all.
        if (type || typeName == "Transform" || typeName == "RectTransform") {
            Fail("object \"" + std::string(objectPath) + "\" has no " + std::string(typeName));
        } else {
            Fail("unknown component type \"" + std::string(typeName) + "\" in \"" + std::string(path) + "\"");
        }
        return false;
    }

private:
    // Where settings come from: the tree's own file, or a template an object is built from. A
    // reference starts at `root` ("." is the root itself), or for a scene at one of its top objects.
    struct Scope {
        std::string file;
        GameObject* root = nullptr;
    };

    struct Location {
        std::string objectPath;
        std::string setting;  // "Type.setting", or "" for the object itself
        const Scope* scope = nullptr;
    };

    // Moves the location to an object and drops the setting, so the next problem is not blamed on
    // the setting read before.
    void At(const std::string& objectPath) {
        location_.objectPath = objectPath;
        location_.setting.clear();
    }

    void Report(const std::string& objectPath, std::string message) {
        engine::Report(problems_, LoadProblem{location_.scope->file, objectPath, std::move(message)});
    }

    // A node that is not an object adds neither a root nor a flag, which keeps the two lists the
    // same length; a scene goes on with its next entry.
    void BuildTop(const Json& node, Transform* parent, std::vector<GameObject*>& roots,
                  std::vector<bool>& activeFlags) {
        if (!node.is_object()) {
            At("");
            Report("", "an object must be a JSON object, got " + SettingValue(&node).describe());
            return;
        }
        bool active = true;
        GameObject* top = BuildObject(node, parent, "", &active);
        roots.push_back(top);
        activeFlags.push_back(active);
    }

    // A top object (`topActive` given) stays switched off and its flag goes to `topActive`: the tree
    // wakes only once it is complete. It is switched off while it is still bare, so no hook runs.
    GameObject* BuildObject(const Json& node, Transform* parent, const std::string& parentPath,
                            bool* topActive = nullptr) {
        GameObject& object = GameObject::Create("GameObject", parent);
        if (topActive) object.SetActive(false);
        bool active = true;
        ApplyNode(object, node, parentPath, active, true);
        if (topActive) {
            *topActive = active;
        } else {
            // A child gets its flag after its own subtree is built. The top object above it is
            // still off, so this does not wake the child yet.
            object.SetActive(active);
        }
        return &object;
    }

    // Gives `object` what `node` says: first the template it names, if any, in that template's
    // scope; then the node's own keys, which replace the template root's name, flags and transform
    // and add to its components and children. `withTransform` is false where an object further out
    // gives the transform.
    void ApplyNode(GameObject& object, const Json& node, const std::string& parentPath, bool& active,
                   bool withTransform) {
        // An object's own transform block replaces the template's as a whole; the two are not
        // merged. If the template gives position and scale and the node gives just a position, the
        // template's scale is not applied.
        const bool ownTransform = node.contains("transform") || node.contains("rectTransform");
        if (auto it = node.find("template"); it != node.end()) {
            // The template is applied before the node's own name, so the name is looked up ahead
            // of time. A template that cannot be opened for "Door" under "Level" is then reported
            // at "Level/Door".
            At(JoinPath(parentPath, NameIn(node).value_or(object.name())));
            if (const ContentTree* base = OpenTemplate(*it)) {
                // The nested call moves the location into the template; the saved copy brings it
                // back for the node's own keys.
                const Location outer = location_;
                // The scope is not popped after the template is applied, because queued steps
                // still point to it.
                scopes_.push_back({base->fileName, &object});
                location_.scope = &scopes_.back();
                // Paths inside the template start from "" again, so they read as they would in the
                // template's own file. `active` is passed on by reference: a flag set by the
                // template holds unless the outer node gives its own.
                ApplyNode(object, base->document, "", active, withTransform && !ownTransform);
                // Matches the push in OpenTemplate. Without it, a second sibling using the same
                // template would be taken for a cycle.
                expanding_.pop_back();
                location_ = outer;
            }
        }
        // The object's final name is not settled yet, so a bad "name" is reported at the parent's
        // path.
        At(parentPath);
        if (auto it = node.find("name"); it != node.end()) {
            if (it->is_string()) {
                object.SetName(it->get<std::string>());
            } else {
                Fail("\"name\" must be a string, got " + SettingValue(&*it).describe());
            }
        }
        // Built after the rename, so components and children are reported under the final name.
        // Without a "name" key, the template's name or the default one is used.
        const std::string path = JoinPath(parentPath, object.name());
        At(path);
        for (const auto& [key, value] : node.items())
            if (!IsOneOf(key, kObjectKeys)) Fail("unknown key \"" + key + "\"");
        ReadObjectFields(object, node, active);
        if (ownTransform && withTransform) ReadTransforms(object, node);
        // Components from the template are already on the object. An entry of the same type here
        // goes through AddTo again; it does not edit the settings of the template's component.
        if (auto it = node.find("components"); it != node.end()) AddComponents(object, *it, path);
        if (auto it = node.find("children"); it != node.end()) AddChildren(object, *it, path);
    }

    static std::optional<std::string> NameIn(const Json& node) {
        auto it = node.find("name");
        if (it == node.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    }

    // The template that `value` names, parsed (once per tree); null, with the problem reported at
    // the object, when it is not a string, cannot be read or parsed, or would use itself. On success
    // its file is on the expanding list until the caller pops it.
    const ContentTree* OpenTemplate(const Json& value) {
        if (!value.is_string()) {
            Fail("\"template\" must be a string, got " + SettingValue(&value).describe());
            return nullptr;
        }
        const std::string name = value.get<std::string>();
        std::string reason;
        const std::optional<std::string> file = TemplateFileOf(name, reason);
        if (!file) {
            Fail("the template \"" + name + "\" " + reason);
            return nullptr;
        }
        // Checked before the cache, since a cached template would otherwise expand into itself
        // without end. If A uses B and B uses A, the list holds "A.json" and "B.json" when A is
        // opened again, and the message shows "A.json -> B.json -> A.json".
        if (std::find(expanding_.begin(), expanding_.end(), *file) != expanding_.end()) {
            std::string chain;
            for (const std::string& used : expanding_) chain += used + " -> ";
            Fail("the template \"" + *file + "\" is used inside itself: " + chain + *file);
            return nullptr;
        }
        // In a scene the list starts empty, so a chain of 16 templates builds and a seventeenth is
        // refused. When the tree is itself a template, it takes the first of the 16 places.
        if (expanding_.size() >= kMaxTemplateDepth) {
            Fail("the template \"" + *file + "\" is nested deeper than " + std::to_string(kMaxTemplateDepth) +
                 " templates");
            return nullptr;
        }
        auto cached = templates_.find(*file);
        // A failed read is cached as null too, so a broken file is read and reported at its first
        // use; later uses in the same tree skip the template without another report.
        if (cached == templates_.end()) cached = templates_.emplace(*file, ReadTemplate(*file)).first;
        if (!cached->second) return nullptr;
        expanding_.push_back(*file);
        return cached->second.get();
    }

    // Reads and parses a template file; null, with the problem reported at the object, when it fails.
    std::shared_ptr<const ContentTree> ReadTemplate(const std::string& file) {
        std::string error;
        const std::optional<std::string> text =
            ContentFiles::ReadAllText(FileSystem::Combine(Application::contentRoot(), file), &error);
        if (!text) {
            Fail("cannot read the template \"" + file + "\": " + error);
            return nullptr;
        }
        // The parser's problems go to a local list, because they name the template file but not
        // the object using it. The first message is then reported again at that object, and that
        // report is the one the caller's list receives.
        std::vector<LoadProblem> found;
        std::shared_ptr<const ContentTree> tree = SceneLoader::ParseTemplate(*text, file, &found);
        if (!tree) Fail("the template \"" + file + "\" cannot be used: " + (found.empty() ? "" : found[0].message));
        return tree;
    }

    void ReadTransforms(GameObject& object, const Json& node) {
        const bool hasTransform = node.contains("transform");
        const bool hasRect = node.contains("rectTransform");
        if (hasTransform && hasRect) Fail("an object has a transform or a rect transform, not both");
        if (hasRect) {
            // With both blocks present the conflict is reported and the rect transform is the one
            // applied. A rect transform the object already has is reused instead of adding
            // another.
            RectTransform* rect = object.GetComponent<RectTransform>();
            ReadRectTransform(rect ? *rect : object.AddComponent<RectTransform>(), node["rectTransform"]);
        } else if (hasTransform) {
            ReadTransform(object.transform(), node["transform"]);
        }
    }

    void AddChildren(GameObject& object, const Json& list, const std::string& path) {
        if (!list.is_array()) {
            At(path);
            Fail("\"children\" must be a list, got " + SettingValue(&list).describe());
            return;
        }
        for (const Json& child : list) {
            if (!child.is_object()) {
                // Building the previous child moved the location to that child's subtree, so it is
                // set back before this object is blamed.
                At(path);
                Fail("a child must be a JSON object, got " + SettingValue(&child).describe());
                continue;
            }
            BuildObject(child, &object.transform(), path);
        }
    }
    // An absent key leaves its value untouched, which is how a template's tag, layer and active
    // flag survive when the node using it does not mention them.
    void ReadObjectFields(GameObject& object, const Json& node, bool& active) {
        std::string error;
        if (auto it = node.find("tag"); it != node.end() && !SettingValue(&*it).Read(object.tag, error))
            Fail("\"tag\": " + error);
        if (auto it = node.find("layer"); it != node.end() && !SettingValue(&*it).Read(object.layer, error))
            Fail("\"layer\": " + error);
        if (auto it = node.find("active"); it != node.end() && !SettingValue(&*it).Read(active, error))
            Fail("\"active\": " + error);
    }

    // Reads one vector of a transform block; false (after reporting) when it is there but mistyped.
    template <class V>
    bool ReadVector(const Json& block, const char* key, V& out) {
        // Also false when the key is absent, but without a report. Callers can then leave the
        // transform as it is in both cases.
        auto it = block.find(key);
        if (it == block.end()) return false;
        std::string error;
        if (SettingValue(&*it).Read(out, error)) return true;
        Fail(std::string("\"") + key + "\": " + error);
        return false;
    }

    bool CheckBlock(const Json& block, const char* blockName) {
        if (!block.is_object()) {
            Fail(std::string("\"") + blockName + "\" must be an object, got " + SettingValue(&block).describe());
            return false;
        }
        return true;
    }

    void ReadRotationAndScale(Transform& transform, const Json& block) {
        if (Vector3 euler; ReadVector(block, "rotation", euler)) transform.SetLocalEulerAngles(euler);
        if (Vector3 scale; ReadVector(block, "scale", scale)) {
            // A scale of two numbers gets a depth of 1, so [2, 3] becomes (2, 3, 1) whatever
            // reading two numbers left in z. Position and rotation have no such adjustment.
            if (block["scale"].size() == 2) scale.z = 1;
            transform.SetLocalScale(scale);
        }
    }

    void ReadTransform(Transform& transform, const Json& block) {
        if (!CheckBlock(block, "transform")) return;
        for (const auto& [key, value] : block.items())
            if (!IsOneOf(key, kTransformKeys)) Fail("unknown transform key \"" + key + "\"");
        if (Vector3 position; ReadVector(block, "position", position)) transform.SetLocalPosition(position);
        ReadRotationAndScale(transform, block);
    }

    void ReadRectTransform(RectTransform& rect, const Json& block) {
        if (!CheckBlock(block, "rectTransform")) return;
        for (const auto& [key, value] : block.items())
            if (!IsOneOf(key, kRectTransformKeys)) Fail("unknown rectTransform key \"" + key + "\"");
        // One variable serves the five keys. This works because ReadVector returns true just after
        // filling it, so a value left from an earlier key is not applied for a missing or mistyped
        // one.
        Vector2 v;
        if (ReadVector(block, "anchorMin", v)) rect.SetAnchorMin(v);
        if (ReadVector(block, "anchorMax", v)) rect.SetAnchorMax(v);
        if (ReadVector(block, "pivot", v)) rect.SetPivot(v);
        if (ReadVector(block, "sizeDelta", v)) rect.SetSizeDelta(v);
        if (ReadVector(block, "anchoredPosition", v)) rect.SetAnchoredPosition(v);
        ReadRotationAndScale(rect, block);
    }

    void AddComponents(GameObject& object, const Json& list, const std::string& path) {
        if (!list.is_array()) {
            At(path);
            Fail("\"components\" must be a list, got " + SettingValue(&list).describe());
            return;
        }
        for (const Json& entry : list) {
            At(path);
            AddComponent(object, entry);
        }
    }

    void AddComponent(GameObject& object, const Json& entry) {
        // The order of the tests matters: indexing a const JSON value requires an object that has
        // the key, so both are checked before "type" is read.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Fail("a component must be an object with a \"type\" name, got " + SettingValue(&entry).describe());
            return;
        }
        const std::string typeName = entry["type"].get<std::string>();
        if (typeName == "Transform" || typeName == "RectTransform") {
            Fail(typeName + " is written in the object's \"transform\" or \"rectTransform\", not as a component");
            return;
        }
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) {
            Fail("unknown component type \"" + typeName + "\"");
            return;
        }
        if (!type->canCreate()) {
            Fail("component type \"" + typeName + "\" is a base and cannot be added");
            return;
        }
        // The component is added before its settings are read and stays on the object even if some
        // of them fail.
        Component& component = type->AddTo(object);
        // Settings apply in the order the type registered them (some depend on others).
        for (const SettingField& field : type->fields()) {
            // Names the setting for problems and for queued steps: a "range" field of a "Light"
            // type is reported as "Light.range".
            location_.setting = typeName + "." + field.name;
            auto it = entry.find(field.name);
            if (it == entry.end()) {
                if (field.required) Fail("missing required setting");
                continue;
            }
            // The builder passes itself as the context, so the reader can report a problem, look
            // up an asset or queue a step for the second phase.
            field.read(component, SettingValue(&*it), *this);
        }
        // The loop above walks the registered fields and would miss a misspelt key, so the entry's
        // own keys are checked here against the type.
        location_.setting = typeName;
        for (const auto& [key, value] : entry.items())
            if (key != "type" && !type->FindField(key)) Fail("unknown setting \"" + key + "\"");
        location_.setting.clear();
    }

    // Walks the path one name at a time. In a scene, "Level/Door" finds "Level" among the top
    // objects and then "Door" among its children. In a template the first name is already a child
    // of the root, so the root's own name is not written; "." gives the root, which is null in a
    // scene and thus reported as not found.
    GameObject* FindPath(std::string_view path) {
        GameObject* root = location_.scope->root;
        if (path == ".") return root;
        GameObject* current = nullptr;
        size_t start = 0;
        while (start <= path.size()) {
            const size_t slash = path.find('/', start);
            const std::string_view name =
                path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
            if (!current && !root) {
                for (GameObject* top : tops_)
                    if (top->name() == name && !top->isDestroying()) {
                        current = top;
                        break;
                    }
            } else {
                current = FindChild(current ? *current : *root, name);
            }
            if (!current) return nullptr;
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        return current;
    }

    void RunLaterSteps() {
        resolving_ = true;
        // A step may call Later and grow the list, so the loop uses an index and checks the size
        // again on each round. The step is moved out before it runs, because that growth can move
        // the stored entries while the function is still executing.
        for (size_t i = 0; i < later_.size(); ++i) {
            location_ = later_[i].first;
            auto step = std::move(later_[i].second);
            step(*this);
        }
        later_.clear();
        resolving_ = false;
        // Steps may have left the location in a template's scope; it returns to the outermost one.
        location_ = {"", "", &scopes_.front()};
    }

    // Held by reference, so the tree must outlive the builder.
    const ContentTree& tree_;
    const AssetResolver* resolver_;
    std::vector<LoadProblem>* problems_;
    std::vector<GameObject*> tops_;
    std::deque<Scope> scopes_;            // stable addresses: later steps keep theirs
    std::vector<std::string> expanding_;  // the template files being built, outermost first
    // Owns the parsed templates for the whole build, which keeps the pointers from OpenTemplate
    // valid while nested nodes are read.
    std::map<std::string, std::shared_ptr<const ContentTree>> templates_;  // null: cannot be used
    Location location_;
    std::vector<std::pair<Location, std::function<void(SettingContext&)>>> later_;
    bool resolving_ = false;
};

}  // namespace

// Switches on the roots whose file flag is true, in file order; the others stay off. Waking one
// root can run hooks that affect a later one, so a Ref is tested just before each root's turn.
void SceneLoader::BuiltTree::Activate() {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (Ref<GameObject> root(roots_[i]); root && activeFlags_[i]) root->SetActive(true);
}

// Null when the text is not JSON or its top value is not an object. Keys and values inside are not
// checked here; their problems show up when the tree is built.
std::shared_ptr<const ContentTree> SceneLoader::ParseTemplate(std::string_view text, const std::string& fileName,
                                                              std::vector<LoadProblem>* problems) {
    std::optional<Json> json = ParseJson(text, fileName, problems);
    if (!json) return nullptr;
    if (!json->is_object()) {
        Report(problems,
               LoadProblem{fileName, "", "a template must be one JSON object, got " + SettingValue(&*json).describe()});
        return nullptr;
    }
    return std::make_shared<const ContentTree>(fileName, std::move(*json), false);
}

std::shared_ptr<const ContentTree> SceneLoader::ParseScene(std::string_view text, const std::string& fileName,
                                                           std::vector<LoadProblem>* problems) {
    std::optional<Json> json = ParseJson(text, fileName, problems);
    if (!json) return nullptr;
    // Without an "objects" array there is nothing to build, so this stops the load. An unknown key
    // beside it is reported, but the scene is still used.
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        Report(problems, LoadProblem{fileName, "", "a scene file must be {\"objects\": [...]}"});
        return nullptr;
    }
    for (const auto& [key, value] : json->items())
        if (key != "objects") Report(problems, LoadProblem{fileName, "", "unknown key \"" + key + "\""});
    return std::make_shared<const ContentTree>(fileName, std::move(*json), true);
}

// The builder is a temporary and is gone when this returns, so its queued steps have all run by
// then. The roots are still off; the caller decides whether to activate them.
SceneLoader::BuiltTree SceneLoader::Build(const ContentTree& tree, Transform* parent, const AssetResolver* resolver,
                                          std::vector<LoadProblem>* problems) {
    BuiltTree built;
    TreeBuilder(tree, resolver, problems).Build(parent, built.roots_, built.activeFlags_);
    return built;
}

std::vector<GameObject*> SceneLoader::Instantiate(const ContentTree& tree, Transform* parent,
                                                  const AssetResolver* resolver, std::vector<LoadProblem>* problems) {
    BuiltTree built = Build(tree, parent, resolver, problems);
    built.Activate();
    return built.roots();
}

// Builds into a scratch scene, because a tree built without a parent goes to the active scene and
// would otherwise mix with the running one. The tree is not activated. `inspect` runs before the
// unload removes the objects, so it must not keep pointers to them. The previous scene is made
// active again at the end.
std::vector<LoadProblem> SceneLoader::Check(const ContentTree& tree, const AssetResolver* resolver,
                                            const TreeInspector& inspect) {
    Runtime& runtime = Runtime::Current();
    const Scene previous = runtime.activeScene();
    const Scene scratch = runtime.CreateScene("ContentCheck", -1);
    runtime.SetActiveScene(scratch);
    std::vector<LoadProblem> problems;
    const BuiltTree built = Build(tree, nullptr, resolver, &problems);
    if (inspect) inspect(built.roots());
    runtime.UnloadScene(scratch);
    runtime.SetActiveScene(previous);
    return problems;
}

// An empty result can mean a file that could not be used or a scene without objects; the problem
// list tells them apart.
std::vector<GameObject*> SceneLoader::LoadSceneText(std::string_view text, const std::string& fileName,
                                                    const AssetResolver* resolver, std::vector<LoadProblem>* problems) {
    std::shared_ptr<const ContentTree> tree = ParseScene(text, fileName, problems);
    if (!tree) return {};
    return Instantiate(*tree, nullptr, resolver, problems);
}

}  // namespace engine
