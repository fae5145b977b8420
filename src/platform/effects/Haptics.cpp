/*
 * Routes impact requests to the output held by the current runtime's EffectsSystem, and provides
 * the output that records them. The facade stores nothing itself, so the switch and output belong
 * to the runtime.
 */
#include "platform/effects/Haptics.h"

#include "platform/effects/EffectsSystem.h"
#include "platform/time/Time.h"

namespace engine {

void RecordingHapticsOutput::Impact(HapticImpact kind) {
    ++counts[size_t(kind)];
    // Only the log is trimmed: after 513 impacts it has 512 entries, while the counts add up to
    // 513.
    if (log.size() >= maxEntries) log.pop_front();
    log.push_back({kind, Time::FrameCount()});
}

void RecordingHapticsOutput::Clear() {
    log.clear();
    counts.fill(0);
}

void Haptics::Light() { Play(HapticImpact::Light); }
void Haptics::Soft() { Play(HapticImpact::Soft); }

void Haptics::Play(HapticImpact kind) {
    EffectsSystem& effects = EffectsSystem::Current();
    if (effects.hapticsEnabled) effects.hapticsOutput().Impact(kind);
}

bool Haptics::enabled() { return EffectsSystem::Current().hapticsEnabled; }
void Haptics::SetEnabled(bool value) { EffectsSystem::Current().hapticsEnabled = value; }
void Haptics::SetOutput(std::unique_ptr<HapticsOutput> output) { EffectsSystem::Current().SetHapticsOutput(std::move(output)); }
HapticsOutput& Haptics::output() { return EffectsSystem::Current().hapticsOutput(); }

RecordingHapticsOutput* Haptics::recording() {
    // The cast gives null when another kind of output is plugged in.
    return dynamic_cast<RecordingHapticsOutput*>(&EffectsSystem::Current().hapticsOutput());
}

}  // namespace engine
