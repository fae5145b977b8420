// OnDisableTutorial: requests a tutorial step when its object is hidden.
#pragma once
#include "platform/scene/Component.h"

class OnDisableTutorial : public engine::Component {
public:
    int tutorialStepNumber = 0;

protected:
    void OnDeactivate() override;
};
