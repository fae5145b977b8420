/*
 * Passes the player's arrival and departure on to the window, if one is set.
 */
#include "customers/DriveThruPlayerIn.h"

#include "customers/DriveTruManager.h"

void DriveThruPlayerIn::PlayerEntered() {
    if (driveThruPrepareStand) driveThruPrepareStand->PlayerIn();
}

void DriveThruPlayerIn::PlayerLeft() {
    if (driveThruPrepareStand) driveThruPrepareStand->PlayerOut();
}
