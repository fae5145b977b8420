// AutopilotSource: the input source that lets the autopilot decide at the start of every frame's
// input, just before the input system takes it.
#pragma once
#include "platform/input/InputSource.h"

class Autopilot;

class AutopilotSource : public engine::InputSource {
public:
    explicit AutopilotSource(Autopilot* pilot) : pilot(pilot) {}
    void BeginFrame() override;
    void Release() { pilot = nullptr; }   // the autopilot is gone; the source stays inert

private:
    Autopilot* pilot;
};
