/*
 * On deactivation, passes tutorialStepNumber to the scene's manager, if one exists.
 */
#include "tutorial/OnDisableTutorial.h"

#include "tutorial/TutorialManager.h"

void OnDisableTutorial::OnDeactivate() {
    if (auto* tutorial = TutorialManager::Instance()) tutorial->StartTutorial(tutorialStepNumber);
}
