// The analytics folder's prefabs: the run's session, made in the loading scene, and the reminder
// notification and push registration of the franchise scenes. Registering also gives the wallet its
// "ResourceChange" record.
#include "analytics/MobileNatification.h"
#include "analytics/PushNatification.h"
#include "analytics/ResourceChangeEvent.h"
#include "analytics/SessionCalculator.h"
#include "core/GamePrefabs.h"
#include "core/Wallet.h"
#include "platform/data/Prefab.h"
#include "platform/services/Services.h"

void RegisterAnalyticsPrefabs() {
    engine::PrefabRegistry::Instance().Register(
        {"SessionCalculator", {}, [](engine::SceneObject& object, const engine::PrefabParams&, engine::BuildContext&) {
             object.AddComponent<SessionCalculator>();
         }});
    engine::PrefabRegistry::Instance().Register(
        {"MobileNatification", {}, [](engine::SceneObject& object, const engine::PrefabParams&, engine::BuildContext&) {
             object.AddComponent<MobileNatification>();
         }});
    engine::PrefabRegistry::Instance().Register(
        {"PushNatification", {}, [](engine::SceneObject& object, const engine::PrefabParams&, engine::BuildContext&) {
             object.AddComponent<PushNatification>();
         }});
    Wallet::SetChangeLog([](const std::string& resource, int change, int balance, const std::string& context) {
        engine::Services::Analytics().LogEvent("ResourceChange", ResourceChangeEvent(resource, change, balance, context).Convert());
    });
}
