// The analytics folder's prefab: the run's session, made in the loading scene.
#include "analytics/SessionCalculator.h"
#include "core/GamePrefabs.h"
#include "platform/data/Prefab.h"

void RegisterAnalyticsPrefabs() {
    engine::PrefabRegistry::Instance().Register(
        {"SessionCalculator", {}, [](engine::SceneObject& object, const engine::PrefabParams&, engine::BuildContext&) {
             object.AddComponent<SessionCalculator>();
         }});
}
