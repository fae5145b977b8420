// IdleLevelDataManager: the level's memory and meeting point. It keeps the wallet (money, tickets and
// their counters), the registries through which stations, pads and workers find each other, the
// franchise progress bar with its level, and replays completed pads when a saved game loads.
//
// Saved keys: "Money", "TicketCount", "Process" + CurrentSceneName, CurrentSceneName + "Level",
// CurrentSceneName (completed), "MoneyAreaCount" + CurrentSceneName; reads "TotalCapacityAmount",
// "FirstTimeEnter", "TotalCustomer" + build index and the saved pad keys.
//
// Index: wallet | pads and progress | scene fields | registries | state | private
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/UnlockObject.h"
#include "platform/data/Prefab.h"
#include "platform/scene/SceneSingleton.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Slider;
class Text;
class Transform;
}  // namespace engine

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

class IdleLevelDataManager : public engine::SceneSingleton<IdleLevelDataManager> {
public:
    // Wallet. Each operation changes the value, sets the counter text, saves (collections and
    // tickets only), raises the hub event and logs analytics, in that order. Spending is saved by
    // SaveMoney (the payment pads) or with the next collection.
    void MoneyCollected(int n);
    void MoneyCollected();
    void MoneySpent(int x, const std::string& context);
    void MoneySpent(int x);
    void SaveMoney();
    void TicketBought(int ticketCount);
    void TicketGet();
    void TicketSpent();

    // Short number text: plain below 1000, else "1.5K", "250K", "2M", "1B", "1T".
    static std::string ConvertToKFormat(float number);

    // Pads and progress.
    void SaveItem(const std::string& savedPadKey, engine::SceneObject* key, const std::vector<engine::SceneObject*>& unlocks,
                  const std::vector<engine::SceneObject*>& disableList);
    void Process(int n, engine::Transform* unlockedWorldPosition);
    void FranchiseCompleted();
    void EndFranchise();
    void DisableSlider();
    void OnWorkerBought(float x);
    void Load();
    void LoadUnlockersByLevel(int level);

    // Fields the scene sets.
    engine::SceneObject* doorRight = nullptr;
    engine::SceneObject* doorLeft = nullptr;
    engine::SceneObject* doorLocker = nullptr;
    engine::SceneObject* endTutorialMarker = nullptr;
    std::string CurrentSceneName;
    engine::Transform* trashTransform = nullptr;
    engine::CanvasGroup* sliderCanvasGroup = nullptr;
    engine::Image* mapPanel = nullptr;
    engine::SceneObject* doritosMapMenu = nullptr;
    engine::SceneObject* doritosMapButton = nullptr;
    std::vector<engine::Image*> stars;
    engine::Transform* logoTransform = nullptr;
    std::vector<WorkerAIManager*> lockedWorkers;

    // Registries, filled by the stations, pads and workers themselves.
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

    engine::SceneObject* firstunlocker = nullptr;
    engine::Text* moneyText = nullptr;
    engine::Text* ticketText = nullptr;

    // State.
    int Money = 0;
    int TicketCount = 0;
    float globalMoneyMultiplier = 8;
    int shoeCapacityAmount = 0;
    int vehicleCapacityAmount = 0;
    int vehicleSpeedAmount = 0;
    int shoeSpeedAmount = 0;

    engine::SceneObject* mapImage = nullptr;
    engine::Transform* moneyAreaPosition = nullptr;
    engine::PrefabRef firstTimeTutorialChecker;
    engine::PrefabRef moneyAreaManagerTemplate;
    engine::Slider* slider = nullptr;
    engine::Text* sliderValueAmount = nullptr;

    // Saved pad key -> (pad, the objects it unlocks); pad -> the objects it hides (the pad's own list).
    std::unordered_map<std::string, std::pair<engine::SceneObject*, std::vector<engine::SceneObject*>>> savedItemDict;
    std::unordered_map<engine::SceneObject*, const std::vector<engine::SceneObject*>*> disableDict;
    std::vector<UnlockObject> lockedObjectsByLevel;
    std::vector<PayableBaseClass*> unlockers;
    engine::RoutineHandle sliderRoutine;
    int maxLevel = 0;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine GetSliderEffect(float n);
    engine::Routine DisableSliderRoutine();
    void ShowMoney();
    void ShowTickets();
    void ReplayCompletedPads();
    void ShowEndMarkerAtFirstOpenPad();
    void OpenDoors();
    void FadeSlider(float alpha);
    void FlyStars(glm::vec2 screenPoint);
    void ShowLevelCaption(int level);
    int ActiveBuildIndex() const;
    std::string ProcessKey() const { return "Process" + CurrentSceneName; }
    std::string LevelKey() const { return CurrentSceneName + "Level"; }
};
