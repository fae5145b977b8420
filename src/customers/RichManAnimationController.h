// RichManAnimationController: on the rich customer's model; the magic animation's two events reach
// the controller through it.
#pragma once
#include "platform/scene/Component.h"

class RichManController;

class RichManAnimationController : public engine::Component {
public:
    void OnMagicAnimationStart();
    void OnMagicAnimationEnd();

    RichManController* rMan = nullptr;   // set in the scene

private:
    void OnStart() override;
};
