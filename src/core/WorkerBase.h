// WorkerBase: what floors below the workers may ask of a worker. The offers show and hide rewarded
// workers for a while, and clear what such a worker carries before it comes and goes.
#pragma once
#include "platform/scene/Component.h"

class WorkerBase : public engine::Component {
public:
    virtual void ResetAI() = 0;   // hides every carried item; the counters stay
};
