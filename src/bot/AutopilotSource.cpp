#include "bot/AutopilotSource.h"

#include "bot/Autopilot.h"

void AutopilotSource::BeginFrame() {
    if (Autopilot* live = pilot.Get()) {
        live->Frame();
        return;
    }
    SetJoystick(0, 0, false);   // its autopilot is gone: let go of the stick
}
