/*
 * Follows the level flow while active and replays the face's punch on each activation.
 */
#include "presentation/UIFail.h"

#include "core/EventManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "presentation/LevelFlow.h"

namespace {
constexpr glm::vec3 punch{0, -50, 0};
constexpr float punchSeconds = 50;
constexpr int punchVibrato = 1;
constexpr float punchElasticity = 5;
}  // namespace

void UIFail::OnActivate() {
    if (EventManager* hub = EventManager::Instance()) FollowLevelFlow(subscriptions, *hub, this);
    if (emoji) engine::Tweens::PunchPosition(emoji->transform(), punch, punchSeconds, punchVibrato, punchElasticity);
}

void UIFail::Retry() {
    // The panel closes first, and does so even when there is no EventManager to prepare the level.
    gameObject()->SetActive(false);
    if (EventManager* hub = EventManager::Instance()) hub->PrepareLevel();
}

void UIFail::OnDeactivate() { subscriptions.Clear(); }
