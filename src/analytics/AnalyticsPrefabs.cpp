#include "core/GamePrefabs.h"

// Filled in by the analytics folder.
void RegisterAnalyticsPrefabs() {}
