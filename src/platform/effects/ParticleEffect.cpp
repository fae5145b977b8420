/*
 * Tracks whether an effect is playing and for how long, and reports each change to the effects
 * system.
 */
#include "platform/effects/ParticleEffect.h"

#include "platform/Runtime.h"
#include "platform/effects/EffectsSystem.h"
#include "platform/time/Time.h"

namespace engine {

namespace {

void Record(const ParticleEffect& effect, EffectsSystem::ParticleAction action) {
    // With no EffectsSystem installed the effect still plays, just unrecorded.
    if (auto* effects = Runtime::Current().Get<EffectsSystem>()) effects->RecordParticle(effect, action);
}

}  // namespace

void ParticleEffect::Play() {
    if (!isActiveAndEnabled()) return;
    playing = true;
    playedTime = 0;
    Record(*this, EffectsSystem::ParticleAction::Play);
}

void ParticleEffect::Stop() {
    // An effect that already finished logs no Stop when its object is deactivated.
    if (!playing) return;
    playing = false;
    Record(*this, EffectsSystem::ParticleAction::Stop);
}

void ParticleEffect::OnActivate() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnDeactivate() { Stop(); }

void ParticleEffect::OnFrame() {
    if (!playing) return;
    playedTime += Time::Delta();
    // With duration 1 and frames of 0.4 seconds, it finishes on the third frame, at 1.2.
    if (loop || playedTime < duration) return;
    playing = false;
    Record(*this, EffectsSystem::ParticleAction::Finish);
}

}  // namespace engine
