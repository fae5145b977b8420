// ChickFillaTimer: a franchise timer with no persistence of its own; the scene keeps it across loads
// by placing it under an object that survives them.
#pragma once
#include "franchise/TimerBaseClass.h"

namespace engine {
class Transform;
}

class ChickFillaTimer : public TimerBaseClass {
public:
    void GiveRevenue() override;

    // Set in the scene; not used.
    engine::SceneObject* tutorialMoneyObject = nullptr;
    engine::Transform* tutorialMoneyPosition = nullptr;
};
