/*
 * Listens to the animator on its own object and forwards the two magic events to rMan; without an
 * animator no handler is added, and without rMan the events do nothing.
 */
#include "customers/RichManAnimationController.h"

#include "customers/RichManController.h"
#include "platform/animation/Animator.h"

void RichManAnimationController::OnStart() {
    auto* anim = GetComponent<engine::Animator>();
    if (!anim) return;
    anim->AddEventHandler("OnMagicAnimationStart", [this] { OnMagicAnimationStart(); });
    anim->AddEventHandler("OnMagicAnimationEnd", [this] { OnMagicAnimationEnd(); });
}

void RichManAnimationController::OnMagicAnimationStart() {
    if (rMan) rMan->OnMagicAnimStart();
}

void RichManAnimationController::OnMagicAnimationEnd() {
    if (rMan) rMan->OnMagicAnimEnd();
}
