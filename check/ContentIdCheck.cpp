/*
 * Looks up the table ids that an object's components name and turns each failed lookup into a
 * problem. Check walks the components, Holds does the lookup in DataManager, and Missing words the
 * message for the same table, so a new table needs a case in both. The lookups only mean something
 * once DataManager's tables are loaded.
 */
#include "check/ContentIdCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "persistence/DataManager.h"
#include "util/IContentIds.h"

namespace {

// Whether the table holds the id, and the words for the message when it does not.
bool Holds(IContentIds::Table table, int id) {
    switch (table) {
        case IContentIds::Table::Item:
            return DataManager::FindItemDataByID(id) != nullptr;
        case IContentIds::Table::Dialogue:
            return DataManager::FindDialogDataByID(id) != nullptr;
        case IContentIds::Table::Hint:
            return DataManager::FindTipDataByID(id) != nullptr;
    }
    // Reached only by a value outside the three cases, which then counts as missing.
    return false;
}

std::string Missing(IContentIds::Table table, int id) {
    switch (table) {
        case IContentIds::Table::Item:
            return "the item " + std::to_string(id) + " is not in ItemData";
        case IContentIds::Table::Dialogue:
            return "the dialogue line " + std::to_string(id) + " is not in DialogueData";
        case IContentIds::Table::Hint:
            return "the hint " + std::to_string(id) + " is not in AdTip";
    }
    return "";
}

}  // namespace

std::vector<engine::LoadProblem> ContentIdCheck::Check(const engine::GameObject& object, const std::string& file,
                                                       const std::string& path) {
    std::vector<engine::LoadProblem> problems;
    for (const auto& component : object.components()) {
        // A component that names no ids fails the cast and is passed over.
        const auto* user = dynamic_cast<const IContentIds*>(component.get());
        if (!user) continue;
        for (const IContentIds::Use& use : user->ContentIds())
            if (!Holds(use.table, use.id))
                problems.push_back({file, path,
                                    engine::TypeNameOf(*component) + ": " + Missing(use.table, use.id) + " (" +
                                        use.what + ")"});
    }
    return problems;
}
