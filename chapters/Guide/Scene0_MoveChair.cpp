/*
 * Refreshes the chair's reach flag before the base handles a release, but after it has restored
 * the position.
 */
#include "chapters/Guide/Scene0_MoveChair.h"

void Scene0_MoveChair::OnPointerUp(engine::PointerEventData& eventData) {
    UpdateInTargetRange();
    DragObj::OnPointerUp(eventData);
}

void Scene0_MoveChair::LoadData() {
    DragObj::LoadData();
    UpdateInTargetRange();
}

void Scene0_MoveChair::UpdateInTargetRange() { inTargetRange = transform().position().x > kTargetX; }
