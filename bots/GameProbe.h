#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// What the players look at in the running game, read the way a player sees it. Objects are named
// by name or by path: an object matches when its name is the one given, or when its path from its
// root ("Rooms/Room1/Door") ends with the path given ("Room1/Door").
class GameProbe {
public:
    GameProbe() = delete;

    // The objects of the loaded scenes, active or not, that match, in hierarchy order (the scenes in
    // load order, the objects kept across loads last).
    static std::vector<engine::GameObject*> FindObjects(std::string_view nameOrPath);
    // The first active one of FindObjects, else the first; null when none matches.
    static engine::GameObject* Find(std::string_view nameOrPath);
    // A few names or paths that could have been meant by a name that matches nothing: the same name
    // in another case, a name a couple of edits away, or one that contains it.
    static std::vector<std::string> SimilarNames(std::string_view nameOrPath);
    // "Rooms/Room1/Door".
    static std::string PathOf(const engine::GameObject& object);
    // `object` is `ancestor` or lies below it.
    static bool IsSelfOrBelow(const engine::GameObject& object, const engine::GameObject& ancestor);

    // Active in the hierarchy, drawn (by an enabled graphic or renderer on it or below it, with a
    // colour that is not transparent), not faded out by a canvas group, and its centre on screen.
    // `why` (when given) says what is missing.
    static bool IsVisible(const engine::GameObject& object, std::string* why = nullptr);
    // Visible, and the first thing the event system hits at its centre is the object or one of its
    // children: it does not let the pointer through (a canvas group) and nothing is in front.
    static bool IsHittable(const engine::GameObject& object, std::string* why = nullptr);
    // The centre of the object on the screen (HeadlessInput::ScreenPointOf); nullopt where it cannot
    // be seen through any camera.
    static std::optional<engine::Vector2> ScreenPointOf(const engine::GameObject& object);

    // Every hittable object with a pointer handler (click, down, up, begin-drag, drag or drop).
    static std::vector<engine::GameObject*> HittableObjects();
    // The hittable ones with a drag handler.
    static std::vector<engine::GameObject*> DraggableObjects();
    // Every active object with a pointer handler, hittable or not.
    static std::vector<engine::GameObject*> PointerHandlerObjects();

    // The texts of visible Text components, in hierarchy order.
    static std::vector<std::string> ShownTexts();
    // The item ids in the inventory bar, in slot order; empty without a bar.
    static std::vector<int> BarItems();
    // Whether the loaded scenes hold an inventory bar.
    static bool HasBar();
    // The place of the item's slot in the bar (1 for the first); nullopt when the bar lacks it.
    static std::optional<int> BarSlotOf(int itemId);
    // The object of the item's slot, or null.
    static engine::GameObject* BarSlotObject(int itemId);
    // `object` is a slot of the bar or part of one.
    static bool IsInBarSlot(const engine::GameObject& object);
    // The object of the bar's scroll view, or null.
    static engine::GameObject* BarScrollObject();

    // The visible state of the object tree as indented text, one object a line: its name, what it
    // draws, its texts and whether it is hittable; inactive objects on one line, without children.
    static std::string DescribeScreen();
};
