/*
 * Passes four events of the sauce machine's animation on: three go to the customer manager and one
 * plays the splash, and an unset receiver is skipped. The handlers live from activation to
 * deactivation.
 */
#include "customers/SauceMachineAnimator.h"

#include "customers/CustomerManager.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleEffect.h"

void SauceMachineAnimator::StartAnimation() {
    if (cstmermanager) cstmermanager->DisableLastElement();
}

void SauceMachineAnimator::PlayParticle() {
    if (splashKetchup) splashKetchup->Play();
}

void SauceMachineAnimator::MiddleAnimation() {
    if (cstmermanager) cstmermanager->GetSaucedChips();
}

void SauceMachineAnimator::EndAnimation() {
    if (cstmermanager) cstmermanager->SellSaucedChips();
}

void SauceMachineAnimator::OnActivate() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    // The ids are kept so that OnDeactivate can remove exactly these handlers; otherwise a second
    // activation would handle each event twice.
    handlerIds = {animator->AddEventHandler("StartAnimation", [this] { StartAnimation(); }),
                  animator->AddEventHandler("PlayParticle", [this] { PlayParticle(); }),
                  animator->AddEventHandler("MiddleAnimation", [this] { MiddleAnimation(); }),
                  animator->AddEventHandler("EndAnimation", [this] { EndAnimation(); })};
}

void SauceMachineAnimator::OnDeactivate() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator)
        for (int id : handlerIds) animator->RemoveEventHandler(id);
    handlerIds.clear();
}
