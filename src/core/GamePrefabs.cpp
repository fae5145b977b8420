#include "core/GamePrefabs.h"

void RegisterGamePrefabs() {}
