/*
 * Takes packages from the package stand and hands them to the drive-thru, tracking them with the
 * manager's currentPackageCount. A package's slot is shown and counted as soon as it takes off, so
 * it can be dropped without waiting for the flight to end. Enter leaves the count as it finds it.
 * Contact acts at once, staying acts by the shared timer, and the last drop switches back to
 * wandering.
 */
#include "player/PlayerCarryPackages.h"

#include <algorithm>

#include "customers/DriveTruManager.h"
#include "customers/Package.h"
#include "customers/PackageServicePrepareStand.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "player/CarryHelpers.h"
#include "player/PlayerControllerManager.h"
#include "player/PlayerWanderState.h"

void PlayerCarryPackages::Enter(PlayerControllerManager* manager) {
    manager->TogglePackageSpline(true);
    nLayerPackageServiceStand = carry::Layer("PackageServiceStand");
    nLayerDriveTru = carry::Layer("DriveThru");
    carry::SetCarrying(manager, true);
    carry::Tutorial(25);
}

void PlayerCarryPackages::Tick(PlayerControllerManager* manager) {
    manager->MovePlayer();
    carry::SetCarrying(manager, true);
}

void PlayerCarryPackages::Exit(PlayerControllerManager* manager) {
    manager->TogglePackageSpline(false);
    carry::Tutorial(26);
    manager->DisableMaxText();
    carry::SetCarrying(manager, false);
}

void PlayerCarryPackages::TriggerExit(PlayerControllerManager* manager, engine::Collider* other) {}

// The list is tested as well as the count, because TakePackage reads its last element unchecked.
bool PlayerCarryPackages::CanPickUp(PlayerControllerManager* manager, PackageServicePrepareStand* stand) const {
    return stand && stand->PackageCount() > 0 && !stand->packageList.empty() &&
           manager->currentPackageCount < manager->MaxStackAmount();
}

void PlayerCarryPackages::TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) {
    if (carry::OnLayer(other, nLayerPackageServiceStand)) {
        auto* stand = carry::StationOf<PackageServicePrepareStand>(other);
        if (!CanPickUp(manager, stand)) return;
        carry::PlayStackSound();
        TakePackage(manager, stand);
    } else if (carry::OnLayer(other, nLayerDriveTru)) {
        DropPackage(manager, other);
    }
}

void PlayerCarryPackages::TriggerStay(PlayerControllerManager* manager, engine::Collider* other) {
    if (carry::OnLayer(other, nLayerPackageServiceStand)) {
        timer += engine::Time::Delta();
        auto* stand = carry::StationOf<PackageServicePrepareStand>(other);
        // The timer keeps growing while the stand is empty, so a package that appears after a long
        // wait is taken on the next frame.
        if (!CanPickUp(manager, stand) || timer < manager->stackSpeed()) return;
        carry::PlayStackSound();
        TakePackage(manager, stand);
        timer = 0;
    } else if (carry::OnLayer(other, nLayerDriveTru)) {
        timer += engine::Time::Delta();
        if (timer >= manager->stackSpeed()) DropPackage(manager, other);
    }
}

void PlayerCarryPackages::TakePackage(PlayerControllerManager* manager, PackageServicePrepareStand* stand) {
    // The package is only read here; PopTopPackage takes it off the stand further down, once its
    // flight has been started.
    Package* package = stand->packageList.back();
    const int last = int(manager->packages.size()) - 1;
    engine::SceneObject* slot = manager->packages[size_t(std::clamp(manager->currentPackageCount, 0, last))]->gameObject();
    // The real package flies and is hidden on landing, when it also lets go of its bottles. What
    // the character then carries is the slot object, a separate package of the manager.
    carry::Fly(package->gameObject(), slot->transform()->position(), 2, 0.2f, [package] {
        package->gameObject()->SetActive(false);
        package->ReleaseChildBottles();
    });
    // Uses the same 0.2 as the flight, so the package is turned upright by the time it lands.
    engine::Tweens::LocalRotate(package->transform(), glm::vec3(0), 0.2f);
    slot->SetActive(true);
    manager->currentPackageCount = std::clamp(manager->currentPackageCount + 1, 0, last);
    stand->PopTopPackage();
    if (manager->currentPackageCount >= manager->MaxStackAmount()) manager->GetMaxEffect();
}

void PlayerCarryPackages::DropPackage(PlayerControllerManager* manager, engine::Collider* other) {
    auto* driveThru = carry::StationOf<DriveTruManager>(other);
    if (!driveThru || manager->currentPackageCount <= 0) return;
    carry::PlayStackSound();
    // With 2 packages carried the top one is in slot 1. The check above keeps this index from
    // falling below 0.
    Package* item = manager->packages[size_t(manager->currentPackageCount - 1)];
    driveThru->PackagesIn(item);
    // Reset only after a successful drop, whether it came from entering or staying, so the next
    // one waits a full interval.
    timer = 0;
    item->gameObject()->SetActive(false);
    --manager->currentPackageCount;
    manager->DisableMaxText();
    if (manager->currentPackageCount == 0) manager->SwitchState(manager->wanderState.get());
}
