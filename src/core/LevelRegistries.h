// LevelRegistries: the lists through which the level's stations, counters, pads and workers find each
// other. A part joins when it starts serving (usually on activation) and leaves when it stops; Join and
// Leave are the only ways in and out, so a part is listed at most once.
#pragma once
#include <algorithm>
#include <vector>

class BottleManager;
class ChairManager;
class ChipsCreator;
class CustomerManager;
class DriveTruManager;
class MoneyAreaManager;
class PackageServicePrepareStand;
class PayableBaseClass;
class PlantCreator;
class StandManager;
class WorkerAIManager;

struct LevelRegistries {
    std::vector<ChairManager*> currentChairManagers;
    std::vector<PayableBaseClass*> Upgraders;
    std::vector<BottleManager*> currentBottleManagers;
    std::vector<StandManager*> currentStandManagers;
    std::vector<MoneyAreaManager*> moneyAreaManagers;
    std::vector<PlantCreator*> plantCreators;
    PackageServicePrepareStand* currentPackageServicePrepareStand = nullptr;
    std::vector<CustomerManager*> currentCustomerManagers;
    std::vector<ChipsCreator*> currentChipsCreators;
    DriveTruManager* currentDriveTruManager = nullptr;
    std::vector<PayableBaseClass*> unlockers;
    std::vector<WorkerAIManager*> lockedWorkers;

    template <class T> static void Join(std::vector<T*>& list, T* part) {
        if (part && std::find(list.begin(), list.end(), part) == list.end()) list.push_back(part);
    }
    template <class T> static void Leave(std::vector<T*>& list, T* part) { std::erase(list, part); }
    // A single-place registry: the latest part to join holds it until it leaves.
    template <class T> static void Join(T*& slot, T* part) { slot = part; }
    template <class T> static void Leave(T*& slot, T* part) {
        if (slot == part) slot = nullptr;
    }
};
