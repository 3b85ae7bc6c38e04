#include "puzzles/Example/TurnDialsGame/TurnDial.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "puzzles/Example/TurnDialsGame/TurnDialsGame.h"

namespace {

engine::Vector3 Upright(int turn) { return {0, 0, -90.0f * static_cast<float>(turn)}; }

}  // namespace

void TurnDial::SetTurn(int turn, bool animate, std::function<void()> done) {
    turn_ = turn;
    if (!animate) {
        // A turn under way ends where it stands: its end would show the old target.
        engine::Tweens::Kill(&transform());
        transform().SetLocalEulerAngles(Upright(turn));
        return;
    }
    // Always a quarter turn on, so 3 -> 0 turns clockwise rather than back.
    engine::Tweens::LocalRotate(transform(), {0, 0, -90}, kTurnSeconds, engine::RotateMode::LocalAxisAdd)
        .OnComplete([this, turn, done = std::move(done)] {
            transform().SetLocalEulerAngles(Upright(turn));
            if (done) done();
        });
}

void TurnDial::OnPointerClick(engine::PointerEventData&) {
    if (TurnDialsGame* game = gameObject().GetComponentInParent<TurnDialsGame>(true)) game->Turn(*this);
}
