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

void WorkerAIDecisionState::Enter(WorkerAIManager* manager) {
    worker_steps::ShowCarrying(manager, false);
    if (manager->agent) manager->agent->Stop();
}

void WorkerAIDecisionState::Tick(WorkerAIManager* manager) { Decision(manager); }

void WorkerAIDecisionState::Exit(WorkerAIManager* manager) {
    if (manager->agent) manager->agent->Resume();
}

// One draw a frame: every chore has the same chance, and one without work costs the frame.
void WorkerAIDecisionState::Decision(WorkerAIManager* manager) {
    using Check = bool (WorkerAIDecisionState::*)(WorkerAIManager*);
    static constexpr std::array<Check, choreCount> checks = {
        &WorkerAIDecisionState::CheckPackageService, &WorkerAIDecisionState::CheckBottles,
        &WorkerAIDecisionState::CheckDirtyTables,    &WorkerAIDecisionState::CheckPatatoCreates,
        &WorkerAIDecisionState::CheckPlants,
    };
    const int r = engine::Random::Range(0, choreCount);
    (this->*checks[size_t(r)])(manager);
}

bool WorkerAIDecisionState::CheckPackageService(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    PackageServicePrepareStand* stand = level ? level->currentPackageServicePrepareStand : nullptr;
    if (!stand || !stand->isActiveAndEnabled() || stand->PackageCount() <= 0) return false;
    manager->currentPackageServicePrepareStand = stand;
    manager->SwitchState(manager->packageServicingState.get());
    return true;
}

bool WorkerAIDecisionState::CheckBottles(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    if (!level) return false;
    BottleManager* shelf = FirstWhere(level->currentBottleManagers, [](BottleManager* b) { return b->CurrentBottleCount() > 0; });
    if (!shelf) return false;
    manager->currentbottleManager = shelf;
    manager->SwitchState(manager->goingForBottleState.get());
    return true;
}

bool WorkerAIDecisionState::CheckDirtyTables(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    if (!level) return false;
    ChairManager* chair = FirstWhere(level->currentChairManagers, [](ChairManager* c) { return c->NeedsCleaning(); });
    if (!chair) return false;
    manager->currentChairManager = chair;
    manager->SwitchState(manager->collectingDirtyBottlesState.get());
    return true;
}

bool WorkerAIDecisionState::CheckPatatoCreates(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    if (!level) return false;
    ChipsCreator* creator = FirstWhere(level->currentChipsCreators, [](ChipsCreator* c) { return c->isGettible(); });
    if (!creator) return false;
    manager->currentChipsCreator = creator;
    manager->SwitchState(manager->patatosState.get());
    return true;
}

bool WorkerAIDecisionState::CheckPlants(WorkerAIManager* manager) {
    IdleLevelDataManager* level = Level();
    if (!level || !AnyCreatorReady()) return false;
    PlantCreator* field = FirstWhere(level->plantCreators, [](PlantCreator* p) { return p->isGettible(); });
    if (!field) return false;
    manager->currentPlantCreator = field;
    manager->SwitchState(manager->goingPatatos.get());
    return true;
}

// Potatoes are fetched only when some chips creator can take them.
bool WorkerAIDecisionState::AnyCreatorReady() const {
    IdleLevelDataManager* level = Level();
    if (!level) return false;
    return FirstWhere(level->currentChipsCreators, [](ChipsCreator* c) { return !c->isFilledWPatato(); }) != nullptr;
}
