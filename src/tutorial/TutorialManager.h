// TutorialManager: the first-time tutorial, step by step.
#pragma once
#include "platform/scene/SceneSingleton.h"

class TutorialManager : public engine::SceneSingleton<TutorialManager> {
public:
    void StartTutorial(int index);
    void DisableText();   // hides the hint text
};
