// DriveThruPlayerIn: the trigger volume of the drive-thru window's spot, where the player mans it.
#pragma once
#include "customers/PlayerSpot.h"

class DriveTruManager;

class DriveThruPlayerIn : public PlayerSpot {
public:
    DriveTruManager* driveThruPrepareStand = nullptr;   // set by the scene

protected:
    void PlayerEntered() override;
    void PlayerLeft() override;
};
