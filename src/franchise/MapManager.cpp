#include "franchise/MapManager.h"

void MapManager::RefreshMapSlider() {}
