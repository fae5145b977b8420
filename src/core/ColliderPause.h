// A collider switched off for a while and on again, so that whatever stands in it then enters it anew.
#pragma once
#include "platform/physics/Collider.h"
#include "platform/routine/Routine.h"

inline engine::Routine SwitchOffFor(engine::Collider* collider, float seconds) {
    if (!collider) co_return;
    collider->SetEnabled(false);
    co_await engine::Seconds(seconds);
    collider->SetEnabled(true);
}
