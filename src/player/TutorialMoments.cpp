/*
 * Judges each step by the live state of the level and the player, with no record of what happened
 * before, so an answer can turn false again once the goods are used up. Steps 4, 6 and 8 scan the
 * level's station lists through one helper; steps 5, 7 and 9 compare the player's current state
 * with one of its carry states.
 */
#include "player/TutorialMoments.h"

#include <algorithm>

#include "core/IdleLevelDataManager.h"
#include "player/PlayerCarryBottleState.h"
#include "player/PlayerCarryChipsState.h"
#include "player/PlayerCarryPlants.h"
#include "player/PlayerControllerManager.h"
#include "stations/BottleManager.h"
#include "stations/ChipsCreator.h"
#include "stations/PlantCreator.h"
#include "stations/StandManager.h"

namespace {

// Null entries and stations that are inactive or disabled count as absent, and an empty list gives
// false.
template <class T, class Test> bool AnyShown(const std::vector<T*>& stations, Test test) {
    return std::any_of(stations.begin(), stations.end(),
                       [&](const T* station) { return station && station->isActiveAndEnabled() && test(*station); });
}

}  // namespace

bool TutorialMomentHolds(int step) {
    const IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    const PlayerControllerManager* player = PlayerControllerManager::Instance();
    if (!level) return false;
    // Null without a player, which is why the carrying cases test player before they compare.
    const PlayerBaseState* carrying = player ? player->currentState : nullptr;
    switch (step) {
    case 4: return AnyShown(level->plantCreators, [](const PlantCreator& field) { return field.isGettible(); });
    case 5: return player && carrying == player->carryPlantsState.get();
    case 6: return AnyShown(level->currentChipsCreators, [](const ChipsCreator& creator) { return creator.isGettible(); });
    case 7: return player && carrying == player->carryChipsState.get();
    case 8:
        return AnyShown(level->currentStandManagers, [](const StandManager& stand) { return stand.BottleCount() > 0; }) ||
               AnyShown(level->currentBottleManagers, [](const BottleManager& shelf) { return shelf.CurrentBottleCount() > 0; });
    case 9: return player && carrying == player->carryBottleState.get();
    default: return false;
    }
}
