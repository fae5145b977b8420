/*
 * Sets what the character holds without any station. SetCarried checks the capacity, clears all
 * stacks and counters by way of the wander state, then enters the state for the requested kind and
 * shows that many slots.
 */
#include "player/ScriptedCarry.h"

#include <algorithm>
#include <vector>

#include "customers/Package.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCarryBottleState.h"
#include "player/PlayerCarryChipsState.h"
#include "player/PlayerCarryPackages.h"
#include "player/PlayerCarryPlants.h"
#include "player/PlayerControllerManager.h"
#include "player/PlayerWanderState.h"
#include "stations/Bottle.h"
#include "stations/Chips.h"
#include "stations/Plant.h"

namespace {

// These names have to agree with the branches in SetCarried.
constexpr const char* kinds[] = {"bottles", "chips", "packages", "plants"};

// Sets every slot, not just the first ones: a count of 2 with 5 slots shows 0 and 1 and hides 2 to
// 4, and 0 hides all. Null slots are skipped.
template <class T> void ShowFirst(std::vector<T*>& stack, int count) {
    for (size_t i = 0; i < stack.size(); ++i)
        if (stack[i]) stack[i]->gameObject()->SetActive(int(i) < count);
}

}  // namespace

bool IsCarryKind(const std::string& kind) { return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds); }

std::string CarryKindNames() {
    std::string names;
    for (const char* kind : kinds) names += (names.empty() ? "" : ", ") + std::string(kind);
    return names;
}

// The kind is not checked here. Anything but the first three names ends in the plants branch, so
// callers should ask IsCarryKind first.
bool SetCarried(const std::string& kind, int count, std::string* problem) {
    PlayerControllerManager* player = PlayerControllerManager::Instance();
    if (!player) {
        if (problem) *problem = "no character in the scene";
        return false;
    }
    // The shortest stack limits every kind: a capacity of 8 with stacks of 10, 6, 10 and 10 allows
    // 6.
    const int slots = int(std::min({player->bottles.size(), player->chips.size(), player->packages.size(), player->plants.size()}));
    if (count > std::min(player->MaxStackAmount(), slots)) {
        if (problem) *problem = "the character carries at most " + std::to_string(std::min(player->MaxStackAmount(), slots));
        return false;
    }
    // Empty hands first, so that no other stack stays shown.
    player->SwitchState(player->wanderState.get());
    ShowFirst(player->bottles, 0);
    ShowFirst(player->chips, 0);
    ShowFirst(player->packages, 0);
    ShowFirst(player->plants, 0);
    player->currentBottleCount = player->currentPackageCount = player->currentDirtyBottleCount = 0;
    if (count == 0) return true;
    if (kind == "bottles") {
        // The state is switched before its count is written, so that nothing its Enter resets can
        // wipe the new value. Bottles are counted in both the state and the player.
        player->SwitchState(player->carryBottleState.get());
        player->carryBottleState->tempBottleCount = player->currentBottleCount = count;
        ShowFirst(player->bottles, count);
    } else if (kind == "chips") {
        player->SwitchState(player->carryChipsState.get());
        player->carryChipsState->chipsCount = count;
        ShowFirst(player->chips, count);
    } else if (kind == "packages") {
        player->SwitchState(player->carryPackagesState.get());
        player->currentPackageCount = count;
        ShowFirst(player->packages, count);
    } else {
        player->SwitchState(player->carryPlantsState.get());
        player->carryPlantsState->plantCount = count;
        ShowFirst(player->plants, count);
    }
    return true;
}
