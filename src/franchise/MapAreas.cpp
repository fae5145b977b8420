/*
 * On each activation the area reads the save for mapName to set the look of its neighbour, then
 * compares mapName with the running level to swap its own marker and logo. An area without a
 * neighbour does only the second part.
 */
#include "franchise/MapAreas.h"

#include "core/IdleLevelDataManager.h"
#include "franchise/FranchiseSave.h"
#include "franchise/MapManager.h"
#include "platform/ui/Button.h"

void MapAreas::LoadMap() {
    if (nextMapArea) {
        // Completion is tested before progress, so it opens the next area whatever progress is
        // stored. Otherwise 0.85 gives 85 and a partial unlock, while 0.5 gives 50 and a lock.
        if (franchise_save::IsCompleted(mapName)) {
            nextMapArea->UnlockMap();
            if (auto* map = MapManager::Instance()) map->RefreshMapSlider();
        } else if (franchise_save::Progress(mapName) * 100 >= partialUnlockPercent) {
            nextMapArea->UnlockMapLockedPartial();
        } else {
            nextMapArea->LockMap();
        }
    }
    IdleLevelDataManager* level = IdleLevelDataManager::Instance();
    bool here = level && level->CurrentSceneName == mapName;
    Show(loactionImage, here);
    Show(standartLogo, !here);
}

void MapAreas::UnlockMap() {
    Show(lockedMap, false);
    Show(unlockedMap, true);
}

void MapAreas::UnlockMapLockedPartial() {
    // The area still looks locked here, but its button can be pressed.
    if (lockedButton) lockedButton->interactable = true;
    Show(lockedMap, true);
    Show(unlockedMap, false);
    Show(lockedLogo, true);
}

void MapAreas::LockMap() {
    Show(lockedMap, true);
    Show(unlockedMap, false);
    Show(lockedLogo, false);
    if (lockedButton) lockedButton->interactable = false;
}

void MapAreas::OnActivate() { LoadMap(); }
