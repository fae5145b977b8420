#include "presentation/UICompleted.h"

#include "core/EventManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/SceneObject.h"

void UICompleted::OnActivate() {
    if (EventManager* hub = EventManager::Instance()) {
        subscriptions.Add(hub->LevelCompleted, this, &UICompleted::CompletedUI);
        subscriptions.Add(hub->LevelFailed, this, &UICompleted::FailedUI);
        subscriptions.Add(hub->OnPrepareLevel, this, &UICompleted::PrepareLevel);
        subscriptions.Add(hub->OnTapToPlay, this, &UICompleted::TapToPlay);
    }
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
