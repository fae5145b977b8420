#include "tutorial/TutorialManager.h"

void TutorialManager::StartTutorial(int) {}
