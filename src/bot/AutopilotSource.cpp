#include "bot/AutopilotSource.h"

#include "bot/Autopilot.h"

void AutopilotSource::BeginFrame() {
    if (pilot) pilot->Frame();
}
