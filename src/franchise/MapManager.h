// MapManager: the franchise map and its progress bar over all franchises.
#pragma once
#include "platform/scene/SceneSingleton.h"

class MapManager : public engine::SceneSingleton<MapManager> {
public:
    void RefreshMapSlider();
};
