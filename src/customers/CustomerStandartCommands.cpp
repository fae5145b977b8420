/*
 * Each class here is the behaviour of one state, while the data they share (destination, counter,
 * chair) and most of the states they switch to are reached through the customer. A state moves on
 * by calling SwitchCommand: arriving in line leads to standing, reaching a seat leads to eating,
 * and waiting ends in a walk to a seat or in the walk out. Standing never switches by itself; it
 * reports to the counter and turns to face it. Walking out ends with the customer's object
 * switched off.
 */
#include "customers/CustomerStandartCommands.h"

#include <cmath>

#include "customers/CustomerManager.h"
#include "customers/CustomerStandart.h"
#include "platform/time/Time.h"
#include "stations/ChairManager.h"
#include "stations/TableManager.h"

// Walking to its place in line

void CustomerGetInLineCommand::ExecuteStart(CustomerStandart& manager) {
    manager.SetWalking(true);
    manager.TurnWithWalk(true);
    if (manager.currentDestination) manager.WalkTo(manager.currentDestination->position());
}

void CustomerGetInLineCommand::ExecuteUpdate(CustomerStandart& manager) {
    if (!manager.currentDestination) return;
    if (manager.DistanceTo(manager.currentDestination->position()) > arrivalDistance) return;
    // Raised before the switch, so the counter hears of the customer through CustomerStandInLine
    // only after this event.
    manager.OnCatchedDestination.Raise();
    manager.SwitchCommand(&manager.standCommand);
}

void CustomerGetInLineCommand::ExecuteExit(CustomerStandart& manager) { manager.SetWalking(false); }

// Standing in line

void CustomerStandCommand::ExecuteStart(CustomerStandart& manager) {
    // Stopped first: reporting may serve the customer at once and send it walking out.
    manager.SetWalking(false);
    manager.TurnWithWalk(false);   // it turns to face the counter itself
    if (manager.currentCustomerManager) manager.currentCustomerManager->CustomerStandInLine(&manager);
}

void CustomerStandCommand::ExecuteUpdate(CustomerStandart& manager) {
    if (!manager.currentCustomerManager) return;
    glm::vec3 toCounter = manager.currentCustomerManager->transform()->position() - manager.transform()->position();
    // With the counter at the same x and z there is no direction to face, and atan2(0, 0) would
    // snap the customer to yaw 0, so it keeps its heading.
    if (std::abs(toCounter.x) < 1e-4f && std::abs(toCounter.z) < 1e-4f) return;
    // Passing x first measures yaw from +Z: an offset of x = 1, z = 0 gives 90 degrees, and x = 0,
    // z = -1 gives 180.
    float yaw = glm::degrees(std::atan2(toCounter.x, toCounter.z));
    manager.transform()->SetEulerAngles({0, yaw, 0});
}

// Walking out

void CustomerStandarExitCommand::ExecuteStart(CustomerStandart& manager) {
    manager.SetWalking(true);
    manager.TurnWithWalk(true);
    manager.DisableText();
}

void CustomerStandarExitCommand::ExecuteUpdate(CustomerStandart& manager) {
    CustomerManager* counter = manager.currentCustomerManager;
    if (!counter || !counter->outPos) return;
    glm::vec3 out = counter->outPos->position();
    manager.KeepWalkingTo(out);
    // An object that is already inactive is passed over, so the drop and the reset below are not
    // repeated for it.
    if (manager.DistanceTo(out) >= leaveDistance || !manager.gameObject()->activeInHierarchy()) return;
    manager.DropCarriedItems();
    manager.bottleCount = 0;
    manager.gameObject()->SetActive(false);
}

// Walking to a seat

void CustomerStandartGetSitState::ExecuteStart(CustomerStandart& manager) {
    ChairManager* chair = manager.currentChairmanager;
    if (chair && chair->currentTableManager) {
        currentTarget = chair->currentTableManager->GetTableSitPosition();
        manager.WalkTo(currentTarget);
        chair->chairState = ChairManager::ChairState::WalkingProcess;
    }
    manager.DisableText();
    manager.SetWalking(true);
    manager.SetCarrying(true);
    manager.TurnWithWalk(true);
}

void CustomerStandartGetSitState::ExecuteUpdate(CustomerStandart& manager) {
    ChairManager* chair = manager.currentChairmanager;
    // Checked before the distance, so a customer that arrives in the same frame its chair is lost
    // does not sit down on it.
    if (!chair || !chair->IsHeldBy(manager.gameObject())) {
        manager.SwitchCommand(manager.AfterServed());   // its seat was lost on the way: look again
        return;
    }
    manager.KeepWalkingTo(currentTarget);
    if (manager.DistanceTo(currentTarget) > arrivalDistance) return;
    manager.SwitchCommand(&manager.eatState);
}

void CustomerStandartGetSitState::ExecuteExit(CustomerStandart& manager) {
    manager.SetWalking(false);
    manager.SetCarrying(false);
}

// Eating at its chair

void CustomerStandartEatState::ExecuteStart(CustomerStandart& manager) {
    timer = 0;
    manager.SitDown();
}

void CustomerStandartEatState::ExecuteUpdate(CustomerStandart& manager) {
    ChairManager* chair = manager.currentChairmanager;
    // The table was cleared or dirtied under it: it leaves at once.
    if (!chair || !chair->IsHeldBy(manager.gameObject()) || chair->chairState != ChairManager::ChairState::CustomerEating) {
        manager.StandUp();
        return;
    }
    timer += engine::Time::Delta();
    if (timer < TableManager::eatInterval) return;
    // Set to zero instead of reduced by the interval: one long frame eats one item at most, and
    // the surplus time is dropped.
    timer = 0;
    chair->EatOne();
    if (chair->MealLeft() == 0) manager.StandUp();
}

// Waiting for a seat

void CustomerStandartWaitSeatState::ExecuteStart(CustomerStandart& manager) {
    timer = 0;
    const int slot = manager.WaitingBeside();
    // Places fill along +Z, then a new row starts towards -X. Slot 5 is row 5 / 4 = 1, column 5 %
    // 4 = 1, an offset of (-0.8, 0, 0.8).
    place = manager.SeatWaitPoint() + glm::vec3(-placeSpacing * float(slot / placesPerRow), 0, placeSpacing * float(slot % placesPerRow));
    manager.ShowNoSeat(true);
    manager.SetWalking(true);
    manager.TurnWithWalk(true);
    manager.WalkTo(place);
}

void CustomerStandartWaitSeatState::ExecuteUpdate(CustomerStandart& manager) {
    // Tested before patience, so a seat that frees in the last frame still wins over leaving.
    if (manager.AllTablesAreAvalilable()) {
        manager.SwitchCommand(&manager.getSitStatez);
        return;
    }
    manager.KeepWalkingTo(place);
    // Worked out every frame, so a customer moved off its place shows as walking again until it is
    // back.
    manager.SetWalking(manager.DistanceTo(place) > CustomerStandartGetSitState::arrivalDistance);
    timer += engine::Time::Delta();
    if (timer >= manager.SeatPatience()) manager.SwitchCommand(&manager.exitCommand);   // takes its food away
}

// The walking flag is left alone because both states reached from here set it in their own
// ExecuteStart.
void CustomerStandartWaitSeatState::ExecuteExit(CustomerStandart& manager) { manager.ShowNoSeat(false); }
