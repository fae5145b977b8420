#include "presentation/SoundManager.h"

void SoundManager::PlayMoneyStackSound() {}
