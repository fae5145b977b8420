#include "core/GamePrefabs.h"

// Filled in by the player folder.
void RegisterPlayerPrefabs() {}
