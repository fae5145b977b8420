/*
 * Keeps a bounded log of particle events beside a running count of plays, and owns the output that
 * haptic impacts are sent to.
 */
#include "platform/effects/EffectsSystem.h"

#include <cassert>

#include "platform/effects/ParticleEffect.h"
#include "platform/time/Time.h"

namespace engine {

EffectsSystem::EffectsSystem() : haptics(std::make_unique<RecordingHapticsOutput>()) {}
EffectsSystem::~EffectsSystem() = default;

EffectsSystem& EffectsSystem::Current() {
    auto* system = Runtime::Current().Get<EffectsSystem>();
    assert(system && "EffectsSystem is not installed");
    return *system;
}

void EffectsSystem::RecordParticle(const ParticleEffect& effect, ParticleAction action) {
    if (action == ParticleAction::Play) ++plays;
    // Dropping the oldest entry holds the log at maxEntries, while plays keeps counting past it.
    if (particles.size() >= maxEntries) particles.pop_front();
    particles.push_back({action, effect.gameObject()->Path(), effect.transform()->position(), Time::FrameCount()});
}

void EffectsSystem::SetHapticsOutput(std::unique_ptr<HapticsOutput> output) {
    // Null becomes a fresh recorder, so hapticsOutput() always has an object to return.
    haptics = output ? std::move(output) : std::make_unique<RecordingHapticsOutput>();
}

}  // namespace engine
