/*
 * Shows the claim parts on activation and hides them on either button, while level-flow
 * subscriptions last from activation to deactivation.
 */
#include "presentation/UICompleted.h"

#include "core/EventManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/SceneObject.h"
#include "presentation/LevelFlow.h"

void UICompleted::OnActivate() {
    if (EventManager* hub = EventManager::Instance()) FollowLevelFlow(subscriptions, *hub, this);
    // GetClaim leaves the speed at 0, so a panel shown again needs it restored here.
    if (originAnim) originAnim->speed = 1;
    multiplierOpen = true;
    ShowParts(true);
}

void UICompleted::OnDeactivate() { subscriptions.Clear(); }

void UICompleted::GetClaim() {
    ShowParts(false);
    if (originAnim) originAnim->speed = 0;
}

void UICompleted::NextLevel() {
    ShowParts(false);
    if (EventManager* hub = EventManager::Instance()) hub->PrepareLevel();
}

void UICompleted::ClaimRewarded() {}

void UICompleted::ShowParts(bool shown) {
    if (UIClaim) UIClaim->SetActive(shown);
    if (UIThanks) UIThanks->SetActive(shown);
}
