#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

// A timing test: a marker swings between its start and kTurnX without end; the S key stops it, a
// hit when the marker lies within the target range. The play button then starts it again.
class QteGame : public engine::Component {
public:
    static constexpr float kTurnX = 270;
    static constexpr float kPassSeconds = 1;
    static constexpr const char* kTweenId = "QTE";

    engine::Ref<engine::Transform> moveTrans;
    engine::Ref<engine::RectTransform> targetRange;
    engine::Ref<engine::Button> playButton;

    bool isPlaying = false;
    // The outcome of the last stop.
    bool lastHit = false;

    void Start() override;
    void Update() override;

    // Stops the marker and tells whether it lies within the target range.
    void Stop();
    // Back to the start position and rotation, and the marker swings again.
    void Play();

private:
    engine::Vector3 startPosition_{0, 0, 0};
    engine::Quaternion startRotation_ = engine::Quaternion(1, 0, 0, 0);

    void Swing();
};
