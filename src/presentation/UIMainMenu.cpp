#include "presentation/UIMainMenu.h"

#include "core/EventManager.h"

void UIMainMenu::OnActivate() {
    if (EventManager* hub = EventManager::Instance()) {
        subscriptions.Add(hub->LevelCompleted, this, &UIMainMenu::CompletedUI);
        subscriptions.Add(hub->LevelFailed, this, &UIMainMenu::FailedUI);
        subscriptions.Add(hub->OnPrepareLevel, this, &UIMainMenu::PrepareLevel);
        subscriptions.Add(hub->OnTapToPlay, this, &UIMainMenu::TapToPlay);
    }
}

void UIMainMenu::OnDeactivate() { subscriptions.Clear(); }
