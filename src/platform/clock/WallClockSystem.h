// WallClockSystem: keeps a runtime's wall-clock fake and device culture, and moves a fake that
// follows frames on by the unscaled frame time.
#pragma once
#include "platform/Runtime.h"
#include "platform/clock/WallClock.h"

namespace engine {

class Culture;

// The clock's settings for one runtime or for the process.
struct WallClockState {
    bool faked = false;
    bool advanceWithFrames = false;
    DateTime fakeUtc;
    int fakeOffsetMinutes = 0;
    double unappliedMilliseconds = 0;   // frame time not yet added to a fake that follows frames
    const Culture* culture = nullptr;   // null: invariant
};

class WallClockSystem : public System {
public:
    void Frame(float delta) override;
    WallClockState& state() { return clockState; }

private:
    WallClockState clockState;
};

// The current runtime's clock settings, or the process's when no runtime is current.
WallClockState& CurrentWallClockState();

}  // namespace engine
