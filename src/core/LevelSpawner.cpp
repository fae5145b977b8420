#include "core/LevelSpawner.h"

#include "core/EventManager.h"

void LevelSpawner::OnActivate() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    hub->OnPrepareLevel.Subscribe(this, &LevelSpawner::PrepareLevel);
    hub->OnMiniGame.Subscribe(this, &LevelSpawner::MiniGame);
    hub->LevelCompleted.Subscribe(this, &LevelSpawner::Completed);
}

void LevelSpawner::OnDeactivate() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    hub->OnPrepareLevel.Unsubscribe(this, &LevelSpawner::PrepareLevel);
    hub->OnMiniGame.Unsubscribe(this, &LevelSpawner::MiniGame);
    hub->LevelCompleted.Unsubscribe(this, &LevelSpawner::Completed);
}

// Every component has activated and subscribed by now, so this raise starts play.
void LevelSpawner::OnStart() {
    if (auto* hub = EventManager::Instance()) hub->PrepareLevel();
}
