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
        hub->LevelCompleted.Subscribe(this, &UIFail::CompletedUI);
        hub->LevelFailed.Subscribe(this, &UIFail::FailedUI);
        hub->OnPrepareLevel.Subscribe(this, &UIFail::PrepareLevel);
        hub->OnTapToPlay.Subscribe(this, &UIFail::TapToPlay);
    }
    if (emoji) engine::Tweens::PunchPosition(emoji->transform(), punch, punchSeconds, punchVibrato, punchElasticity);
}

void UIFail::Retry() {
    gameObject()->SetActive(false);
    if (EventManager* hub = EventManager::Instance()) hub->PrepareLevel();
}

void UIFail::OnDeactivate() {
    if (EventManager* hub = EventManager::Instance()) {
        hub->LevelCompleted.Unsubscribe(this, &UIFail::CompletedUI);
        hub->LevelFailed.Unsubscribe(this, &UIFail::FailedUI);
        hub->OnPrepareLevel.Unsubscribe(this, &UIFail::PrepareLevel);
        hub->OnTapToPlay.Unsubscribe(this, &UIFail::TapToPlay);
    }
}
