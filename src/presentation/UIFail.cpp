#include "presentation/UIFail.h"

#include "core/EventManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

namespace {
constexpr glm::vec3 punch{0, -50, 0};
constexpr float punchSeconds = 50;
constexpr int punchVibrato = 1;
constexpr float punchElasticity = 5;
}  // namespace

void UIFail::OnActivate() {
    if (EventManager* hub = EventManager::Instance()) {
        subscriptions.Add(hub->LevelCompleted, this, &UIFail::CompletedUI);
        subscriptions.Add(hub->LevelFailed, this, &UIFail::FailedUI);
        subscriptions.Add(hub->OnPrepareLevel, this, &UIFail::PrepareLevel);
        subscriptions.Add(hub->OnTapToPlay, this, &UIFail::TapToPlay);
    }
    if (emoji) engine::Tweens::PunchPosition(emoji->transform(), punch, punchSeconds, punchVibrato, punchElasticity);
}

void UIFail::Retry() {
    gameObject()->SetActive(false);
    if (EventManager* hub = EventManager::Instance()) hub->PrepareLevel();
}

void UIFail::OnDeactivate() { subscriptions.Clear(); }
