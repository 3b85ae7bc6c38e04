#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

// One dial of the dial row: how many quarter turns clockwise it stands from upright, shown as its
// rotation. A tap goes to the row (TurnDialsGame), which turns it and its neighbours.
class TurnDial : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr float kTurnSeconds = 0.25f;

    // ---- set in the scene ----
    // The quarter turns of the start layout (0 to 3).
    int startTurn = 0;

    int turn() const { return turn_; }
    // Shows `turn` quarter turns; animated, the dial turns on clockwise and `done` runs at the end.
    void SetTurn(int turn, bool animate, std::function<void()> done = {});

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    int turn_ = 0;
};
