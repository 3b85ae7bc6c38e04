/*
 * Runs the base tap response first, so OnClick can wait for its dialogue.
 */
#include "items/InteractableCallBack.h"

void InteractableCallBack::OnPointerClick(engine::PointerEventData& eventData) {
    InteractableItemBase::OnPointerClick(eventData);
    if (isWaitDialog)
        WaitDialogueEnd([this] { OnClick.Invoke(); });
    else
        OnClick.Invoke();
}
