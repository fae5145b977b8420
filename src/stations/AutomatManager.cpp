/*
 * Reveals slots in list order, with bottleStackIndex marking the next one to show.
 */
#include "stations/AutomatManager.h"

#include "platform/scene/SceneObject.h"

void AutomatManager::OnStart() {
    for (engine::Transform* slot : emptyBottleStacks)
        if (slot) slot->gameObject()->SetActive(false);
}

void AutomatManager::GetBottleIn() {
    // Once full, further calls do nothing: with 3 slots, index 3 returns here.
    if (bottleStackIndex < 0 || bottleStackIndex >= int(emptyBottleStacks.size())) return;
    if (engine::Transform* slot = emptyBottleStacks[size_t(bottleStackIndex)]) slot->gameObject()->SetActive(true);
    // An empty slot entry still uses up a call.
    ++bottleStackIndex;
}
