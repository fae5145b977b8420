/*
 * Subscribes to two hub events on activation and clears them on deactivation; both handlers are
 * empty.
 */
#include "presentation/UIManager.h"

#include "core/EventManager.h"

void UIManager::OnActivate() {
    if (EventManager* hub = EventManager::Instance()) {
        subscriptions.Add(hub->LevelCompleted, this, &UIManager::Completed);
        subscriptions.Add(hub->OnPrepareLevel, this, &UIManager::PrepareLevel);
    }
}

void UIManager::OnDeactivate() { subscriptions.Clear(); }
