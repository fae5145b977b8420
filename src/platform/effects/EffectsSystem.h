// EffectsSystem: the current runtime's haptics state and a record of particle plays and stops (for
// headless runs, scenario dumps and tests).
#pragma once
#include <deque>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/Runtime.h"
#include "platform/effects/Haptics.h"

namespace engine {

class ParticleEffect;

class EffectsSystem : public System {
public:
    static constexpr size_t maxEntries = 512;

    enum class ParticleAction { Play, Stop, Finish };   // Finish: ran out its duration
    struct ParticleEntry {
        ParticleAction action;
        std::string object;    // the effect object's path
        glm::vec3 position;
        long frame;
    };

    EffectsSystem();
    ~EffectsSystem() override;
    static EffectsSystem& Current();   // of the current runtime

    void RecordParticle(const ParticleEffect& effect, ParticleAction action);
    const std::deque<ParticleEntry>& particleLog() const { return particles; }
    long particlePlays() const { return plays; }

    // Haptics state behind the Haptics facade.
    bool hapticsEnabled = true;
    HapticsOutput& hapticsOutput() { return *haptics; }
    void SetHapticsOutput(std::unique_ptr<HapticsOutput> output);

private:
    std::deque<ParticleEntry> particles;
    long plays = 0;
    std::unique_ptr<HapticsOutput> haptics;
};

}  // namespace engine
