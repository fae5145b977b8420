#include "core/GamePrefabs.h"

// Filled in by the workers folder.
void RegisterWorkersPrefabs() {}
