// AutopilotSource: the input source that lets the autopilot decide at the start of every frame's
// input, just before the input system takes it. It reaches the autopilot through a shared cell that
// the autopilot empties when it goes, so a source that outlives its autopilot stays inert.
#pragma once
#include <memory>

#include "platform/input/InputSource.h"

class Autopilot;

class AutopilotSource : public engine::InputSource {
public:
    explicit AutopilotSource(std::shared_ptr<Autopilot*> pilot) : pilot(std::move(pilot)) {}
    void BeginFrame() override;

private:
    std::shared_ptr<Autopilot*> pilot;
};
