// IdleLevelDataManager: the level's memory and meeting point. It is the wallet, the registries
// through which stations, pads and workers find each other, the scene's HUD and door fields, and
// replays completed pads when a saved game loads. Franchise progress (the bar, the level,
// completion) lives on the franchise floor, which plugs in as `progress`; the calls below hand on
// to it.
//
// Saved keys: "Money" and "TicketCount" (owned by the wallet), "MoneyAreaCount" + CurrentSceneName;
// reads "TotalCapacityAmount", "FirstTimeEnter" and the saved pad keys.
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/LevelProgress.h"
#include "core/LevelRegistries.h"
#include "core/UnlockObject.h"
#include "core/Wallet.h"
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

class IdleLevelDataManager : public engine::SceneSingleton<IdleLevelDataManager>, public Wallet, public LevelRegistries {
public:
    // Pads and progress.
    void SaveItem(const std::string& savedPadKey, engine::SceneObject* key, const std::vector<engine::SceneObject*>& unlocks,
                  const std::vector<engine::SceneObject*>& disableList);
    void Process(int n, engine::Transform* unlockedWorldPosition);
    void FranchiseCompleted();
    void EndFranchise();
    void DisableSlider();
    void Load();
    void LoadUnlockersByLevel(int level);

    // The franchise floor's progress keeper, set by itself; null leaves progress calls unanswered.
    LevelProgress* progress = nullptr;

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

    engine::SceneObject* firstunlocker = nullptr;

    // State.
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
    int maxLevel = 0;

    int ActiveBuildIndex() const;
    static std::string MoneyAreaCountKey(const std::string& sceneName) { return "MoneyAreaCount" + sceneName; }

protected:
    void OnStart() override;

private:
    void ReplayCompletedPads();
};
