/*
 * Turns one scene object into a JSON entry of the state dump when it has an active worker manager.
 * WriteWorkerAgent turns other objects away first, then builds the base entry and adds the state
 * name, the carried goods, the capacity and the speed. WorkerState supplies the name from a table
 * that pairs the manager's state objects with fixed texts. Both take what they read as const.
 */
#include "workers/WorkersStateWriter.h"

#include <utility>

#include "core/StateWriter.h"
#include "customers/Package.h"
#include "platform/navigation/NavAgent.h"
#include "stations/Bottle.h"
#include "stations/Chips.h"
#include "stations/Plant.h"
#include "workers/WorkerAIBringPatatos.h"
#include "workers/WorkerAICarryPlants.h"
#include "workers/WorkerAICollectingDirtyBottles.h"
#include "workers/WorkerAIDecisionState.h"
#include "workers/WorkerAIDeliviringPackages.h"
#include "workers/WorkerAIGettingPatatos.h"
#include "workers/WorkerAIGettingToTrash.h"
#include "workers/WorkerAIGoingBottleState.h"
#include "workers/WorkerAIGoingCustomerStand.h"
#include "workers/WorkerAIGoingPackageService.h"
#include "workers/WorkerAIManager.h"
#include "workers/WorkerAIPackageService.h"
#include "workers/WorkerGoingPatatos.h"

using nlohmann::json;

namespace {

// The current state by its own class name, as the customers' commands name theirs.
json WorkerState(const WorkerAIManager& worker) {
    // Each row pairs a state object's address with its text, so a state added to the manager needs
    // a row here to be reported by name. The texts go into the output, so changing one changes the
    // dump.
    const std::pair<const WorkerAIBaseState*, const char*> states[] = {
        {worker.decisionState.get(), "WorkerAIDecisionState"},
        {worker.goingForBottleState.get(), "WorkerAIGoingBottleState"},
        {worker.goingForCustomerStandState.get(), "WorkerAIGoingCustomerStand"},
        {worker.goingForPackageServiceState.get(), "WorkerAIGoingPackageService"},
        {worker.collectingDirtyBottlesState.get(), "WorkerAICollectingDirtyBottles"},
        {worker.gettingToTrashState.get(), "WorkerAIGettingToTrash"},
        {worker.deliveringPackagesState.get(), "WorkerAIDeliviringPackages"},
        {worker.packageServicingState.get(), "WorkerAIPackageService"},
        {worker.patatosState.get(), "WorkerAIGettingPatatos"},
        {worker.bringPatatos.get(), "WorkerAIBringPatatos"},
        {worker.goingPatatos.get(), "WorkerGoingPatatos"},
        {worker.carryPlantsState.get(), "WorkerAICarryPlants"},
    };
    return state::StateName<WorkerAIBaseState>(worker.CurrentState(), states);
}

}  // namespace

bool WriteWorkerAgent(const engine::SceneObject& object, json& entry) {
    const auto* worker = object.GetComponent<WorkerAIManager>();
    // The refusal comes before the first write, so on false the caller's entry is left untouched.
    if (!worker || !worker->isActiveAndEnabled()) return false;
    // This assignment replaces whatever the entry held, so it has to come before the keyed
    // additions below.
    entry = {{"kind", "worker"}, {"path", object.Path()}, {"id", object.GetInstanceID()},
             {"position", state::Vec(object.transform()->position())}};
    entry["state"] = WorkerState(*worker);
    entry["carrying"] = {{"bottles", state::ShownCount(worker->standartBottles)},
                         {"chips", state::ShownCount(worker->patatoCases)},
                         {"packages", state::ShownCount(worker->preparedPackages)},
                         {"plants", state::ShownCount(worker->currentPlants)}};
    entry["capacity"] = worker->MaxStackAmount;
    // A worker without an agent still gets the key, with a JSON null in place of a number.
    entry["speed"] = worker->agent ? state::Round(worker->agent->speed, 2) : json(nullptr);
    return true;
}
