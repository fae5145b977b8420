#include "tutorial/TutorialManager.h"

void TutorialManager::StartTutorial(int) {}

void TutorialManager::DisableText() {}
