// PlayerCarryPackages: carrying packages from the package stand to the drive-thru.
#pragma once
#include "player/PlayerBaseState.h"

class PackageServicePrepareStand;

class PlayerCarryPackages : public PlayerBaseState {
public:
    void Enter(PlayerControllerManager* manager) override;
    void Tick(PlayerControllerManager* manager) override;
    void Exit(PlayerControllerManager* manager) override;
    void TriggerEnter(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerExit(PlayerControllerManager* manager, engine::Collider* other) override;
    void TriggerStay(PlayerControllerManager* manager, engine::Collider* other) override;

    // Seconds gathered towards the next transfer; the stand and the drive-thru share it.
    float timer = 0;
    // Both layers stay -1 until Enter looks them up by name.
    int nLayerPackageServiceStand = -1;
    int nLayerDriveTru = -1;

private:
    // Must hold before TakePackage is called, which does not test the stand again.
    bool CanPickUp(PlayerControllerManager* manager, PackageServicePrepareStand* stand) const;
    void TakePackage(PlayerControllerManager* manager, PackageServicePrepareStand* stand);
    // Does nothing without a drive-thru or a carried package.
    void DropPackage(PlayerControllerManager* manager, engine::Collider* other);
};
