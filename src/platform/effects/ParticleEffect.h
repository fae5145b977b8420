// ParticleEffect: a burst or stream of particles at its object. Play() starts it from the beginning;
// a non-looping effect stops by itself after `duration` seconds of game time, a looping one plays
// until Stop(). Deactivating the object stops it. Plays and stops are recorded by the effects system.
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class ParticleEffect : public Component {
public:
    void Play();            // ignored while the object is inactive
    void Stop();
    bool isPlaying() const { return playing; }
    float elapsed() const { return playedTime; }   // since the last Play

    float duration = 1;     // seconds
    bool loop = false;
    bool playOnAwake = false;   // plays each time the effect becomes active
    glm::vec4 color{1};     // what the renderer draws
    float size = 0.3f;

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    float playedTime = 0;
    bool playing = false;
};

}  // namespace engine
