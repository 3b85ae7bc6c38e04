#pragma once

#include <string>
#include <vector>

#include "engine/content/LoadProblem.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// Finds two objects whose save records would share a file. The names are gathered per group of
// content that is alive at once (a chapter: its build scene and the templates of its bundle), plus the
// group every chapter shares (the title scene, whose managers survive into each chapter) and the
// names the game itself saves under (reserved); a name that carries no chapter's name
// (ISaveNames::SaveNamesAreGameWide) is in every group. Two users of one name within a group collide; each
// pair is reported once, at the later object. A name the save store refuses is reported too.
class SaveNameCheck {
public:
    // A group that every chapter group includes.
    static constexpr int kShared = -1;

    // The save names a component reads and writes: those it says (ISaveNames), else its object's
    // name when it keeps a record of its own (ISerializationData), else none.
    static std::vector<std::string> SaveNamesOf(const engine::Component& component);

    // Records the save names of `object`'s components in `group` (kShared, or any other number).
    void Add(int group, const engine::GameObject& object, const std::string& file, const std::string& path);
    // A name the game saves under from outside the content; `what` says who ("the picked-item list").
    void Reserve(std::string name, std::string what);
    // Marks `group` as a chapter's: it sees the shared names too.
    void MarkChapter(int group);

    std::vector<engine::LoadProblem> Collisions() const;
    // The users of a name that the save store refuses (SaveSystem::SaveNameProblem: the index's own
    // name, a name with a '/', ...): nothing they save is ever written.
    std::vector<engine::LoadProblem> Refused() const;

private:
    struct User {
        int group;
        std::string name;
        std::string file;  // "" for a reserved name
        std::string path;
        std::string what;  // the component type, or who reserved it
    };

    static bool SameTitleManager(const User& a, const User& b);

    std::vector<User> users_;
    std::vector<int> chapters_;
};
