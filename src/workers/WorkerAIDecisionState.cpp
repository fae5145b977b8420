/*
 * Chooses the worker's next job by running one randomly drawn check per tick. A check looks for a
 * station with work in the current level, and TakeChore stores that station in a manager field
 * before switching, so the next state finds its target there. Enter stops the agent and Exit
 * resumes it, which keeps the worker in place exactly as long as this state lasts. A check that
 * finds nothing changes nothing, and the next tick draws again.
 */
#include "workers/WorkerAIDecisionState.h"

#include <array>

#include "core/IdleLevelDataManager.h"
#include "customers/PackageServicePrepareStand.h"
#include "platform/navigation/NavAgent.h"
#include "platform/random/Random.h"
#include "stations/BottleManager.h"
#include "stations/ChairManager.h"
#include "stations/ChipsCreator.h"
#include "stations/PlantCreator.h"
#include "workers/WorkerAICollectingDirtyBottles.h"
#include "workers/WorkerAIGettingPatatos.h"
#include "workers/WorkerAIGoingBottleState.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerAIPackageService.h"
#include "workers/WorkerGoingPatatos.h"
#include "workers/WorkerSteps.h"

using worker_steps::FirstWhere;
using worker_steps::Level;

namespace {

// A chore is taken at a station with work: the worker remembers the station and sets off.
template <class Station>
bool TakeChore(WorkerAIManager* manager, Station* station, Station* WorkerAIManager::*target, WorkerAIBaseState* next) {
    // Callers pass null to say there is no work; the manager is then left as it was.
    if (!station) return false;
    // The member pointer selects which manager field receives the station. The write must come
    // before SwitchState, since the next state may read the field on entry: the chips-fetching
    // state, for one, goes back to deciding when its creator is null.
    manager->*target = station;
    manager->SwitchState(next);
    return true;
}

}  // namespace

void WorkerAIDecisionState::Enter(WorkerAIManager* manager) {
    worker_steps::ShowCarrying(manager, false);
    if (manager->agent) manager->agent->Stop();
}

void WorkerAIDecisionState::Tick(WorkerAIManager* manager) { Decision(manager); }

void WorkerAIDecisionState::Exit(WorkerAIManager* manager) {
    // Lifts the stop made in Enter. The bottle-fetching state, for one, sets a destination but
    // makes no Resume call of its own.
    if (manager->agent) manager->agent->Resume();
}

// One draw a frame: every chore has the same chance, and one without work costs the frame.
void WorkerAIDecisionState::Decision(WorkerAIManager* manager) {
    using Check = bool (WorkerAIDecisionState::*)(WorkerAIManager*);
    // A new check needs both a row here and a higher choreCount. Raising the count alone would
    // leave a null member pointer at the end, and adding a row alone does not compile.
    static constexpr std::array<Check, choreCount> checks = {
        &WorkerAIDecisionState::CheckPackageService, &WorkerAIDecisionState::CheckBottles,
        &WorkerAIDecisionState::CheckDirtyTables,    &WorkerAIDecisionState::CheckPatatoCreates,
        &WorkerAIDecisionState::CheckPlants,
    };
    // The draw must leave out its upper bound, as 5 would index past the last entry. The check's
    // result can be dropped because a taken chore has already switched the state.
    const int r = engine::Random::Range(0, choreCount);
    (this->*checks[size_t(r)])(manager);
}

bool WorkerAIDecisionState::CheckPackageService(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    PackageServicePrepareStand* stand = level ? level->currentPackageServicePrepareStand : nullptr;
    // A stand that is inactive or holds no packages counts as no work.
    const bool hasWork = stand && stand->isActiveAndEnabled() && stand->PackageCount() > 0;
    return TakeChore(manager, hasWork ? stand : nullptr, &WorkerAIManager::currentPackageServicePrepareStand,
                     manager->packageServicingState.get());
}

bool WorkerAIDecisionState::CheckBottles(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    if (!level) return false;
    BottleManager* shelf = FirstWhere(level->currentBottleManagers, [](BottleManager* b) { return b->CurrentBottleCount() > 0; });
    return TakeChore(manager, shelf, &WorkerAIManager::currentbottleManager, manager->goingForBottleState.get());
}

bool WorkerAIDecisionState::CheckDirtyTables(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    if (!level) return false;
    ChairManager* chair = FirstWhere(level->currentChairManagers, [](ChairManager* c) { return c->NeedsCleaning(); });
    return TakeChore(manager, chair, &WorkerAIManager::currentChairManager, manager->collectingDirtyBottlesState.get());
}

bool WorkerAIDecisionState::CheckPatatoCreates(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    if (!level) return false;
    // Here the creator is a source of chips, while the potato-carrying state uses the same manager
    // field for a creator to fill. What the field means therefore depends on the current state.
    ChipsCreator* creator = FirstWhere(level->currentChipsCreators, [](ChipsCreator* c) { return c->isGettible(); });
    return TakeChore(manager, creator, &WorkerAIManager::currentChipsCreator, manager->patatosState.get());
}

bool WorkerAIDecisionState::CheckPlants(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    // A ready field alone is not enough: with every creator full, the worker would pick up
    // potatoes and have nowhere to put them.
    if (!level || !AnyCreatorReady()) return false;
    PlantCreator* field = FirstWhere(level->plantCreators, [](PlantCreator* p) { return p->isGettible(); });
    return TakeChore(manager, field, &WorkerAIManager::currentPlantCreator, manager->goingPatatos.get());
}

// Potatoes are fetched only when some chips creator can take them.
bool WorkerAIDecisionState::AnyCreatorReady() const {
    IdleLevelDataManager* level = Level();
    if (!level) return false;
    // Only the existence of a creator matters here. The carrying state searches again when it
    // begins, since this one may have filled up by then.
    return FirstWhere(level->currentChipsCreators, [](ChipsCreator* c) { return !c->isFilledWPatato(); }) != nullptr;
}
