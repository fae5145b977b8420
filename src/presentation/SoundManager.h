// SoundManager: the level's sounds (only what the money areas call).
#pragma once
#include "platform/scene/SceneSingleton.h"

class SoundManager : public engine::SceneSingleton<SoundManager> {
public:
    void PlayMoneyStackSound();
};
