#include "core/GamePrefabs.h"

// Filled in by the stations folder.
void RegisterStationsPrefabs() {}
