#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A one-shot particle effect that says when it is over: when first enabled it asks its particle
// system to call back when it stops, and raises OnPlayOver then.
class VfxListener : public engine::Component {
public:
    engine::Event<> OnPlayOver;

    void Start() override;
    void OnParticleSystemStopped() override { OnPlayOver.Invoke(); }
};
