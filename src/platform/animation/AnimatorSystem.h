// AnimatorSystem: advances every active, enabled Animator once a frame by the scaled frame time.
// Animators join its list on activation and leave on deactivation, so nothing walks the scene.
#pragma once
#include <vector>

#include "platform/Runtime.h"

namespace engine {

class Animator;

class AnimatorSystem : public System {
public:
    void Frame(float delta) override;

    void Join(Animator* animator);
    void Leave(Animator* animator);
    int activeCount() const { return int(animators.size()) - holes; }

private:
    void Compact();

    std::vector<Animator*> animators;   // holes are null until the frame's end
    int holes = 0;
};

}  // namespace engine
