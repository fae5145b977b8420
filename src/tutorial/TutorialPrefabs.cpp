#include "core/GamePrefabs.h"

// Filled in by the tutorial folder.
void RegisterTutorialPrefabs() {}
