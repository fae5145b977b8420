/*
 * Collects the notes handed to it and can switch its own collider off for a tenth of a second;
 * OnStart finds that collider, so colreset belongs after it.
 */
#include "stations/MoneyCollectAreaManager.h"

#include "core/ColliderPause.h"
#include "platform/data/Layers.h"
#include "platform/physics/BoxCollider.h"

namespace {

constexpr float collectorOffSeconds = 0.1f;

}  // namespace

void MoneyCollectAreaManager::OnStart() {
    nLayerPlayer = engine::Layers::ToIndex(strTagPlayer);
    _collider = GetComponent<engine::BoxCollider>();
}

void MoneyCollectAreaManager::RegisterMoney(engine::SceneObject* money, glm::ivec3 pos) {
    // A null note is not stored, yet its position still replaces ikjPOS.
    if (money) moneyCollect.push_back(money);
    ikjPOS = pos;
}

void MoneyCollectAreaManager::colreset() { StartRoutine(ColliderReset()); }

engine::Routine MoneyCollectAreaManager::ColliderReset() { return SwitchOffFor(_collider, collectorOffSeconds); }
