/*
 * Switches its two lists on a tap, saves their flags and raises OnChanged, in that order. LoadData
 * restores through ShowHideObjects::Apply what SaveData stored through Record, under the same
 * GetId name.
 */
#include "items/InteractableShowAndHideBox.h"

#include "items/ChapterSaveName.h"
#include "items/ShowHideObjects.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"

ESCAPE_RECORD(InteractableShowAndHideBox::InteractableShowAndHideData, ShowObj, HideObj)

void InteractableShowAndHideBox::OnPointerClick(engine::PointerEventData& eventData) {
    InteractableItemBase::OnPointerClick(eventData);
    ShowAndHide();
    OnChanged.Invoke();
}

void InteractableShowAndHideBox::ShowAndHide() {
    ShowHideObjects::Switch(ShowObj, HideObj);
    SaveData();
}

std::string InteractableShowAndHideBox::GetId() const { return ChapterSaveName(*this); }

void InteractableShowAndHideBox::SaveData() {
    if (!IsSaveData || (ShowObj.empty() && HideObj.empty())) return;
    ShowHideObjects::Record(ShowObj, HideObj, data.ShowObj, data.HideObj);
    SaveSystem::SaveByJSON(GetId(), data, true);
}

void InteractableShowAndHideBox::LoadData() {
    if (!IsSaveData) return;
    std::optional<InteractableShowAndHideData> stored = SaveSystem::LoadFromJSON<InteractableShowAndHideData>(GetId());
    if (!stored) {
        // Sized but not applied: a false flag in HideObj stands for a shown object, so applying
        // these would hide ShowObj and show HideObj.
        data = InteractableShowAndHideData{std::vector<bool>(ShowObj.size()), std::vector<bool>(HideObj.size())};
        return;
    }
    data = *stored;
    ShowHideObjects::Apply(ShowObj, HideObj, data.ShowObj, data.HideObj);
}

std::vector<std::string> InteractableShowAndHideBox::SaveNames() const {
    // Matches the test in SaveData, so a name is given only where a record can be written.
    if (!IsSaveData || (ShowObj.empty() && HideObj.empty())) return {};
    return {GetId()};
}
