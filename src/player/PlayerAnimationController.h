// PlayerAnimationController: foot-step particles, played by the events of the walking clip
// ("PlayRightFootParticle", "PlayLeftFootParticle").
#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class ParticleEffect;
}  // namespace engine

class PlayerAnimationController : public engine::Component {
public:
    void PlayRightFootParticle();
    void PlayLeftFootParticle();

    // Fields the scene sets; anim is taken from the same object when not set.
    engine::ParticleEffect* leftFootParticle = nullptr;
    engine::ParticleEffect* rightFootParticle = nullptr;
    engine::Animator* anim = nullptr;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int rightHandler = 0;
    int leftHandler = 0;
};
