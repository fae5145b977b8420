/*
 * Plays a foot's particle when the animator raises that foot's event.
 */
#include "player/PlayerAnimationController.h"

#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"

void PlayerAnimationController::OnCreate() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (!anim) return;
    rightHandler = anim->AddEventHandler("PlayRightFootParticle", [this] { PlayRightFootParticle(); });
    leftHandler = anim->AddEventHandler("PlayLeftFootParticle", [this] { PlayLeftFootParticle(); });
}

void PlayerAnimationController::OnDestroy() {
    // OnCreate registers handlers only when an animator exists, so the same check guards their
    // removal. They capture this and must not outlive the component.
    if (!anim) return;
    anim->RemoveEventHandler(rightHandler);
    anim->RemoveEventHandler(leftHandler);
}

void PlayerAnimationController::PlayRightFootParticle() {
    if (rightFootParticle) rightFootParticle->Play();
}

void PlayerAnimationController::PlayLeftFootParticle() {
    if (leftFootParticle) leftFootParticle->Play();
}
