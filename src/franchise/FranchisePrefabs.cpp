#include "core/GamePrefabs.h"

// Filled in by the franchise folder.
void RegisterFranchisePrefabs() {}
