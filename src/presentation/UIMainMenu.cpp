/*
 * Holds level-flow subscriptions from activation to deactivation; the handlers themselves are
 * empty.
 */
#include "presentation/UIMainMenu.h"

#include "core/EventManager.h"
#include "presentation/LevelFlow.h"

void UIMainMenu::OnActivate() {
    if (EventManager* hub = EventManager::Instance()) FollowLevelFlow(subscriptions, *hub, this);
}

void UIMainMenu::OnDeactivate() { subscriptions.Clear(); }
