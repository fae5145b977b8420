/*
 * Shared moves of the worker states, kept free of state of their own: whatever must be remembered,
 * such as the time the hands are busy, lives in the manager passed in. Walking and posing do
 * nothing when the worker lacks an agent or animator.
 */
#include "workers/WorkerSteps.h"

#include <algorithm>

#include "core/IdleLevelDataManager.h"
#include "customers/PackageServicePrepareStand.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "workers/WorkerAIManager.h"

namespace worker_steps {

IdleLevelDataManager* Level() { return IdleLevelDataManager::Instance(); }

glm::vec3 PointOf(const engine::Transform* point, const engine::Transform* fallback) {
    if (point) return point->position();
    return fallback ? fallback->position() : glm::vec3(0);
}

glm::vec3 DeliverPoint(const PackageServicePrepareStand* stand) { return PointOf(stand->deliverPosition, stand->transform()); }

void WalkTo(WorkerAIManager* manager, const glm::vec3& point) {
    if (manager->agent) manager->agent->SetDestination(point);
}

void BackToDeciding(WorkerAIManager* manager) { manager->SwitchState(manager->decisionState.get()); }

float DistanceTo(const WorkerAIManager* manager, const glm::vec3& point) {
    // Height counts too, so a target point set well above the floor may never come within a
    // state's arrival distance.
    return glm::distance(manager->transform()->position(), point);
}

void ShowCarrying(WorkerAIManager* manager, bool carrying) {
    if (manager->anim) manager->anim->SetBool("isCarrying", carrying);
}

void FlyIntoStack(WorkerAIManager* manager, engine::SceneObject* flying, engine::SceneObject* carried) {
    if (!flying || !carried) return;
    manager->HoldHands(jumpTime);
    // The target is the slot's position at take-off; a worker that walks on during the jump is not
    // followed.
    engine::Tweens::Jump(flying->transform(), carried->transform()->position(), jumpHeight, jumpCount, jumpTime)
        .OnComplete([flying, carried] {
            flying->SetActive(false);
            carried->SetActive(true);
        });
}

int TakeCount(int available, const WorkerAIManager* manager, int firstFree) {
    int room = WorkerAIManager::carriedItemsPerKind - firstFree;
    // The smallest limit wins: 5 available, 3 per trip and 18 slots used leaves min(5, 3, 2) = 2.
    // The outer max turns a negative result into 0, so callers can loop on it directly.
    return std::max(0, std::min({available, manager->MaxStackAmount, room}));
}

}  // namespace worker_steps
