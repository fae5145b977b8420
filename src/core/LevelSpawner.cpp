#include "core/LevelSpawner.h"

#include "core/EventManager.h"

void LevelSpawner::OnActivate() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    subscriptions.Add(hub->OnPrepareLevel, this, &LevelSpawner::PrepareLevel);
    subscriptions.Add(hub->OnMiniGame, this, &LevelSpawner::MiniGame);
    subscriptions.Add(hub->LevelCompleted, this, &LevelSpawner::Completed);
}

void LevelSpawner::OnDeactivate() { subscriptions.Clear(); }

// Every component has activated and subscribed by now, so this raise starts play.
void LevelSpawner::OnStart() {
    if (auto* hub = EventManager::Instance()) hub->PrepareLevel();
}
