#include "core/GamePrefabs.h"

// Filled in by the presentation folder.
void RegisterPresentationPrefabs() {}
