#include "presentation/UICompleted.h"

#include "core/EventManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/SceneObject.h"

void UICompleted::OnActivate() {
    if (EventManager* hub = EventManager::Instance()) {
        hub->LevelCompleted.Subscribe(this, &UICompleted::CompletedUI);
        hub->LevelFailed.Subscribe(this, &UICompleted::FailedUI);
        hub->OnPrepareLevel.Subscribe(this, &UICompleted::PrepareLevel);
        hub->OnTapToPlay.Subscribe(this, &UICompleted::TapToPlay);
    }
    if (originAnim) originAnim->speed = 1;
    multiplierOpen = true;
    ShowParts(true);
}

void UICompleted::OnDeactivate() {
    if (EventManager* hub = EventManager::Instance()) {
        hub->LevelCompleted.Unsubscribe(this, &UICompleted::CompletedUI);
        hub->LevelFailed.Unsubscribe(this, &UICompleted::FailedUI);
        hub->OnPrepareLevel.Unsubscribe(this, &UICompleted::PrepareLevel);
        hub->OnTapToPlay.Unsubscribe(this, &UICompleted::TapToPlay);
    }
}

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
