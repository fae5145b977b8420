// Registers the prefabs of every game folder with the engine's prefab registry.
#pragma once

void RegisterGamePrefabs();
