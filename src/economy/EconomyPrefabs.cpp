#include "core/GamePrefabs.h"

// Filled in by the economy folder.
void RegisterEconomyPrefabs() {}
