#include "app/StateDump.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "core/IdleLevelDataManager.h"
#include "core/StringKeys.h"
#include "customers/CustomerManager.h"
#include "customers/CustomerStandart.h"
#include "customers/DriveTruManager.h"
#include "customers/Package.h"
#include "customers/PackageServiceCar.h"
#include "customers/PackageServicePrepareStand.h"
#include "economy/BucketMachineUpgrader.h"
#include "economy/CustomerStandUpgrader.h"
#include "economy/CustomerStandWorkerUnlocker.h"
#include "economy/DriveTruUpgrader.h"
#include "economy/PatatoCreatorUpgrader.h"
#include "economy/PayableBaseClass.h"
#include "economy/PrepareStandUpgrader.h"
#include "economy/PrepareStandWorkerUnlock.h"
#include "franchise/FranchiseDump.h"
#include "monetization/OffersDump.h"
#include "platform/Runtime.h"
#include "platform/navigation/NavAgent.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "player/PlayerCarryBottleState.h"
#include "player/PlayerCarryChipsState.h"
#include "player/PlayerCarryPackages.h"
#include "player/PlayerCarryPlants.h"
#include "player/PlayerCollectingDirtyBottles.h"
#include "player/PlayerControllerManager.h"
#include "player/PlayerWanderState.h"
#include "stations/Bottle.h"
#include "stations/BottleManager.h"
#include "stations/ChairManager.h"
#include "stations/Chips.h"
#include "stations/ChipsCreator.h"
#include "stations/MoneyAreaManager.h"
#include "stations/Plant.h"
#include "stations/PlantCreator.h"
#include "stations/StandManager.h"
#include "stations/TableManager.h"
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

// --- Rounding and small readers ------------------------------------------------------------------

// Divided by a whole power of ten, so the result is the double nearest the short decimal and prints
// as such; a value that is not finite has no number to show.
json Round(double value, int decimals = 3) {
    if (!std::isfinite(value)) return nullptr;
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return rounded == 0 ? 0.0 : rounded;   // no "-0.0"
}

// Prices and such are whole amounts kept in floats.
json Whole(double value) { return std::isfinite(value) ? json(std::llround(value)) : json(nullptr); }

json Vec(const glm::vec3& v) { return json::array({Round(v.x), Round(v.y), Round(v.z)}); }

json PathOf(const engine::Component* component) {
    return component && component->gameObject() ? json(component->gameObject()->Path()) : json(nullptr);
}

template <class T> int ShownCount(const std::vector<T*>& items) {
    return int(std::count_if(items.begin(), items.end(), [](const T* item) {
        return item && item->gameObject() && !item->gameObject()->destroyed() && item->gameObject()->activeSelf();
    }));
}

int ActiveBuildIndex(engine::Runtime& runtime) { return runtime.activeScene().buildIndex(); }

// Every object of both scenes that is not on its way out, hidden ones included.
template <class Visit> void ForEachObject(engine::Runtime& runtime, Visit visit) {
    for (engine::Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()})
        for (const auto& object : scene->objects())
            if (!object->destroyed()) visit(*object);
}

template <class Visit> void ForEachLiveObject(engine::Runtime& runtime, Visit visit) {
    ForEachObject(runtime, [&](engine::SceneObject& object) {
        if (object.activeInHierarchy()) visit(object);
    });
}

// --- Save, analytics, texts ----------------------------------------------------------------------

json ToJson(const engine::AnalyticsValue& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

json SavedValues() {
    json save = json::object();
    for (const engine::PrefEntry& entry : engine::Prefs::Store().All()) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) save[entry.key] = nullptr;
                else if constexpr (std::is_same_v<T, float>) save[entry.key] = Round(v, 4);
                else save[entry.key] = v;
            },
            entry.value);
    }
    return save;
}

}  // namespace

json DumpAnalytics() {
    json events = json::array();
    for (const engine::AnalyticsEvent& event : engine::Services::Analytics().Events()) {
        json properties = json::array();
        for (const auto& [key, value] : event.properties) properties.push_back({key, ToJson(value)});
        events.push_back({{"name", event.name}, {"frame", event.frame}, {"properties", properties}});
    }
    return events;
}

namespace {

json UiTexts(engine::Runtime& runtime) {
    json texts = json::object();
    ForEachLiveObject(runtime, [&](engine::SceneObject& object) {
        if (auto* text = object.GetComponent<engine::Text>(); text && text->isActiveAndEnabled() && !text->text.empty())
            texts[object.Path()] = text->text;
    });
    return texts;
}

// A scene load under way, or one that failed and left the game where it was.
json Loading() {
    std::shared_ptr<engine::AsyncLoad> load = engine::SceneManager::Instance().currentLoad();
    if (!load) return nullptr;
    json problems = json::array();
    for (const engine::LoadProblem& problem : load->problems) problems.push_back(problem.ToString());
    return {{"buildIndex", load->buildIndex}, {"progress", Round(load->progress, 2)}, {"failed", load->failed}, {"problems", problems}};
}

// --- Wallet and franchise ------------------------------------------------------------------------

json Wallet(const IdleLevelDataManager* data) {
    if (data) return {{"money", data->Money}, {"tickets", data->TicketCount}};
    return {{"money", engine::Prefs::GetInt("Money")}, {"tickets", engine::Prefs::GetInt("TicketCount")}};
}

json Franchise(const IdleLevelDataManager* data) {
    if (!data) return nullptr;
    const std::string& name = data->CurrentSceneName;
    return {{"name", name},
            {"progress", Round(engine::Prefs::GetFloat("Process" + name, 0), 4)},
            {"level", engine::Prefs::GetInt(name + "Level", 0)},
            {"completed", engine::Prefs::HasKey(name)}};
}

// --- Stations ------------------------------------------------------------------------------------

// One overload per station class: its kind, what it holds and its state.
void Fill(json& entry, const PlantCreator& field) {
    entry["kind"] = "plantField";
    entry["counts"] = {{"plants", field.plantCount}, {"slots", field.emptyPoints.size()}};
}

void Fill(json& entry, const ChipsCreator& creator) {
    entry["kind"] = "chipsCreator";
    entry["counts"] = {{"potatoesIn", creator.plantList.size()},
                       {"potatoCapacity", creator.maxPatatoStackAmount},
                       {"chips", creator.CurrentPatatoCounts()}};
}

void Fill(json& entry, const StandManager& stand) {
    entry["kind"] = "sauceStand";
    entry["counts"] = {{"chipsWaiting", stand.chips.size()},
                       {"chipsCapacity", stand.maxBucketCapacity},
                       {"bottles", stand.BottleCount()}};
    entry["shelf"] = PathOf(stand.bottleManager);
}

void Fill(json& entry, const BottleManager& shelf) {
    entry["kind"] = "shelf";
    entry["counts"] = {{"bottles", shelf.CurrentBottleCount()}};
}

void Fill(json& entry, const CustomerManager& counter) {
    entry["kind"] = counter.isSauceMachine ? "sauceMachine" : counter.isAutomat ? "automat" : "counter";
    entry["counts"] = {{"bottles", counter.currentBottles.size()},
                       {"saucedChips", counter.saucedChips.size()},
                       {"customersInLine", counter.customerStandartPool.size()}};
    entry["flags"] = {{"playerIn", counter.isPlayerIn}, {"workerBought", counter.isWorkerBought}, {"delivering", counter.isDelivering}};
    entry["moneyArea"] = PathOf(counter.moneyAreaManager);
}

void Fill(json& entry, const MoneyAreaManager& area) {
    entry["kind"] = "moneyArea";
    entry["counts"] = {{"money", area.currentMoneyCount}};
    entry["flags"] = {{"tutorialMoney", area.isTutorialMoney}};
}

void Fill(json& entry, const PackageServicePrepareStand& stand) {
    entry["kind"] = "packageStand";
    entry["counts"] = {{"bottles", stand.bottles.size()},
                       {"packages", stand.PackageCount()},
                       {"inPackage", stand.currentPackage ? stand.currentPackage->bottleCounter : 0}};
    entry["flags"] = {{"playerIn", stand.isPlayerIn}, {"delivering", stand.isDelivering}};
}

void Fill(json& entry, const DriveTruManager& window) {
    entry["kind"] = "driveThru";
    entry["counts"] = {{"packages", window.packageList.size()}, {"cars", window.cars.size()}, {"frontCarWants", window.currentFishAmount}};
    entry["flags"] = {{"playerIn", window.isPlayerIn}, {"workerBought", window.isWorkerBought}, {"delivering", window.isDelivering}};
    entry["moneyArea"] = PathOf(window.moneyAreaManager);
}

void Fill(json& entry, const TableManager& table) {
    entry["kind"] = "table";
    entry["counts"] = {{"items", table.bottles.size()}, {"chairs", table.chairs.size()}};
    entry["state"] = table.IsDirty() ? "dirty" : "clean";
    entry["moneyArea"] = PathOf(table.moneyAreaManager);
}

constexpr std::pair<ChairManager::ChairState, const char*> chairStates[] = {
    {ChairManager::ChairState::Empty, "Empty"},
    {ChairManager::ChairState::Dirty, "Dirty"},
    {ChairManager::ChairState::CustomerWaiting, "CustomerWaiting"},
    {ChairManager::ChairState::CustomerEating, "CustomerEating"},
    {ChairManager::ChairState::WalkingProcess, "WalkingProcess"},
};

void Fill(json& entry, const ChairManager& chair) {
    entry["kind"] = "chair";
    entry["state"] = nullptr;
    for (const auto& [state, name] : chairStates)
        if (chair.chairState == state) entry["state"] = name;
    entry["table"] = PathOf(chair.currentTableManager);
}

class StationList {
public:
    template <class T> void Add(const T* station, bool registered) {
        if (!station || !station->gameObject() || station->gameObject()->destroyed() || !seen.insert(station).second) return;
        json entry = {{"path", station->gameObject()->Path()},
                      {"active", station->isActiveAndEnabled()},
                      {"registered", registered}};
        Fill(entry, *station);
        list.push_back(std::move(entry));
    }

    template <class T> void AddAll(const std::vector<T*>& registry) {
        for (const T* station : registry) Add(station, true);
    }

    // The rest: stations that no registry holds now, mostly the hidden ones a pad will show.
    void AddUnregistered(const engine::SceneObject& object) {
        AddIfThere<PlantCreator>(object);
        AddIfThere<ChipsCreator>(object);
        AddIfThere<StandManager>(object);
        AddIfThere<BottleManager>(object);
        AddIfThere<CustomerManager>(object);
        AddIfThere<MoneyAreaManager>(object);
        AddIfThere<PackageServicePrepareStand>(object);
        AddIfThere<DriveTruManager>(object);
        AddIfThere<TableManager>(object);
        AddIfThere<ChairManager>(object);
    }

    json Take() { return std::move(list); }

private:
    template <class T> void AddIfThere(const engine::SceneObject& object) {
        if (const T* station = object.GetComponent<T>()) Add(station, false);
    }

    std::unordered_set<const void*> seen;
    json list = json::array();
};

json Stations(engine::Runtime& runtime, const IdleLevelDataManager* data) {
    StationList stations;
    if (data) {
        stations.AddAll(data->plantCreators);
        stations.AddAll(data->currentChipsCreators);
        stations.AddAll(data->currentStandManagers);
        stations.AddAll(data->currentBottleManagers);
        stations.AddAll(data->currentCustomerManagers);
        stations.AddAll(data->moneyAreaManagers);
        stations.Add(data->currentPackageServicePrepareStand, true);
        stations.Add(data->currentDriveTruManager, true);
        stations.AddAll(data->currentChairManagers);
        // Tables register through their chairs.
        for (const ChairManager* chair : data->currentChairManagers)
            if (chair) stations.Add(chair->currentTableManager, true);
    }
    ForEachObject(runtime, [&](const engine::SceneObject& object) { stations.AddUnregistered(object); });
    return stations.Take();
}

// --- Pads ----------------------------------------------------------------------------------------

// Pads keyed Upgrader keep their record under a key of their own: a step level or a hired flag.
template <class Upgrader> bool LevelOf(const PayableBaseClass& pad, json& entry) {
    const auto* upgrader = dynamic_cast<const Upgrader*>(&pad);
    if (!upgrader) return false;
    entry["level"] = upgrader->level;
    entry["completed"] = upgrader->level >= PayableBaseClass::upgraderTopLevel;
    return true;
}

template <class Hire> bool HiredFlagOf(const PayableBaseClass& pad, json& entry) {
    const auto* hire = dynamic_cast<const Hire*>(&pad);
    if (!hire) return false;
    entry["completed"] = engine::Prefs::HasKey(hire->PlayerprefKey);
    return true;
}

void Record(const PayableBaseClass& pad, int buildIndex, json& entry) {
    entry["completed"] = nullptr;
    if (pad.key != StringKeys::Upgrader) {
        entry["completed"] = engine::Prefs::HasKey(SavedPadKey(pad.key, buildIndex));
        return;
    }
    LevelOf<PatatoCreatorUpgrader>(pad, entry) || LevelOf<BucketMachineUpgrader>(pad, entry) ||
        LevelOf<CustomerStandUpgrader>(pad, entry) || LevelOf<DriveTruUpgrader>(pad, entry) ||
        LevelOf<PrepareStandUpgrader>(pad, entry) || HiredFlagOf<CustomerStandWorkerUnlocker>(pad, entry) ||
        HiredFlagOf<PrepareStandWorkerUnlock>(pad, entry);
}

json Pad(const PayableBaseClass& pad, const char* registry, int buildIndex) {
    // Most pads load their price when they first start: until then they have none to tell.
    const bool priced = pad.unlockCostStart > 0 || pad.unlockCost > 0;
    json entry = {{"path", pad.gameObject()->Path()},
                  {"key", pad.KeyName()},
                  {"registry", registry ? json(registry) : json(nullptr)},
                  {"priceLeft", priced ? Whole(pad.unlockCost) : json(nullptr)},
                  {"price", priced ? Whole(pad.unlockCostStart) : json(nullptr)},
                  {"active", pad.gameObject()->activeInHierarchy()},
                  {"adForm", pad.isAdState()}};
    Record(pad, buildIndex, entry);
    return entry;
}

json Pads(engine::Runtime& runtime, const IdleLevelDataManager* data) {
    const int buildIndex = ActiveBuildIndex(runtime);
    json pads = json::array();
    std::unordered_set<const PayableBaseClass*> seen;
    auto add = [&](const PayableBaseClass* pad, const char* registry) {
        if (pad && pad->gameObject() && !pad->gameObject()->destroyed() && seen.insert(pad).second)
            pads.push_back(Pad(*pad, registry, buildIndex));
    };
    if (data) {
        for (const PayableBaseClass* pad : data->unlockers) add(pad, "unlockers");
        for (const PayableBaseClass* pad : data->Upgraders) add(pad, "upgraders");
    }
    ForEachObject(runtime, [&](const engine::SceneObject& object) { add(object.GetComponent<PayableBaseClass>(), nullptr); });
    return pads;
}

// --- Player and agents ---------------------------------------------------------------------------

// The current state by its own class name, as the customers' commands name theirs.
template <class Base, size_t N> json NameOfState(const Base* current, const std::pair<const Base*, const char*> (&states)[N]) {
    if (!current) return nullptr;
    for (const auto& [state, name] : states)
        if (state == current) return name;
    return "unknown";
}

json PlayerState(const PlayerControllerManager& player) {
    const std::pair<const PlayerBaseState*, const char*> states[] = {
        {player.wanderState.get(), "PlayerWanderState"},
        {player.carryBottleState.get(), "PlayerCarryBottleState"},
        {player.collectingDirtyBottlesState.get(), "PlayerCollectingDirtyBottles"},
        {player.carryPackagesState.get(), "PlayerCarryPackages"},
        {player.carryChipsState.get(), "PlayerCarryChipsState"},
        {player.carryPlantsState.get(), "PlayerCarryPlants"},
    };
    return NameOfState(player.currentState, states);
}

json WorkerState(const WorkerAIManager& worker) {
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
    return NameOfState(worker.CurrentState(), states);
}

json Player(engine::Runtime& runtime) {
    if (const PlayerControllerManager* player = PlayerControllerManager::Instance()) {
        return {{"path", player->gameObject()->Path()},
                {"position", Vec(player->transform()->position())},
                {"state", PlayerState(*player)},
                {"carrying", {{"bottles", ShownCount(player->bottles)},
                              {"dirtyBottles", player->currentDirtyBottleCount},
                              {"chips", ShownCount(player->chips)},
                              {"packages", ShownCount(player->packages)},
                              {"plants", ShownCount(player->plants)}}},
                {"capacity", player->MaxStackAmount()},
                {"paying", player->isPaying() ? PathOf(player->payingPad()) : json(nullptr)}};
    }
    // Outside a franchise (the loading scene) the character, if any, has no controller yet.
    json found = nullptr;
    ForEachLiveObject(runtime, [&](engine::SceneObject& object) {
        if (found.is_null() && object.tag == "Player") found = {{"path", object.Path()}, {"position", Vec(object.transform()->position())}};
    });
    return found;
}

json Agent(const char* kind, const engine::SceneObject& object) {
    return {{"kind", kind}, {"path", object.Path()}, {"position", Vec(object.transform()->position())}};
}

json Agents(engine::Runtime& runtime) {
    json agents = json::array();
    ForEachLiveObject(runtime, [&](engine::SceneObject& object) {
        if (const auto* customer = object.GetComponent<CustomerStandart>(); customer && customer->isActiveAndEnabled()) {
            json entry = Agent("customer", object);
            entry["state"] = customer->currentCommand ? json(std::string(customer->currentCommand->Name())) : json(nullptr);
            entry["wants"] = customer->bottleCount;
            entry["holding"] = customer->currentHoldingBottle.size();
            entry["counter"] = PathOf(customer->currentCustomerManager);
            agents.push_back(std::move(entry));
        } else if (const auto* worker = object.GetComponent<WorkerAIManager>(); worker && worker->isActiveAndEnabled()) {
            json entry = Agent("worker", object);
            entry["state"] = WorkerState(*worker);
            entry["carrying"] = {{"bottles", ShownCount(worker->standartBottles)},
                                 {"chips", ShownCount(worker->patatoCases)},
                                 {"packages", ShownCount(worker->preparedPackages)},
                                 {"plants", ShownCount(worker->currentPlants)}};
            entry["capacity"] = worker->MaxStackAmount;
            agents.push_back(std::move(entry));
        } else if (const auto* car = object.GetComponent<PackageServiceCar>(); car && car->isActiveAndEnabled()) {
            json entry = Agent("car", object);
            entry["wants"] = car->PackageAmount;
            entry["station"] = Round(car->currentStation, 3);
            agents.push_back(std::move(entry));
        } else if (const auto* agent = object.GetComponent<engine::NavAgent>(); agent && agent->isActiveAndEnabled()) {
            json entry = Agent("agent", object);
            entry["remainingDistance"] = Round(agent->remainingDistance(), 2);
            agents.push_back(std::move(entry));
        }
    });
    return agents;
}

}  // namespace

json DumpState(engine::Runtime& runtime) {
    const IdleLevelDataManager* data = IdleLevelDataManager::Instance();
    json dump;
    dump["version"] = stateDumpVersion;
    dump["frame"] = engine::Time::FrameCount();
    dump["gameTime"] = Round(engine::Time::NowPrecise());
    dump["scene"] = {{"name", runtime.activeScene().name()}, {"buildIndex", runtime.activeScene().buildIndex()}};
    dump["loading"] = Loading();
    dump["wallet"] = Wallet(data);
    dump["franchise"] = Franchise(data);
    dump["chain"] = DumpFranchiseChain(runtime);
    dump["save"] = SavedValues();
    dump["analytics"] = DumpAnalytics();
    dump["ui"] = UiTexts(runtime);
    dump["player"] = Player(runtime);
    dump["agents"] = Agents(runtime);
    dump["stations"] = Stations(runtime, data);
    dump["pads"] = Pads(runtime, data);
    dump["offers"] = OffersDump();
    return dump;
}
