#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"
#include "persistence/DialogData.h"

// The dialogue player as far as the game flow needs it: whether a conversation is up, the lines
// ever shown (saved under its object's name), and the standing start and end subscribers.
class DialogSystem : public engine::Singleton<DialogSystem> {
public:
    bool isShowDialogUI = false;
    std::vector<int> completedDialogList;
    // The line on screen, or the last one shown: a row of the dialogue table.
    const DialogData* dialogueData = nullptr;
    // The text that shows the line.
    engine::Ref<engine::Text> dialogueContent;

    engine::Event<> OnDialogStart;
    engine::Event<> OnDialogEnd;

    // Loads the completed list (empty when none is saved).
    void Init();
    bool IsPlayed(int dialogId) const;
    // The subscriber goes with `owner`.
    void RegisterOnDialogStartEvent(const engine::Object& owner, std::function<void()> callback);
    void RegisterOnDialogEndEvent(const engine::Object& owner, std::function<void()> callback);
};
