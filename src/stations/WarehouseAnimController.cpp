/*
 * Couples the chips creator to its animation: OnFrame starts the clip when a batch can be made,
 * and the clip's events call back to move the stock.
 */
#include "stations/WarehouseAnimController.h"

#include "platform/animation/Animator.h"
#include "stations/ChipsCreator.h"
#include "tutorial/TutorialManager.h"

namespace {

constexpr int batchDoneStep = 6;

}  // namespace

void WarehouseAnimController::OnStart() {
    anim = GetComponent<engine::Animator>();
    // Without an animator no events are hooked up, and OnFrame only updates the max text.
    if (!anim) return;
    anim->AddEventHandler("GetPatatos", [this] { GetPatatos(); });
    anim->AddEventHandler("GetPatatoCreate", [this] { GetPatatoCreate(); });
}

void WarehouseAnimController::OnFrame() {
    if (!manager) return;
    // The state test keeps a running clip from being restarted every frame.
    if (anim && !anim->IsInState(workState) && manager->hasEnoughPlant() && manager->hasRoomForBatch()) anim->Play(workState);
    manager->ToggleMaxText(!manager->isIsMaxed());
}

void WarehouseAnimController::GetPatatos() {
    if (manager) manager->GetPatatoes();
}

void WarehouseAnimController::GetPatatoCreate() {
    if (!manager) return;
    manager->GetChips();
    if (auto* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(batchDoneStep);
    manager->ToggleMaxText(false);
}
