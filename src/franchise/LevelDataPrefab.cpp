// The level data's prefab: the level data with the franchise progress beside it, and the HUD pieces
// it writes to unless the scene names its own. Built here, on the floor that knows both.
#include <nlohmann/json.hpp>

#include "core/GamePrefabs.h"
#include "core/IdleLevelDataManager.h"
#include "core/LevelHud.h"
#include "franchise/FranchiseProgress.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabHelpers.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "workers/WorkerAIManager.h"

using namespace engine::prefab;

// Building runs in two phases. The builder adds the components and copies what it can resolve at
// once; a deferred step then looks up components on other objects and completes the HUD.
void RegisterLevelDataPrefab() {
    // Each name here is read again below through p.Ref or p.RefTransform under the same spelling,
    // so a rename has to be made in both places.
    static const char* sceneRefs[] = {"doorRight", "doorLeft", "doorLocker", "endTutorialMarker", "trashTransform", "mapPanel",
                                      "doritosMapMenu", "doritosMapButton", "logoTransform", "firstunlocker", "mapImage",
                                      "moneyAreaPosition", "moneyText", "ticketText", "slider", "sliderValueAmount",
                                      "sliderCanvasGroup"};
    // The scene name and the lists are declared one by one because their types differ;
    // levelsToUnlock defaults to an empty list, which the pairing below accepts.
    std::vector<ParamDescription> params{{"CurrentSceneName", ParamType::String}, RefList("stars"), RefList("lockedWorkers"),
                                  RefList("lockedObjects"), {"levelsToUnlock", ParamType::IntList, json::array()},
                                  OptionalTemplate("firstTimeTutorialChecker"), OptionalTemplate("moneyAreaManagerTemplate")};
    for (const char* name : sceneRefs) params.push_back(OptionalRef(name));
    engine::PrefabRegistry::Instance().Register(
        {"IdleLevelDataManager", params, [](SceneObject& object, const PrefabParams& p, BuildContext& context) {
             auto* data = object.AddComponent<IdleLevelDataManager>();
             // Goes on the same object and after the level data, so that the level data is already
             // there when the progress component is created.
             object.AddComponent<FranchiseProgress>();
             data->CurrentSceneName = p.String("CurrentSceneName");
             data->doorRight = p.Ref("doorRight");
             data->doorLeft = p.Ref("doorLeft");
             data->doorLocker = p.Ref("doorLocker");
             data->endTutorialMarker = p.Ref("endTutorialMarker");
             data->trashTransform = p.RefTransform("trashTransform");
             data->doritosMapMenu = p.Ref("doritosMapMenu");
             data->doritosMapButton = p.Ref("doritosMapButton");
             data->logoTransform = p.RefTransform("logoTransform");
             data->firstunlocker = p.Ref("firstunlocker");
             data->mapImage = p.Ref("mapImage");
             data->moneyAreaPosition = p.RefTransform("moneyAreaPosition");
             data->firstTimeTutorialChecker = p.Prefab("firstTimeTutorialChecker");
             data->moneyAreaManagerTemplate = p.Prefab("moneyAreaManagerTemplate");
             std::vector<SceneObject*> lockedObjects = p.Refs("lockedObjects");
             // Levels are paired with lockedObjects by position. Three objects with levels 2 and 5
             // get 2, 5 and 0; levels beyond the last object are ignored.
             std::vector<int> levels = p.Ints("levelsToUnlock");
             for (size_t i = 0; i < lockedObjects.size(); ++i)
                 data->lockedObjectsByLevel.push_back({lockedObjects[i], i < levels.size() ? levels[i] : 0});
             // Components of other objects exist once the whole build is done.
             SceneObject* mapPanel = p.Ref("mapPanel");
             // References are resolved into locals now, so the deferred step works on its own
             // copies and does not touch p.
             std::vector<SceneObject*> stars = p.Refs("stars"), workers = p.Refs("lockedWorkers");
             SceneObject *moneyText = p.Ref("moneyText"), *ticketText = p.Ref("ticketText"), *slider = p.Ref("slider"),
                         *caption = p.Ref("sliderValueAmount"), *group = p.Ref("sliderCanvasGroup");
             // The pointers and lists are captured by value, but object and context by reference,
             // so both must still exist when the step runs.
             context.Later([=, &object, &context] {
                 data->mapPanel = ComponentOf<engine::Image>(mapPanel);
                 // An entry without an Image is left out rather than stored as null. Three stars
                 // with the second lacking one give a list of two, where the third star now has
                 // index 1.
                 for (SceneObject* star : stars)
                     if (auto* image = ComponentOf<engine::Image>(star)) data->stars.push_back(image);
                 // Workers are filtered the same way, so positions in lockedWorkers can differ
                 // from those in the scene's list.
                 for (SceneObject* worker : workers)
                     if (auto* manager = ComponentOf<WorkerAIManager>(worker)) data->lockedWorkers.push_back(manager);
                 data->moneyText = ComponentOf<engine::Text>(moneyText);
                 data->ticketText = ComponentOf<engine::Text>(ticketText);
                 data->slider = ComponentOf<engine::Slider>(slider);
                 data->sliderValueAmount = ComponentOf<engine::Text>(caption);
                 data->sliderCanvasGroup = ComponentOf<engine::CanvasGroup>(group);
                 // Must stay last: the HUD pieces named by the scene have to be in their fields
                 // before the builder decides what to supply itself.
                 BuildLevelHud(*data, object, context);
             });
         }});
}
