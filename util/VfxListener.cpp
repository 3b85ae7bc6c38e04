/*
 * Start sets the particle system's stop action to Callback, which OnParticleSystemStopped relies
 * on to raise OnPlayOver; without a particle system it only warns.
 */
#include "util/VfxListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

void VfxListener::Start() {
    if (auto* particles = gameObject().GetComponent<engine::ParticleSystem>()) {
        particles->SetStopAction(engine::ParticleSystem::StopAction::Callback);
    } else {
        engine::Log::Warning("VfxListener on \"" + gameObject().name() + "\" has no particle system to listen to");
    }
}
