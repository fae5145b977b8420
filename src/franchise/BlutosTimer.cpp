/*
 * Runs the base revenue step and then, while firstMoneysKey is unsaved, places a new pile at the
 * entrance. A routine pays 800 into the pile 0.2 seconds later. The pile is remembered by instance
 * id and not by pointer, since it can vanish with its scene while this timer lives on.
 */
#include "franchise/BlutosTimer.h"

#include <spdlog/spdlog.h>

#include "platform/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/LastingInstance.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "stations/MoneyAreaManager.h"
#include "tutorial/TutorialMoneyObject.h"

BlutosTimer* BlutosTimer::Instance = nullptr;

void BlutosTimer::OnCreate() { engine::ClaimLastingInstance(Instance, this); }

void BlutosTimer::OnDestroy() { engine::ReleaseLastingInstance(Instance, this); }

void BlutosTimer::GiveRevenue() {
    TimerBaseClass::GiveRevenue();
    for (int i = 0; i < 3; ++i) spdlog::debug("BLUTOS GIVE REVENUE");
    if (!engine::Prefs::HasKey(firstMoneysKey)) PlaceFirstVisitPile();
}

// The pile is made in the franchise's scene, so it goes with it. Its own saved balance is dropped
// first: an uncollected pile from an earlier entry is replaced, not added to.
void BlutosTimer::PlaceFirstVisitPile() {
    if (moneyAreaManager.empty()) return;
    // The type is checked as well as the key, because get<std::string> throws on any other JSON
    // type.
    if (moneyAreaManager.params.contains("prefKey") && moneyAreaManager.params["prefKey"].is_string())
        engine::Prefs::DeleteKey(moneyAreaManager.params["prefKey"].get<std::string>());
    glm::vec3 at = enterPoint ? enterPoint->position() : glm::vec3(0);
    engine::SceneObject* pile = engine::Instantiate(moneyAreaManager, at, glm::quat(1, 0, 0, 0));
    if (!pile) return;
    auto* marker = pile->GetComponent<TutorialMoneyObject>();
    if (!marker) marker = pile->AddComponent<TutorialMoneyObject>();
    marker->SetPlayerPrefKey(firstMoneysKey);
    lastPileId = pile->GetInstanceID();
    StartRoutine(FillPileLater(lastPileId));
}

engine::Routine BlutosTimer::FillPileLater(int pileId) {
    co_await engine::Seconds(firstVisitDelay);
    engine::SceneObject* pile = LastPile();
    // A newer entry may have replaced the pile during the wait. LastPile then returns the new one,
    // and the id check keeps this routine from paying it twice.
    if (!pile || pile->GetInstanceID() != pileId) co_return;
    if (auto* area = pile->GetComponent<MoneyAreaManager>()) area->GiveMoney(firstVisitMoney);
}

// Searches the active scene only, so a pile left behind in another scene counts as gone.
engine::SceneObject* BlutosTimer::LastPile() const {
    if (lastPileId == 0) return nullptr;
    for (const auto& object : engine::Runtime::Current().activeScene().objects())
        if (object->GetInstanceID() == lastPileId && !object->destroyed()) return object.get();
    return nullptr;
}
