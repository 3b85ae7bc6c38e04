#include "check/ScriptNameCheck.h"

#include <string_view>

#include "bots/ScriptParser.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/FileSystem.h"

namespace {

// The objects a step names: the one it presses, the one it releases on, the one its condition is about.
std::vector<std::string> NamesOf(const ScriptStep& step) {
    std::vector<std::string> names;
    if (!step.object.empty()) names.push_back(step.object);
    if (!step.target.empty()) names.push_back(step.target);
    if (const auto& condition = step.condition) {
        using Kind = ScriptCondition::Kind;
        if (condition->kind == Kind::Active || condition->kind == Kind::Visible || condition->kind == Kind::Hittable ||
            condition->kind == Kind::Alpha)
            names.push_back(condition->subject);
    }
    return names;
}

bool EndsWithPath(std::string_view path, std::string_view name) {
    if (path == name) return true;
    return path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/';
}

bool Named(const std::vector<GameContentCheck::CheckedObject>& objects, const std::string& name) {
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
        try {
            for (const ScriptStep& step : ScriptParser::ParseFile(script))
                for (const std::string& name : NamesOf(step))
                    if (!Named(objects, name))
                        result.problems.push_back({file, "line " + std::to_string(step.line),
                                                   "'" + step.text + "' names '" + name +
                                                       "', which no scene or template of the content holds"});
        } catch (const ScriptParseError& e) {
            result.problems.push_back({file, e.line() > 0 ? "line " + std::to_string(e.line()) : "",
                                       "the script cannot be played: " + e.reason()});
        }
    }
    return result;
}
