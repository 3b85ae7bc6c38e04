/*
 * Each ".play" script under the content root is parsed, and the names its steps use are looked up
 * among the paths of the content's objects. NamesOf pulls the names out of a step; a name is
 * accepted if one of the run-time name tests knows its form, or if Named finds it at the end of a
 * path. Findings and the file count gather in one Result, and a script that fails to parse adds
 * its own problem without ending the run.
 */
#include "check/ScriptNameCheck.h"

#include <algorithm>
#include <string_view>

#include "bots/ScriptParser.h"
#include "dialogue/ConversationRecap.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/SceneManager.h"
#include "engine/core/FileSystem.h"
#include "engine/sdk/SdkPanel.h"
#include "engine/ui/Dropdown.h"

namespace {

// The empty text needs its own test, because all_of is true for an empty range.
bool IsItemId(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The prefix is optional: "UIItem-12" and "12" both come down to "12" and pass, while "UIItem-"
// leaves nothing and fails.
bool IsBarRunTimeName(std::string_view name) {
    const std::string_view slotPrefix = "UIItem-";
    if (name.starts_with(slotPrefix)) name.remove_prefix(slotPrefix.size());
    return IsItemId(name);
}

// The conversation recap names each entry after its line.
bool IsRecapRunTimeName(std::string_view name) {
    // Here the prefix is required and must open the name: "RecapEntry-101" passes, but a bare
    // "101" or a path in front of the entry does not.
    const std::string_view entryPrefix = ConversationRecap::kEntryPrefix;
    return name.starts_with(entryPrefix) && IsItemId(name.substr(entryPrefix.size()));
}

// The list of a drop-down and its items are made when the list opens.
bool IsDropdownRunTimeName(std::string_view name) {
    // Just the last segment of a path is judged, so the drop-down in front of it is not checked
    // here.
    const size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    return last == engine::Dropdown::kListName || engine::Dropdown::IsItemName(last);
}

// The objects a step names: the one it presses, the one it releases on, the one its condition is about.
std::vector<std::string> NamesOf(const ScriptStep& step) {
    std::vector<std::string> names;
    if (!step.object.empty()) names.push_back(step.object);
    if (!step.target.empty()) names.push_back(step.target);
    if (const auto& condition = step.condition) {
        using Kind = ScriptCondition::Kind;
        // For other kinds of condition the subject is not taken as an object's name, so it is not
        // looked up.
        if (condition->kind == Kind::Active || condition->kind == Kind::Visible || condition->kind == Kind::Hittable ||
            condition->kind == Kind::Position || condition->kind == Kind::Alpha)
            names.push_back(condition->subject);
    }
    return names;
}

// True when `name` is the whole path or its last segments. "Canvas/Bag/Slot" has 15 characters, so
// for "Slot" the character at 15 - 4 - 1 = 10 must be '/', which it is; "lot" fails the same test.
// The size comparison comes first and keeps that index from wrapping below zero.
bool EndsWithPath(std::string_view path, std::string_view name) {
    if (path == name) return true;
    return path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/';
}

// The local SDKs' panels are made while the game runs, never by the content.
bool Named(const std::vector<GameContentCheck::CheckedObject>& objects, const std::string& name) {
    for (const std::string& path : engine::SdkPanel::ObjectPaths())
        if (EndsWithPath(path, name)) return true;
    for (const GameContentCheck::CheckedObject& object : objects)
        if (EndsWithPath(object.path, name)) return true;
    return false;
}

}  // namespace

GameContentCheck::Result ScriptNameCheck::operator()(
    const std::vector<GameContentCheck::CheckedObject>& objects) const {
    GameContentCheck::Result result;
    for (const std::string& script : engine::FileSystem::FindFiles(contentRoot_, ".play")) {
        ++result.files;
        const std::string file = engine::ContentCheck::RelativeToContent(script);
        // The try block sits inside the loop over files, so an error in one script leaves the rest
        // to be checked.
        try {
            for (const ScriptStep& step : ScriptParser::ParseFile(script)) {
                if (step.kind == ScriptStep::Kind::StartIn &&
                    engine::SceneManager::buildSettings().IndexOf(step.scene) < 0)
                    result.problems.push_back({file, "line " + std::to_string(step.line),
                                               "'" + step.text + "' names the scene '" + step.scene +
                                                   "', which the build settings do not list"});
                for (const std::string& name : NamesOf(step))
                    if (!IsBarRunTimeName(name) && !IsRecapRunTimeName(name) && !IsDropdownRunTimeName(name) &&
                        !Named(objects, name))
                        result.problems.push_back({file, "line " + std::to_string(step.line),
                                                   "'" + step.text + "' names '" + name +
                                                       "', which no scene or template of the content holds"});
            }
        } catch (const ScriptParseError& e) {
            // A parse error without a positive line number is reported with an empty position.
            result.problems.push_back({file, e.line() > 0 ? "line " + std::to_string(e.line()) : "",
                                       "the script cannot be played: " + e.reason()});
        }
    }
    return result;
}
