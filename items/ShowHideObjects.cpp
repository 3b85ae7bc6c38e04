/*
 * Switches two object lists and turns their state into flags and back, with true meaning the
 * switched state in both: shown for one list, hidden for the other. Empty references are skipped
 * when switching.
 */
#include "items/ShowHideObjects.h"

#include <algorithm>

void ShowHideObjects::Switch(const Objects& show, const Objects& hide) {
    // An object in both lists ends up shown, since the show loop runs last.
    for (const auto& obj : hide)
        if (obj) obj->SetActive(false);
    for (const auto& obj : show)
        if (obj) obj->SetActive(true);
}

void ShowHideObjects::Record(const Objects& show, const Objects& hide, std::vector<bool>& showFlags,
                             std::vector<bool>& hideFlags) {
    showFlags.resize(show.size());
    hideFlags.resize(hide.size());
    for (size_t i = 0; i < show.size(); ++i) showFlags[i] = show[i] && show[i]->activeInHierarchy();
    // An object under an inactive parent counts as hidden. An empty reference gives true here, but
    // false in the show list.
    for (size_t i = 0; i < hide.size(); ++i) hideFlags[i] = !(hide[i] && hide[i]->activeInHierarchy());
}

void ShowHideObjects::Apply(const Objects& show, const Objects& hide, const std::vector<bool>& showFlags,
                            const std::vector<bool>& hideFlags) {
    for (size_t i = 0; i < std::min(show.size(), showFlags.size()); ++i)
        if (show[i]) show[i]->SetActive(showFlags[i]);
    for (size_t i = 0; i < std::min(hide.size(), hideFlags.size()); ++i)
        if (hide[i]) hide[i]->SetActive(!hideFlags[i]);
}
