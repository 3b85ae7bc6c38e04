/*
 * Turns live game objects into the JSON that SceneLoader reads, as a template with one root or a
 * scene with a list of top objects. TreeWriter walks the tree depth first, leaves out tags, layers
 * and plain transform values that equal the format's defaults, and has each registered setting
 * write itself. A reference gets its path from PathOf, which refuses targets that the loader's
 * first-of-its-name rule could not find again. Problems do not stop the walk: Fail logs them under
 * the object and setting being written, and that setting is dropped.
 */
#include "engine/content/SceneWriter.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SettingOutput.h"
#include "engine/content/SettingWriteContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Goes through SettingOutput like the component settings, so vectors have one shape throughout the
// file.
template <class V>
Json Vector(const V& v) {
    Json list;
    SettingOutput(&list).Write(v);
    return list;
}

// One instance writes one file. A non-null templateRoot means a template; otherwise tops lists the
// scene's top objects, and PathOf follows the matching rules. objectPath_ and setting_ record
// where the walk stands, so a setting can call Fail with a message alone.
class TreeWriter final : public SettingWriteContext {
public:
    TreeWriter(std::string fileName, std::vector<LoadProblem>* problems, const GameObject* templateRoot,
               std::vector<const GameObject*> tops)
        : fileName_(std::move(fileName)), problems_(problems), templateRoot_(templateRoot), tops_(std::move(tops)) {}

    // The path kept for problem messages starts with the root's own name, as in "Door/Handle". It
    // differs from a reference path in a template, where the root is "." and the handle is just
    // "Handle".
    Json WriteObject(const GameObject& object, const std::string& parentPath) {
        const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
        objectPath_ = path;
        setting_.clear();
        Json node = Json::object();
        node["name"] = object.name();
        if (object.tag != "Untagged") node["tag"] = object.tag;
        if (object.layer != 0) node["layer"] = object.layer;
        if (!object.activeSelf()) node["active"] = false;
        WriteTransform(object.transform(), node);
        Json components = Json::array();
        for (const auto& component : object.components()) {
            // The transform is among the components but has its own block in the file, so it is
            // passed over here.
            if (component.get() == &object.transform() || component->isDestroying()) continue;
            objectPath_ = path;
            // Null stands for an unregistered type, which must not leave an empty entry in the
            // list.
            if (Json entry = WriteComponent(*component); !entry.is_null()) components.push_back(std::move(entry));
        }
        if (!components.empty()) node["components"] = std::move(components);
        Json children = Json::array();
        for (const Transform* child : object.transform().children())
            if (!child->gameObject().isDestroying()) children.push_back(WriteObject(child->gameObject(), path));
        if (!children.empty()) node["children"] = std::move(children);
        return node;
    }

    void Fail(std::string_view message) override {
        // WriteComponent compares this count before and after each setting to learn whether it
        // failed.
        ++failures_;
        LoadProblem problem{fileName_, objectPath_,
                            setting_.empty() ? std::string(message) : setting_ + ": " + std::string(message)};
        Log::Error(problem.ToString());
        if (problems_) problems_->push_back(std::move(problem));
    }

    // Climbs from the object to the top, then joins the names in reverse. In a scene, Door in
    // Room1 in Rooms gives "Rooms/Room1/Door"; in a template whose root is Rooms the climb stops
    // below the root and gives "Room1/Door". An empty result means that Fail has been called.
    std::string PathOf(const GameObject& object) override {
        if (&object == templateRoot_) return ".";
        std::vector<const GameObject*> chain;  // from the object up to the top (templates: below the root)
        for (const Transform* t = &object.transform(); t; t = t->parent()) {
            if (&t->gameObject() == templateRoot_) break;
            chain.push_back(&t->gameObject());
        }
        // In a scene the last link of the chain is the topmost ancestor, which must be one of the
        // objects being written.
        const bool inside = templateRoot_ ? object.transform().IsChildOf(templateRoot_->transform())
                                          : std::find(tops_.begin(), tops_.end(), chain.back()) != tops_.end();
        if (!inside) {
            Fail("refers to \"" + object.name() + "\", which is outside the tree");
            return {};
        }
        std::string path;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            // Every step is tested, not just the target: a second "Room1" would send the loader
            // into the first one, and all names below it would be looked up there.
            if (!IsFirstOfItsName(**it)) {
                Fail("cannot name \"" + (*it)->name() + "\": an earlier object beside it has the same name");
                return {};
            }
            path += (path.empty() ? "" : "/") + (*it)->name();
        }
        return path;
    }

    std::string PathOf(const Component& component) override {
        const std::string objectPath = PathOf(component.gameObject());
        // The object overload has already reported why, so nothing is added here.
        if (objectPath.empty()) return {};
        const ComponentType* type = ComponentRegistry::FindFor(component);
        const std::string typeName = type ? type->name() : TypeNameOf(component);
        for (const auto& c : component.gameObject().components()) {
            if (c->isDestroying()) continue;
            // The search ends at the first component that matches the type. With two Images on
            // Door, the first is named "Door:Image" and the second falls through to Fail.
            if (type ? type->IsInstance(*c) : TypeNameOf(*c) == typeName) {
                if (c.get() == &component) return objectPath + ":" + typeName;
                break;
            }
        }
        Fail("cannot name this " + typeName + " of \"" + objectPath + "\": an earlier component there has its type");
        return {};
    }

private:
    // A path names the first object of each name, so only those can be named.
    bool IsFirstOfItsName(const GameObject& object) const {
        const Transform* parent = object.transform().parent();
        if (!parent || (!templateRoot_ && &object.transform().root() == &object.transform())) {
            // Top objects are compared in the order of the list, which is also the order
            // WriteScene writes them in.
            for (const GameObject* top : tops_)
                if (top->name() == object.name()) return top == &object;
            return true;
        }
        // Siblings being destroyed are not written, so they cannot claim the name in the file.
        for (const Transform* sibling : parent->children())
            if (sibling->gameObject().name() == object.name() && !sibling->gameObject().isDestroying())
                return &sibling->gameObject() == &object;
        return true;
    }

    void WriteTransform(const Transform& transform, Json& node) {
        Json block = Json::object();
        if (const auto* rect = dynamic_cast<const RectTransform*>(&transform)) {
            // These five are written even at their default values; a rect transform is placed by
            // them and gets no "position".
            block["anchorMin"] = Vector(rect->anchorMin());
            block["anchorMax"] = Vector(rect->anchorMax());
            block["pivot"] = Vector(rect->pivot());
            block["anchoredPosition"] = Vector(rect->anchoredPosition());
            block["sizeDelta"] = Vector(rect->sizeDelta());
        } else if (transform.localPosition() != Vector3(0)) {
            block["position"] = Vector(transform.localPosition());
        }
        // The identity rotation, with w first, is left out; others are written as Euler degrees,
        // the form the loader reads.
        if (transform.localRotation() != Quaternion(1, 0, 0, 0))
            block["rotation"] = Vector(transform.localEulerAngles());
        if (transform.localScale() != Vector3(1)) block["scale"] = Vector(transform.localScale());
        // The rect block is kept in every case, since its key tells which kind of transform the
        // object has. An empty plain block says nothing and is dropped.
        if (dynamic_cast<const RectTransform*>(&transform)) {
            node["rectTransform"] = std::move(block);
        } else if (!block.empty()) {
            node["transform"] = std::move(block);
        }
    }

    Json WriteComponent(const Component& component) {
        const ComponentType* type = ComponentRegistry::FindFor(component);
        if (!type) {
            Fail(TypeNameOf(component) + " is not a registered component type; it is left out");
            return nullptr;
        }
        Json entry = Json::object();
        entry["type"] = type->name();
        for (const SettingField& field : type->fields()) {
            setting_ = type->name() + "." + field.name;
            const size_t failuresBefore = failures_;
            // Indexing creates the key at once with a null value, and the output writes into it. A
            // failed setting therefore has to be erased, or a null or partial value would stay in
            // the file.
            SettingOutput out(&entry[field.name]);
            field.write(component, out, *this);
            if (failures_ != failuresBefore) entry.erase(field.name);  // it keeps its default when read
        }
        // Cleared so that a later problem is not reported under this component's last setting.
        setting_.clear();
        return entry;
    }

    std::string fileName_;
    std::vector<LoadProblem>* problems_;
    const GameObject* templateRoot_;
    std::vector<const GameObject*> tops_;
    std::string objectPath_;
    std::string setting_;
    size_t failures_ = 0;
};

}  // namespace

std::string SceneWriter::WriteTemplate(const GameObject& root, const std::string& fileName,
                                       std::vector<LoadProblem>* problems) {
    TreeWriter writer(fileName, problems, &root, {});
    return writer.WriteObject(root, "").dump(2);
}

std::string SceneWriter::WriteScene(const std::vector<GameObject*>& roots, const std::string& fileName,
                                    std::vector<LoadProblem>* problems) {
    // One writer serves all roots and knows the whole list, so a setting under one top object can
    // refer to something under another.
    TreeWriter writer(fileName, problems, nullptr, std::vector<const GameObject*>(roots.begin(), roots.end()));
    Json objects = Json::array();
    for (const GameObject* root : roots) objects.push_back(writer.WriteObject(*root, ""));
    Json scene = Json::object();
    scene["objects"] = std::move(objects);
    return scene.dump(2);
}

}  // namespace engine
