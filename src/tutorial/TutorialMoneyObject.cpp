/*
 * Marks a visit in Prefs when a collider on the player's layer enters; until OnStart has looked
 * the layer up, entries are ignored.
 */
#include "tutorial/TutorialMoneyObject.h"

#include "platform/data/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneObject.h"

void TutorialMoneyObject::SetPlayerPrefKey(const std::string& key) { playerPrefKey = key; }

void TutorialMoneyObject::OnStart() { nLayerPlayer = engine::Layers::ToIndex("Player"); }

void TutorialMoneyObject::OnTriggerEnter(engine::Collider* other) {
    if (!other || nLayerPlayer < 0 || other->gameObject()->layer != nLayerPlayer) return;
    // With no key set, an entry leaves no mark.
    if (!playerPrefKey.empty()) engine::Prefs::SetInt(playerPrefKey, 1);
}
