/*
 * Answers a bot's questions about the running game: which objects carry a name, which can be seen,
 * which take the pointer, and what the screen and the item bar hold. The searches walk the scenes
 * of the current runtime anew on each call, so a result describes that moment only and its
 * pointers should not be kept across frames. The checks build on each other: being hittable
 * requires being visible, and the lists of hittable objects add a test for pointer handlers. A
 * failed check can hand back its reason as text, which the screen description prints too.
 */
#include "bots/GameProbe.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/headless/HeadlessInput.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "items/UIPlayerItemsListCtrl.h"

using engine::GameObject;

namespace {

// Every object of the loaded scenes, pre-order, inactive ones too.
void ForEachObject(const std::function<void(GameObject&)>& visit) {
    // The persistent scene is held back and added once at the end, so its objects come after those
    // of the other scenes. Searches that take the first match therefore prefer the other scenes.
    engine::Runtime& runtime = engine::Runtime::Current();
    std::vector<engine::Scene> scenes;
    for (const engine::Scene& scene : runtime.loadedScenes())
        if (scene != runtime.persistentScene()) scenes.push_back(scene);
    scenes.push_back(runtime.persistentScene());
    // The walk is a std::function because it has to call itself by name.
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
        visit(object);
        const engine::Transform& transform = object.transform();
        for (int i = 0; i < transform.childCount(); ++i) walk(transform.GetChild(i)->gameObject());
    };
    for (const engine::Scene& scene : scenes)
        for (GameObject* root : scene.GetRootGameObjects()) walk(*root);
}

// A text with a slash may be the tail of a path, but only from a whole name on: "Room2/Door"
// matches "Canvas/Room2/Door" and not "Canvas/BigRoom2/Door". A text without a slash is compared
// with the object's name alone.
bool Matches(const GameObject& object, std::string_view nameOrPath) {
    if (object.name() == nameOrPath) return true;
    if (nameOrPath.find('/') == std::string_view::npos) return false;
    const std::string path = GameProbe::PathOf(object);
    return path == nameOrPath || (path.size() > nameOrPath.size() && path.ends_with(nameOrPath) &&
                                  path[path.size() - nameOrPath.size() - 1] == '/');
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast is needed because tolower does not accept negative values, which bytes above 127
    // would be where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Edits (insert, delete, replace, swap two neighbours) from one to the other.
size_t EditDistance(const std::string& a, const std::string& b) {
    // d[i][j] is the cost of turning the first i bytes of `a` into the first j bytes of `b`. It
    // counts bytes, so one replaced character outside ASCII can cost more than 1.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // The last two bytes are the same pair in swapped order, so they cost one edit on top
            // of what came before them. "doro" to "door" is therefore 1, where replacing both
            // letters would make it 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// What an enabled component on the object draws, or "" when it draws nothing that shows.
std::string DrawnBy(const GameObject& object) {
    // The type is decided first and the colour only then. A transparent text or sprite thus does
    // not fall through to a more general branch; the loop goes on with the next component. The
    // first component that draws gives the answer.
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        // A transparent colour draws nothing.
        if (auto* text = dynamic_cast<const engine::Text*>(component.get())) {
            if (text->color().a > 0) return "text \"" + text->text() + "\"";
        } else if (auto* graphic = dynamic_cast<const engine::Graphic*>(component.get())) {
            if (graphic->color().a > 0) return "image";
        } else if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component.get())) {
            if (sprite->color().a > 0) return "sprite";
        } else if (dynamic_cast<const engine::Renderer*>(component.get())) {
            return "renderer";
        }
    }
    return "";
}

// A parent without a graphic of its own counts as drawing when something active below it draws. An
// inactive object cuts off its whole branch.
bool DrawsInTree(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    if (!DrawnBy(object).empty()) return true;
    const engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        if (DrawsInTree(transform.GetChild(i)->gameObject())) return true;
    return false;
}

// Drag handlers count in both modes; with `dragOnly` the click, press, release and drop handlers
// are passed over. Only the types of the components are looked at, not whether they are enabled.
bool HasPointerHandler(const GameObject& object, bool dragOnly) {
    for (const auto& component : object.components()) {
        const engine::Component* c = component.get();
        if (dynamic_cast<const engine::IBeginDragHandler*>(c) || dynamic_cast<const engine::IDragHandler*>(c))
            return true;
        if (dragOnly) continue;
        if (dynamic_cast<const engine::IPointerClickHandler*>(c) ||
            dynamic_cast<const engine::IPointerDownHandler*>(c) || dynamic_cast<const engine::IPointerUpHandler*>(c) ||
            dynamic_cast<const engine::IDropHandler*>(c))
            return true;
    }
    return false;
}

std::vector<GameObject*> HittableWithHandlers(bool dragOnly) {
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& object) {
        // The hit test comes last because it casts a ray, while the two tests before it are cheap
        // and rule objects out first.
        if (object.activeInHierarchy() && HasPointerHandler(object, dragOnly) && GameProbe::IsHittable(object))
            found.push_back(&object);
    });
    return found;
}

// Looked up on each call instead of being kept, so a change of scene leaves no stale pointer here.
// The result is null when there is no bar, and callers have to check it.
UIPlayerItemsListCtrl* Bar() { return engine::Runtime::Current().FindObjectOfType<UIPlayerItemsListCtrl>(true); }

std::string PointText(const engine::Vector2& point) {
    // Coordinates are rounded to whole pixels: 12.6 and 40.2 give "(13, 40)".
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", point.x, point.y);
    return text;
}

// The shortest end of the path that names only that object: "Door" when it is the only door,
// else "Room2/Door", and so on up to the whole path.
std::string ShortestNameOf(const std::string& path) {
    // With two doors in the scenes, "Canvas/Room2/Door" is tried as "Door", which finds two
    // objects, then as "Room2/Door", which finds one and is returned. The whole path is returned
    // untested, so it may still name several objects.
    for (size_t slash = path.rfind('/'); slash != std::string::npos; slash = path.rfind('/', slash - 1)) {
        const std::string end = path.substr(slash + 1);
        if (GameProbe::FindObjects(end).size() == 1) return end;
        // A slash at index 0 has to end the loop: `slash - 1` would wrap round to npos and the
        // search would start again from the end of the path.
        if (slash == 0) break;
    }
    return path;
}

void Say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

}  // namespace

std::vector<GameObject*> GameProbe::FindObjects(std::string_view nameOrPath) {
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& object) {
        if (Matches(object, nameOrPath)) found.push_back(&object);
    });
    return found;
}

// An active match wins over inactive ones that come earlier in the walk. If all are inactive the
// first is returned, so a caller can still say why it is not visible; null means that nothing
// matched.
GameObject* GameProbe::Find(std::string_view nameOrPath) {
    const std::vector<GameObject*> all = FindObjects(nameOrPath);
    for (GameObject* object : all)
        if (object->activeInHierarchy()) return object;
    return all.empty() ? nullptr : all.front();
}

std::vector<std::string> GameProbe::SimilarNames(std::string_view nameOrPath) {
    constexpr size_t kShown = 5;
    // Only the last name of a path is compared. Without a slash rfind gives npos, and npos + 1
    // wraps to 0, which keeps the whole text.
    const std::string wanted = Lower(nameOrPath.substr(nameOrPath.rfind('/') + 1));
    // One edit is allowed for every three bytes, and at least one: a name of 5 bytes allows 1, one
    // of 11 allows 3.
    const size_t allowed = std::max<size_t>(1, wanted.size() / 3);
    struct Candidate {
        size_t score;
        std::string path;
    };
    std::vector<Candidate> candidates;
    ForEachObject([&](GameObject& object) {
        const std::string name = Lower(object.name());
        // Lower is better: 0 for the same name apart from case, then the number of edits, then
        // allowed + 1 for a name that contains the other. For "buton", "Button" scores 1 and
        // "ButonPanel" scores 2. Names under three bytes are kept out of the containing test,
        // since they would turn up in too many others.
        size_t score;
        if (name == wanted)
            score = 0;
        else if (const size_t distance = EditDistance(name, wanted); distance <= allowed)
            score = distance;
        else if (wanted.size() >= 3 && name.size() >= 3 &&
                 (name.find(wanted) != std::string::npos || wanted.find(name) != std::string::npos))
            score = allowed + 1;
        else
            return;
        candidates.push_back({score, PathOf(object)});
    });
    // The sort is stable, so equal scores stay in the order of the walk.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    std::vector<std::string> similar;
    for (const Candidate& candidate : candidates) {
        // Shortening a name searches all the scenes again, so it is done here, after sorting, and
        // stops once five names are found. Same-named siblings have the same path, which is why
        // duplicates are dropped.
        const std::string shown = ShortestNameOf(candidate.path);
        if (std::find(similar.begin(), similar.end(), shown) == similar.end()) similar.push_back(shown);
        if (similar.size() == kShown) break;
    }
    return similar;
}

// Built from the object upwards, each parent put in front. The scene's name is not part of it, and
// siblings with the same name get the same path.
std::string GameProbe::PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool GameProbe::IsSelfOrBelow(const GameObject& object, const GameObject& ancestor) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

std::optional<engine::Vector2> GameProbe::ScreenPointOf(const GameObject& object) {
    // HeadlessInput reports an object it has no point for with an exception; here that becomes an
    // empty result, which callers can test.
    try {
        return engine::HeadlessInput::ScreenPointOf(object);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

// The checks run in a fixed order and the first that fails gives the reason, so an inactive object
// is reported as inactive even if it is also off screen. On success `why` is left untouched.
bool GameProbe::IsVisible(const GameObject& object, std::string* why) {
    if (!object.activeInHierarchy()) {
        Say(why, object.activeSelf() ? "inactive (a parent is switched off)" : "inactive");
        return false;
    }
    if (!DrawsInTree(object)) {
        Say(why, "nothing draws it (no enabled graphic or renderer with a visible colour)");
        return false;
    }
    if (engine::CanvasGroup::EffectiveAlpha(object) <= 0) {
        Say(why, "faded out (canvas group alpha 0)");
        return false;
    }
    const std::optional<engine::Vector2> point = ScreenPointOf(object);
    if (!point) {
        Say(why, "no camera shows it");
        return false;
    }
    // A single point stands for the object, so one that reaches into the screen while its point
    // lies outside counts as off screen. The edges belong to the screen: at a width of 540, x =
    // 540 still passes.
    if (point->x < 0 || point->y < 0 || point->x > engine::Screen::width() || point->y > engine::Screen::height()) {
        Say(why, "off screen, at " + PointText(*point));
        return false;
    }
    return true;
}

bool GameProbe::IsHittable(const GameObject& object, std::string* why) {
    if (!IsVisible(object, why)) return false;
    if (!engine::CanvasGroup::EffectiveBlocksRaycasts(object)) {
        Say(why, "a canvas group lets the pointer through it (blocksRaycasts off)");
        return false;
    }
    // The optional can be dereferenced unchecked because IsVisible has just found a point for the
    // same object.
    const engine::Vector2 point = *ScreenPointOf(object);
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::current().RaycastAll(point);
    if (hits.empty()) {
        Say(why, "nothing takes the pointer at " + PointText(point) + " (not a raycast target)");
        return false;
    }
    const GameObject* first = hits.front().gameObject.get();
    // A hit on a child counts, such as the label on a button, but a hit on a parent does not.
    // `first` is null when the object behind the result is gone, which the message below tells
    // apart.
    if (first && IsSelfOrBelow(*first, object)) return true;
    Say(why, first ? "covered by '" + PathOf(*first) + "'" : "covered by a destroyed object");
    return false;
}

std::vector<GameObject*> GameProbe::HittableObjects() { return HittableWithHandlers(false); }

std::vector<GameObject*> GameProbe::DraggableObjects() { return HittableWithHandlers(true); }

// Unlike HittableObjects, this keeps objects that are covered, faded out or off screen, as long as
// they are active.
std::vector<GameObject*> GameProbe::PointerHandlerObjects() {
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& object) {
        if (object.activeInHierarchy() && HasPointerHandler(object, false)) found.push_back(&object);
    });
    return found;
}

std::vector<std::string> GameProbe::ShownTexts() {
    std::vector<std::string> texts;
    ForEachObject([&](GameObject& object) {
        if (!object.activeInHierarchy()) return;
        const engine::Text* text = object.GetComponent<engine::Text>();
        // IsVisible comes last because it searches the tree and works out a screen point; empty
        // and disabled texts are ruled out before it.
        if (text && text->isActiveAndEnabled() && !text->text().empty() && IsVisible(object))
            texts.push_back(text->text());
    });
    return texts;
}

// Empty slots are skipped, so an index into the result counts filled slots only. Without a bar the
// result is empty, the same as for an empty bar; HasBar tells the two apart.
std::vector<int> GameProbe::BarItems() {
    std::vector<int> items;
    if (UIPlayerItemsListCtrl* bar = Bar())
        for (const engine::Ref<UIItem>& slot : bar->playerUIItemsList)
            if (slot) items.push_back(slot->ID);
    return items;
}

bool GameProbe::HasBar() { return Bar() != nullptr; }

std::optional<int> GameProbe::BarSlotOf(int itemId) {
    const std::vector<int> items = BarItems();
    const auto it = std::find(items.begin(), items.end(), itemId);
    if (it == items.end()) return std::nullopt;
    // Slots are counted from 1: with the items 7, 3, 9 in the bar, item 9 is in slot 3. For an
    // item held twice the first slot is given.
    return static_cast<int>(it - items.begin()) + 1;
}

GameObject* GameProbe::BarSlotObject(int itemId) {
    if (UIPlayerItemsListCtrl* bar = Bar())
        for (const engine::Ref<UIItem>& slot : bar->playerUIItemsList)
            if (slot && slot->ID == itemId) return &slot->gameObject();
    return nullptr;
}

bool GameProbe::IsInBarSlot(const GameObject& object) { return object.GetComponentInParent<UIItem>(true) != nullptr; }

GameObject* GameProbe::BarScrollObject() {
    UIPlayerItemsListCtrl* bar = Bar();
    if (!bar) return nullptr;
    // The bar's own scroll rect is preferred, then one found among its children, and last the bar
    // itself, so the result is null only when there is no bar.
    if (bar->scrollRect) return &bar->scrollRect->gameObject();
    if (auto* scroll = bar->gameObject().GetComponentInChildren<engine::ScrollRect>(true)) return &scroll->gameObject();
    return &bar->gameObject();
}

std::string GameProbe::DescribeScreen() {
    std::string text;
    const engine::Runtime& runtime = engine::Runtime::Current();
    char header[96];
    std::snprintf(header, sizeof header, "frame %d, %.2f s, screen %d x %d\n", runtime.frameCount(), runtime.time(),
                  engine::Screen::width(), engine::Screen::height());
    text += header;
    std::function<void(const GameObject&, int)> describe = [&](const GameObject& object, int depth) {
        text += std::string(static_cast<size_t>(depth) * 2, ' ') + object.name();
        if (!object.activeInHierarchy()) {
            text += " (inactive)\n";
            // The children of an inactive object are not listed, which keeps switched-off branches
            // to one line.
            return;
        }
        if (const std::string drawn = DrawnBy(object); !drawn.empty()) text += ": " + drawn;
        if (engine::CanvasGroup::EffectiveAlpha(object) <= 0) text += " [faded out]";
        // Only objects with a pointer handler are tested, so plain pictures are not marked as
        // unhittable.
        if (HasPointerHandler(object, false)) {
            std::string why;
            // The condition is evaluated before either branch, so `why` is already filled when the
            // second one reads it.
            text += IsHittable(object, &why) ? " [hittable]" : " [not hittable: " + why + "]";
        }
        text += "\n";
        const engine::Transform& transform = object.transform();
        for (int i = 0; i < transform.childCount(); ++i) describe(transform.GetChild(i)->gameObject(), depth + 1);
    };
    // Scenes are listed just as loadedScenes() gives them, without the special place that
    // ForEachObject gives the persistent scene. Roots start at depth 1, two spaces in from the
    // scene's line.
    for (const engine::Scene& scene : engine::Runtime::Current().loadedScenes()) {
        text += "scene " + scene.name() + "\n";
        for (GameObject* root : scene.GetRootGameObjects()) describe(*root, 1);
    }
    return text;
}
