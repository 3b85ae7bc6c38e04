/*
 * Runs a marker back and forth on an endless tween and judges where it stands when stopped. Start
 * records the initial pose and begins the swing, Stop ends it and sets lastHit, and Play restores
 * the pose and swings again. isPlaying makes Stop and Play exclude each other.
 */
#include "util/QteGame.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

void QteGame::Start() {
    if (!moveTrans || !targetRange) {
        engine::Log::Error("QteGame on \"" + gameObject().name() + "\" needs its moving marker and target range");
        return;
    }
    startPosition_ = moveTrans->localPosition();
    startRotation_ = moveTrans->localRotation();
    if (playButton) playButton->onClick.AddListener(*this, [this] { Play(); });
    Swing();
}

void QteGame::Swing() {
    // The current height is kept, so the marker moves only sideways across the bar.
    const engine::Vector3 turn{kTurnX, moveTrans->localPosition().y, 0};
    engine::Tweens::LocalMove(*moveTrans, turn, kPassSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(kTweenId);
    isPlaying = true;
}

void QteGame::Update() {
    if (isPlaying && engine::Input::GetKeyDown(engine::Key::S)) Stop();
}

void QteGame::Stop() {
    if (!isPlaying || !moveTrans || !targetRange) return;
    engine::Tweens::Kill(kTweenId);
    isPlaying = false;
    const float half = targetRange->rect().width / 2;
    // Both x values are local, so marker and range need the same parent space. A range at 100 with
    // width 80 accepts 60 to 140, ends included.
    lastHit = std::abs(moveTrans->localPosition().x - targetRange->localPosition().x) <= half;
    engine::Log::Info(lastHit ? "qte成功" : "qte失败");
    if (playButton) playButton->gameObject().SetActive(true);
}

void QteGame::Play() {
    if (isPlaying || !moveTrans) return;
    // The tween starts from the current position, so without this reset the swing would run
    // between the stopping point and kTurnX.
    moveTrans->SetLocalPosition(startPosition_);
    moveTrans->SetLocalRotation(startRotation_);
    if (playButton) playButton->gameObject().SetActive(false);
    Swing();
}
