// AutopilotSource: the input source that lets the autopilot decide at the start of every frame's
// input, just before the input system takes it. It holds its autopilot by handle, so a source that
// outlives its autopilot stays inert.
#pragma once
#include "platform/input/InputSource.h"
#include "platform/scene/Handle.h"

class Autopilot;

class AutopilotSource : public engine::InputSource {
public:
    explicit AutopilotSource(Autopilot* pilot) : pilot(pilot) {}
    void BeginFrame() override;

private:
    engine::Handle<Autopilot> pilot;
};
