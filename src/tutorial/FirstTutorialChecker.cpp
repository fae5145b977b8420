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
    if (!hub || subscribed) return;
    hub->OnMoneyChange.Subscribe(this, &FirstTutorialChecker::MoneyChanged);
    subscribed = true;
}

void FirstTutorialChecker::OnDeactivate() {
    auto* hub = EventManager::Instance();
    if (!hub || !subscribed) return;
    hub->OnMoneyChange.Unsubscribe(this, &FirstTutorialChecker::MoneyChanged);
    subscribed = false;
}

void FirstTutorialChecker::MoneyChanged() {
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    if (!Prefs::HasKey(firstTableKey) && level && level->Money >= moneyToStart) {
        if (auto* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(stepToStart);
        if (level->firstunlocker) level->firstunlocker->SetActive(true);
        Prefs::SetInt(firstTableKey, 1);
        Prefs::SetInt(firstTimeEnterKey, 1);
        return;
    }
    if (Prefs::HasKey(firstTableKey) && Prefs::HasKey(firstTimeEnterKey)) engine::Runtime::Current().Destroy(gameObject());
}
