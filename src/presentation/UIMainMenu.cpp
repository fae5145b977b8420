#include "presentation/UIMainMenu.h"

#include "core/EventManager.h"

void UIMainMenu::OnActivate() {
    if (EventManager* hub = EventManager::Instance()) {
        hub->LevelCompleted.Subscribe(this, &UIMainMenu::CompletedUI);
        hub->LevelFailed.Subscribe(this, &UIMainMenu::FailedUI);
        hub->OnPrepareLevel.Subscribe(this, &UIMainMenu::PrepareLevel);
        hub->OnTapToPlay.Subscribe(this, &UIMainMenu::TapToPlay);
    }
}

void UIMainMenu::OnDeactivate() {
    if (EventManager* hub = EventManager::Instance()) {
        hub->LevelCompleted.Unsubscribe(this, &UIMainMenu::CompletedUI);
        hub->LevelFailed.Unsubscribe(this, &UIMainMenu::FailedUI);
        hub->OnPrepareLevel.Unsubscribe(this, &UIMainMenu::PrepareLevel);
        hub->OnTapToPlay.Unsubscribe(this, &UIMainMenu::TapToPlay);
    }
}
