/*
 * Turns the current character into one JSON object for the state dump. It only reads from the
 * player: the state's name comes from a table of its state objects, the amounts from its stacks
 * and counters.
 */
#include "player/PlayerStateWriter.h"

#include <utility>

#include "core/StateWriter.h"
#include "customers/Package.h"
#include "economy/PayableBaseClass.h"
#include "player/PlayerCarryBottleState.h"
#include "player/PlayerCarryChipsState.h"
#include "player/PlayerCarryPackages.h"
#include "player/PlayerCarryPlants.h"
#include "player/PlayerCollectingDirtyBottles.h"
#include "player/PlayerControllerManager.h"
#include "player/PlayerWanderState.h"
#include "stations/Bottle.h"
#include "stations/Chips.h"
#include "stations/Plant.h"

using nlohmann::json;

namespace {

// Pairs each of the player's state objects with its name, so the current state can be found by its
// pointer. A new carry state needs a row here to be named.
json CarryState(const PlayerControllerManager& player) {
    const std::pair<const PlayerBaseState*, const char*> states[] = {
        {player.wanderState.get(), "PlayerWanderState"},
        {player.carryBottleState.get(), "PlayerCarryBottleState"},
        {player.collectingDirtyBottlesState.get(), "PlayerCollectingDirtyBottles"},
        {player.carryPackagesState.get(), "PlayerCarryPackages"},
        {player.carryChipsState.get(), "PlayerCarryChipsState"},
        {player.carryPlantsState.get(), "PlayerCarryPlants"},
    };
    return state::StateName<PlayerBaseState>(player.currentState, states);
}

}  // namespace

json WritePlayerState() {
    const PlayerControllerManager* player = PlayerControllerManager::Instance();
    if (!player) return nullptr;
    // Nested braces of string and value pairs become JSON objects. Dirty bottles come from a
    // counter because trash has no stack of its own; it is shown in the chips slots. The pad is
    // asked for only while paying, and is null otherwise.
    return {{"path", player->gameObject()->Path()},
            {"position", state::Vec(player->transform()->position())},
            {"state", CarryState(*player)},
            {"carrying", {{"bottles", state::ShownCount(player->bottles)},
                          {"dirtyBottles", player->currentDirtyBottleCount},
                          {"chips", state::ShownCount(player->chips)},
                          {"packages", state::ShownCount(player->packages)},
                          {"plants", state::ShownCount(player->plants)}}},
            {"capacity", player->MaxStackAmount()},
            {"speed", state::Round(player->Speed(), 2)},
            {"paying", player->isPaying() ? state::PathOf(player->payingPad()) : json(nullptr)}};
}
