/*
 * Keeps the shelf's list in registration order and raises the removal event after erasing, so
 * listeners see the reduced count.
 */
#include "stations/BottleManager.h"

#include <algorithm>

void BottleManager::RegisterBottle(Bottle* bottle) {
    if (bottle) bottles.push_back(bottle);
}

void BottleManager::MinusBottle(Bottle* bottle) {
    auto found = std::find(bottles.begin(), bottles.end(), bottle);
    // A bottle not on the shelf raises no event.
    if (found == bottles.end()) return;
    bottles.erase(found);
    OnMinusBottle.Raise();
}
