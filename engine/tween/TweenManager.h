#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Tween;

// Owns and advances every tween; the runtime updates it in the Tweens phase of each frame. Game
// code reaches it through the Tweens facade, whose header states the timing rules.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // One pass: advances every playing tween by the time the runtime's clock moved since the last
    // pass (scaled game time), then frees the tweens that ended.
    void Update();
    // Tweens driven by the manager (a sequence counts once) that are neither killed nor completed.
    size_t activeCount() const;

    // Takes over a new tween; it gets its first update in the current frame's pass, or in the next
    // pass if this frame's has already run.
    Tween& Add(std::unique_ptr<Tween> tween);

    // Each returns how many tweens it ended. Tweens inside a sequence are reached through it.
    int Kill(const Object* target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;

    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease);

    // The runtime's frame number (-1 without a runtime).
    int currentFrame() const;

private:
    friend class Sequence;
    friend class Tween;

    // Hands a tween that the manager drives over to a sequence (null if the manager does not hold it).
    std::unique_ptr<Tween> Release(Tween& tween);
    void NoteEnded() { dirty_ = true; }
    void Compact();
    template <class Match>
    int KillWhere(Match&& match, bool complete);

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> freed_;
    double lastTime_ = 0;
    Ease defaultEase_ = Ease::OutQuad;
    bool dirty_ = false;
};

}  // namespace engine
