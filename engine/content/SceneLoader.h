#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/LoadProblem.h"

namespace engine {

class AssetResolver;
class GameObject;
class Transform;

// A parsed content file (the JSON document stays inside the loader's source).
class ContentTree;

// Builds trees of game objects from content files: scenes and templates (Prefab).
//
// Format. A template is one object; a scene file is {"objects": [object, ...]}. An object is
//
//     {"name": "Door",                    default "GameObject"
//      "tag": "Untagged", "layer": 0,     defaults
//      "active": true,                    default true
//      "transform": {"position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z]},
//      "rectTransform": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//                        "anchoredPosition": [x, y], "sizeDelta": [w, h],
//                        "rotation": [ex, ey, ez], "scale": [x, y, z]},
//      "components": [{"type": "Image", "color": "#FF8000FF", "sprite": "door"}, ...],
//      "children": [object, ...]}
//
// Every key is optional; an object has a transform or a rect transform, not both. Transform values
// are local; rotations are Euler degrees (Math.h's rule); a position or scale may give only x and y
// (z is then 0 for a position, 1 for a scale). A component's other keys are its settings, as its
// type registered them (ComponentRegistry; value shapes in SettingValue.h and SettingTraits.h).
// An Animator's "controller" names an AnimatorController asset: its states and clips have their
// format in engine/animation/AnimatorController.h.
//
// Templates. An object may add "template": "Templates/SceneUI" (a file path relative to the content
// folder, without ".json"): it is then built from that template file first, in the template's own
// terms (its references start at its root "."; its problems name its file), and its own keys apply
// on top: "name", "tag", "layer", "active" and "transform"/"rectTransform" replace the template
// root's; its "components" and "children" are added to the root's. The tree's own references reach
// into the built template by their path. Templates may use templates; one that uses itself, a
// missing or malformed file, or a chain deeper than 16 files is a problem at the object, which is
// then built from its own keys alone.
//
// References. A setting naming an object or component is a path relative to the tree's root: for a
// template, "." is the root itself and "Rooms/Room1/Door" a descendant of it; for a scene the first
// name is one of the scene's top objects. "path:Type" names the component of that registered type on
// the object; a plain path in a component setting takes the object's first component of the
// setting's type. "" or null is no reference. Paths resolve after the whole tree exists, so they may
// point forwards. When siblings share a name the first one counts.
//
// Problems. Malformed JSON (JsonReader's rules: a document nested too deep builds nothing), unknown
// keys, unknown component types, mistyped or missing required settings, unresolved references and
// unknown assets are each logged as an error ("file: object path: message") and listed; loading goes
// on with the rest, and a bad setting keeps its default.
//
// Lifecycle. A tree is built inactive; every setting is set and every reference resolved, and only
// then are the top objects switched on (to their "active" flag), so Awake of every component sees
// its settings and references.
class SceneLoader {
public:
    // A tree built inactive, waiting to be switched on.
    class BuiltTree {
    public:
        const std::vector<GameObject*>& roots() const { return roots_; }
        // Sets each top object's active flag from its file: Awake and OnEnable run now.
        void Activate();

    private:
        friend class SceneLoader;
        std::vector<GameObject*> roots_;
        std::vector<bool> activeFlags_;
    };

    // Parses a template (one object) or a scene file ({"objects": [...]}). Null, with the problem
    // logged and listed, when the text is not JSON of that shape.
    static std::shared_ptr<const ContentTree> ParseTemplate(std::string_view text, const std::string& fileName,
                                                            std::vector<LoadProblem>* problems = nullptr);
    static std::shared_ptr<const ContentTree> ParseScene(std::string_view text, const std::string& fileName,
                                                         std::vector<LoadProblem>* problems = nullptr);

    // Builds the tree's objects under `parent` (or at the root of the active scene), inactive.
    static BuiltTree Build(const ContentTree& tree, Transform* parent, const AssetResolver* resolver,
                           std::vector<LoadProblem>* problems = nullptr);

    // Builds and switches on at once.
    static std::vector<GameObject*> Instantiate(const ContentTree& tree, Transform* parent,
                                                const AssetResolver* resolver,
                                                std::vector<LoadProblem>* problems = nullptr);

    // Looks at a tree that Check built, before it is thrown away (its top objects, inactive).
    using TreeInspector = std::function<void(const std::vector<GameObject*>& roots)>;

    // Builds the tree inactive in a scratch scene, keeps its problems and throws it away: no hook
    // of the tree runs (for content checkers). `inspect`, when given, sees the tree first.
    static std::vector<LoadProblem> Check(const ContentTree& tree, const AssetResolver* resolver,
                                          const TreeInspector& inspect = {});

    // Reads a scene file's text and builds it into the active scene.
    static std::vector<GameObject*> LoadSceneText(std::string_view text, const std::string& fileName,
                                                  const AssetResolver* resolver,
                                                  std::vector<LoadProblem>* problems = nullptr);
};

}  // namespace engine
