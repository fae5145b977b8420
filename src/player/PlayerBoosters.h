// PlayerBoosters: the shoe, glove and vehicle the offers give the character. A rewarded one lasts
// three minutes (faster feet, a fifth more capacity, or a ride that doubles capacity and adds
// speed) and shows its props while it lasts; a bought one stays for good.
#pragma once
#include "platform/routine/Routine.h"

class PlayerControllerManager;

namespace engine {
class SceneObject;
}

class PlayerBoosters {
public:
    static constexpr float boosterSeconds = 180;

    explicit PlayerBoosters(PlayerControllerManager& character) : character(character) {}

    void ShoeUpgrade();
    void GloveUpgrade();
    void VehicleUpgrade();
    void GetShoeUpgradePermament();
    void GetVehiclePermament();
    void SwapAnimators();   // walking or riding clips, keeping whether the character carries

private:
    engine::Routine ShoeBooster();
    engine::Routine GloveBooster();
    engine::Routine VehicleBooster();
    void EndShoeBooster();
    void EndGloveBooster();
    void EndVehicleBooster();
    void Ride(bool riding);

    PlayerControllerManager& character;
    float shoeTimeLeft = 0;
    float gloveTimeLeft = 0;
    float vehicleTimeLeft = 0;
};
