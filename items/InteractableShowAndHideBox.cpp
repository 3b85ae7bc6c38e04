#include "items/InteractableShowAndHideBox.h"

#include <algorithm>

#include "items/ChapterSaveName.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"

ESCAPE_RECORD(InteractableShowAndHideBox::InteractableShowAndHideData, ShowObj, HideObj)

void InteractableShowAndHideBox::OnPointerClick(engine::PointerEventData& eventData) {
    InteractableItemBase::OnPointerClick(eventData);
    ShowAndHide();
    OnChanged.Invoke();
}

void InteractableShowAndHideBox::ShowAndHide() {
    for (const auto& obj : HideObj)
        if (obj) obj->SetActive(false);
    for (const auto& obj : ShowObj)
        if (obj) obj->SetActive(true);
    SaveData();
}

std::string InteractableShowAndHideBox::GetId() const { return ChapterSaveName(*this); }

void InteractableShowAndHideBox::SaveData() {
    if (!IsSaveData || (ShowObj.empty() && HideObj.empty())) return;
    data.ShowObj.resize(ShowObj.size());
    data.HideObj.resize(HideObj.size());
    for (size_t i = 0; i < ShowObj.size(); ++i) data.ShowObj[i] = ShowObj[i] && ShowObj[i]->activeInHierarchy();
    for (size_t i = 0; i < HideObj.size(); ++i) data.HideObj[i] = !(HideObj[i] && HideObj[i]->activeInHierarchy());
    SaveSystem::SaveByJSON(GetId(), data, true);
}

void InteractableShowAndHideBox::LoadData() {
    if (!IsSaveData) return;
    std::optional<InteractableShowAndHideData> stored = SaveSystem::LoadFromJSON<InteractableShowAndHideData>(GetId());
    if (!stored) {
        data = InteractableShowAndHideData{std::vector<bool>(ShowObj.size()), std::vector<bool>(HideObj.size())};
        return;
    }
    data = *stored;
    for (size_t i = 0; i < std::min(ShowObj.size(), data.ShowObj.size()); ++i)
        if (ShowObj[i]) ShowObj[i]->SetActive(data.ShowObj[i]);
    for (size_t i = 0; i < std::min(HideObj.size(), data.HideObj.size()); ++i)
        if (HideObj[i]) HideObj[i]->SetActive(!data.HideObj[i]);
}

std::vector<std::string> InteractableShowAndHideBox::SaveNames() const {
    if (!IsSaveData || (ShowObj.empty() && HideObj.empty())) return {};
    return {GetId()};
}
