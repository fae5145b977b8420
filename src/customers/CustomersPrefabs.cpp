#include "core/GamePrefabs.h"

// Filled in by the customers folder.
void RegisterCustomersPrefabs() {}
