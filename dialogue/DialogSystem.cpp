#include "dialogue/DialogSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "persistence/SaveSystem.h"

void DialogSystem::Init() {
    completedDialogList = SaveSystem::LoadFromJSON<std::vector<int>>(gameObject().name()).value_or(std::vector<int>{});
    engine::Log::Info(std::to_string(completedDialogList.size()));
}

bool DialogSystem::IsPlayed(int dialogId) const {
    return std::find(completedDialogList.begin(), completedDialogList.end(), dialogId) != completedDialogList.end();
}

void DialogSystem::RegisterOnDialogStartEvent(const engine::Object& owner, std::function<void()> callback) {
    OnDialogStart.AddListener(owner, std::move(callback));
}

void DialogSystem::RegisterOnDialogEndEvent(const engine::Object& owner, std::function<void()> callback) {
    OnDialogEnd.AddListener(owner, std::move(callback));
}

std::vector<std::string> DialogSystem::SaveNames() const { return {gameObject().name()}; }
