/*
 * Starts the first tutorial step once the player's money reaches moneyToStart, and removes its own
 * object on a later money change.
 */
#include "tutorial/FirstTutorialChecker.h"

#include "core/EventManager.h"
#include "core/IdleLevelDataManager.h"
#include "platform/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneObject.h"
#include "tutorial/TutorialManager.h"

using engine::Prefs;

void FirstTutorialChecker::OnActivate() {
    auto* hub = EventManager::Instance();
    // A non-empty list means it is already subscribed, so a repeated activation does not register
    // the handler twice.
    if (!hub || !subscriptions.empty()) return;
    subscriptions.Add(hub->OnMoneyChange, this, &FirstTutorialChecker::MoneyChanged);
}

void FirstTutorialChecker::OnDeactivate() { subscriptions.Clear(); }

void FirstTutorialChecker::MoneyChanged() {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    if (!Prefs::HasKey(firstTableKey) && level && level->Money >= moneyToStart) {
        if (auto* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(stepToStart);
        if (level->firstunlocker) level->firstunlocker->SetActive(true);
        Prefs::SetInt(firstTableKey, 1);
        Prefs::SetInt(firstTimeEnterKey, 1);
        // The object outlives this call; the next money change finds both keys set and destroys
        // it.
        return;
    }
    if (Prefs::HasKey(firstTableKey) && Prefs::HasKey(firstTimeEnterKey)) engine::Runtime::Current().Destroy(gameObject());
}
