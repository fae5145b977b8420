/*
 * Applies boosters by writing straight into the character's fields: bonuses, props, animator and
 * model height. A timed booster is a routine whose handle is kept on the character; it sets its
 * effects, counts boosterSeconds down frame by frame and finishes through its End method. The
 * permanent versions start no countdown and stop a timed run that is still going. A stopped
 * routine never reaches its End method, so the code that stops it has to take back bonuses itself.
 */
#include "player/PlayerBoosters.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "player/PlayerControllerManager.h"

namespace {

constexpr glm::vec3 onVehicleModel{0, -0.6f, 0};
constexpr glm::vec3 onFootModel{0, -0.96f, 0};

void ShowPair(engine::SceneObject* first, engine::SceneObject* second, bool shown) {
    engine::Show(first, shown);
    engine::Show(second, shown);
}

}  // namespace

void PlayerBoosters::GetShoeUpgradePermament() {
    ShowPair(character.Shoe1, character.Shoe2, true);
    if (character.anim) character.anim->speed *= 2;
    // Stopping the timed run keeps its EndShoeBooster from hiding the shoes later.
    if (character.shoeUpgradeRoutine) {
        character.StopRoutine(character.shoeUpgradeRoutine);
        character.PlayerUpgradeSpeedShoe = 0;
    }
}

void PlayerBoosters::GetVehiclePermament() {
    SwapAnimators();
    engine::Show(character.Vehicle, true);
    Ride(true);
    if (character.vehicleUpgradeRoutine) {
        character.StopRoutine(character.vehicleUpgradeRoutine);
        character.upgradeStackAmountDouble = 0;
        character.PlayerUpgradeSpeed = 0;
    }
}

// Works as a toggle: from standartAnimator it goes to vehicleAnimator, from anything else back to
// standartAnimator. The carrying flag is read before the change and written back after it, so the
// new controller starts with the same value.
void PlayerBoosters::SwapAnimators() {
    engine::Animator* anim = character.anim;
    if (!anim) return;
    const bool carrying = anim->GetBool("isCarrying");
    anim->SetController(anim->controller() == character.standartAnimator ? character.vehicleAnimator : character.standartAnimator);
    anim->SetBool("isCarrying", carrying);
}

// Keeps the flag and the model height together; riding lifts the model by 0.36, from -0.96 to
// -0.6.
void PlayerBoosters::Ride(bool riding) {
    character.isOnVehicle = riding;
    if (character.playerModel) character.playerModel->transform()->SetLocalPosition(riding ? onVehicleModel : onFootModel);
}

void PlayerBoosters::ShoeUpgrade() {
    if (character.shoeUpgradeRoutine) {
        character.StopRoutine(character.shoeUpgradeRoutine);
        // ShoeBooster adds 6 to this bonus, so without the reset a restart during a run would give
        // 12.
        character.PlayerUpgradeSpeedShoe = 0;
    }
    character.shoeUpgradeRoutine = character.StartRoutine(ShoeBooster());
}

void PlayerBoosters::GloveUpgrade() {
    // No reset is needed before a restart, because GloveBooster assigns its capacity amount
    // instead of adding to it.
    if (character.gloveUpgradeRoutine) character.StopRoutine(character.gloveUpgradeRoutine);
    character.gloveUpgradeRoutine = character.StartRoutine(GloveBooster());
}

void PlayerBoosters::VehicleUpgrade() {
    if (character.vehicleUpgradeRoutine) {
        character.StopRoutine(character.vehicleUpgradeRoutine);
        character.PlayerUpgradeSpeed = 0;
        if (character.playerModel) character.playerModel->transform()->SetLocalPosition(onFootModel);
    }
    character.vehicleUpgradeRoutine = character.StartRoutine(VehicleBooster());
}

engine::Routine PlayerBoosters::ShoeBooster() {
    character.PlayerUpgradeSpeedShoe += 6;
    ShowPair(character.Shoe1, character.Shoe2, true);
    if (character.anim) character.anim->speed *= 2;
    // The time left can be a fraction above or at zero and still wait one more frame, so a run
    // lasts slightly over 180 seconds of game time.
    for (shoeTimeLeft = boosterSeconds; shoeTimeLeft >= 0; shoeTimeLeft -= engine::Time::Delta())
        co_await engine::NextFrame();
    EndShoeBooster();
}

engine::Routine PlayerBoosters::GloveBooster() {
    // Rounded to the nearest whole number: a MaxBottleStackAmount of 6 gives 4.8, stored as 5.
    character.upgradeStackAmountEightyPercent = int(std::nearbyint(float(character.MaxBottleStackAmount) * 0.8f));
    ShowPair(character.Glove1, character.Glove2, true);
    for (gloveTimeLeft = boosterSeconds; gloveTimeLeft >= 0; gloveTimeLeft -= engine::Time::Delta())
        co_await engine::NextFrame();
    EndGloveBooster();
}

engine::Routine PlayerBoosters::VehicleBooster() {
    ShowPair(character.Glove1, character.Glove2, true);
    character.upgradeStackAmountDouble = character.MaxBottleStackAmount;
    character.PlayerUpgradeSpeed += 6;
    engine::Show(character.Vehicle, true);
    Ride(true);
    SwapAnimators();
    for (vehicleTimeLeft = boosterSeconds; vehicleTimeLeft >= 0; vehicleTimeLeft -= engine::Time::Delta())
        co_await engine::NextFrame();
    EndVehicleBooster();
}

void PlayerBoosters::EndShoeBooster() {
    // Clearing the handle marks the booster as not running, so the next ShoeUpgrade does not try
    // to stop a finished routine.
    character.shoeUpgradeRoutine = {};
    character.PlayerUpgradeSpeedShoe = 0;
    if (character.anim) character.anim->speed = 1;
    ShowPair(character.Shoe1, character.Shoe2, false);
}

void PlayerBoosters::EndGloveBooster() {
    character.gloveUpgradeRoutine = {};
    character.upgradeStackAmountEightyPercent = 0;
    ShowPair(character.Glove1, character.Glove2, false);
}

void PlayerBoosters::EndVehicleBooster() {
    character.vehicleUpgradeRoutine = {};
    SwapAnimators();
    ShowPair(character.Glove1, character.Glove2, false);
    Ride(false);
    character.upgradeStackAmountDouble = 0;
    character.PlayerUpgradeSpeed = 0;
    engine::Show(character.Vehicle, false);
}
