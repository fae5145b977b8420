#include "core/GamePrefabs.h"

// Filled in by the monetization folder.
void RegisterMonetizationPrefabs() {}
