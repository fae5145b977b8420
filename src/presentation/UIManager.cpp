#include "presentation/UIManager.h"

#include "core/EventManager.h"

void UIManager::OnActivate() {
    if (EventManager* hub = EventManager::Instance()) {
        hub->LevelCompleted.Subscribe(this, &UIManager::Completed);
        hub->OnPrepareLevel.Subscribe(this, &UIManager::PrepareLevel);
    }
}

void UIManager::OnDeactivate() {
    if (EventManager* hub = EventManager::Instance()) {
        hub->LevelCompleted.Unsubscribe(this, &UIManager::Completed);
        hub->OnPrepareLevel.Unsubscribe(this, &UIManager::PrepareLevel);
    }
}
