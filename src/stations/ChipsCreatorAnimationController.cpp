#include "stations/ChipsCreatorAnimationController.h"

#include "platform/animation/Animator.h"
#include "stations/StandManager.h"
#include "tutorial/TutorialManager.h"

namespace {

constexpr int bottlesFilledStep = 8;

}  // namespace

void ChipsCreatorAnimationController::OnStart() {
    animator = GetComponent<engine::Animator>();
    if (!animator) return;
    animator->AddEventHandler("RemoveLastElement", [this] { RemoveLastElement(); });
    animator->AddEventHandler("GetBottle", [this] { GetBottle(); });
}

// The shelf's room is tested only when a cycle starts, so a cycle begun one short of capacity
// still fills three bottles.
void ChipsCreatorAnimationController::OnFrame() {
    if (!creator || !animator) return;
    if (!animator->IsInState(workState) && creator->isReadyToCook() && creator->isNotStillMaxed()) animator->Play(workState);
}

void ChipsCreatorAnimationController::GetBottle() {
    if (!creator) return;
    for (int i = 0; i < bottlesPerChip; ++i) creator->GetBottleIn();
    if (auto* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(bottlesFilledStep);
}

void ChipsCreatorAnimationController::RemoveLastElement() {
    if (creator) creator->RemoveLastElement();
}
