#include "check/SaveNameCheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "persistence/ISaveNames.h"
#include "persistence/ISerializationData.h"
#include "persistence/SaveSystem.h"

namespace {

constexpr int kReserved = -2;
// Names that are the same in every chapter take part in every group.
constexpr int kGameWide = -3;

}  // namespace

std::vector<std::string> SaveNameCheck::SaveNamesOf(const engine::Component& component) {
    if (const auto* named = dynamic_cast<const ISaveNames*>(&component)) return named->SaveNames();
    if (dynamic_cast<const ISerializationData*>(&component)) return {component.gameObject().name()};
    return {};
}

void SaveNameCheck::Add(int group, const engine::GameObject& object, const std::string& file, const std::string& path) {
    for (const auto& component : object.components()) {
        const auto* named = dynamic_cast<const ISaveNames*>(component.get());
        const int userGroup = named && named->SaveNamesAreGameWide() ? kGameWide : group;
        for (std::string& name : SaveNamesOf(*component))
            users_.push_back({userGroup, std::move(name), file, path, engine::TypeNameOf(*component)});
    }
}

void SaveNameCheck::Reserve(std::string name, std::string what) {
    users_.push_back({kReserved, std::move(name), "", "", std::move(what)});
}

void SaveNameCheck::MarkChapter(int group) {
    if (std::find(chapters_.begin(), chapters_.end(), group) == chapters_.end()) chapters_.push_back(group);
}

// A chapter scene may carry its own copy of a manager that the title scene keeps across loads, with
// all that rides on it (the same objects at the same paths, so that the chapter can also start on
// its own); entered from the title, the copy gives way to the title's, which lives on: one record,
// not two.
bool SaveNameCheck::SameTitleManager(const User& a, const User& b) {
    const bool oneInTitle = (a.group == kShared) != (b.group == kShared);
    return oneInTitle && a.group != kReserved && b.group != kReserved && a.what == b.what && a.path == b.path;
}

std::vector<engine::LoadProblem> SaveNameCheck::Collisions() const {
    std::set<int> groups;
    for (const User& user : users_)
        if (user.group != kReserved) groups.insert(user.group);
    groups.erase(kGameWide);
    if (groups.empty()) groups.insert(kGameWide);
    // Reserved names come first, so a content object is the one reported.
    std::vector<size_t> order(users_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_partition(order.begin(), order.end(), [&](size_t i) { return users_[i].group == kReserved; });
    std::vector<engine::LoadProblem> problems;
    std::set<std::pair<size_t, size_t>> reported;
    for (const int group : groups) {
        const bool chapter = std::find(chapters_.begin(), chapters_.end(), group) != chapters_.end();
        std::map<std::string, size_t> first;  // the first user of each name in the group
        for (const size_t i : order) {
            const User& user = users_[i];
            const bool inGroup = user.group == group || user.group == kReserved || user.group == kGameWide ||
                                 (chapter && user.group == kShared);
            if (!inGroup) continue;
            const auto [taken, fresh] = first.emplace(user.name, i);
            if (fresh || !reported.insert({taken->second, i}).second) continue;
            const User& earlier = users_[taken->second];
            if (SameTitleManager(earlier, user)) continue;
            const std::string by = earlier.file.empty()
                                       ? earlier.what
                                       : "'" + earlier.path + "' (" + earlier.what + ") in " + earlier.file;
            problems.push_back({user.file, user.path,
                                user.what + ": the save name \"" + user.name + "\" is also used by " + by});
        }
    }
    return problems;
}

std::vector<engine::LoadProblem> SaveNameCheck::Refused() const {
    std::vector<engine::LoadProblem> problems;
    for (const User& user : users_) {
        if (user.group == kReserved) continue;
        if (const std::optional<std::string> why = SaveSystem::SaveNameProblem(user.name))
            problems.push_back({user.file, user.path,
                                user.what + ": the save store refuses the save name \"" + user.name + "\" (" + *why +
                                    "): nothing it saves is kept"});
    }
    return problems;
}
